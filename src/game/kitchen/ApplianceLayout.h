#pragma once
// Appliances that look different by upgrade level: at first run each places its parts from the owned
// level of its appliance record in the current restaurant's shop. Positions are local positions inside
// the appliance's node, one per upgrade level (entry level - 1); cup swaps use scene positions.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Node;
}

// Owned level of appliance `index` of the current restaurant's shop; 0 when there is no such record.
int ApplianceUpgradeLevel(int index);

// Coffee machine: appliance 3 of the shop list.
class CoffeMachineAdjustment : public engine::Component {
 public:
  static constexpr int kAppliance = 2;
  engine::Node* machine = nullptr;
  engine::Node* machineUpper = nullptr;
  std::vector<engine::Vector3> MachinePos;
  std::vector<engine::Node*> Cups;
  std::vector<engine::Node*> CupsPoistions;
  int updateNo = 0;
  void Start() override;
};

// Ice-cream maker: appliance 4 of the shop list.
class IceCreamMakerAdjustment : public engine::Component {
 public:
  static constexpr int kAppliance = 3;
  engine::Node* machine = nullptr;
  std::vector<engine::Vector3> MachinePos;
  std::vector<engine::Node*> Cups;
  std::vector<engine::Node*> CupsPoistions;
  int updateNo = 0;
  void Start() override;
};

// Juicer: appliance ApplianceNo of the shop list.
class JuicerAdjustment : public engine::Component {
 public:
  std::vector<engine::Node*> top;
  std::vector<engine::Vector3> TopPos;
  std::vector<engine::Node*> Glass;
  std::vector<engine::Vector3> GlassPos;
  int ApplianceNo = 0;
  void Start() override;
};

// Pancake maker: appliance 2 of the shop list; the node itself moves.
class pancakePosAdjustment : public engine::Component {
 public:
  static constexpr int kAppliance = 1;
  std::vector<engine::Vector3> positions;
  void Start() override;
};

// Swaps the cups of a coffee machine or ice-cream maker by level (2 and 3; level 1 keeps them).
void ArrangeCups(int level, const std::vector<engine::Node*>& cups, const std::vector<engine::Node*>& places);
