/*
 * Each component's Start reads the owned level of its appliance and moves its parts to the
 * position listed for that level. Level 0, the answer when no record is found, matches no list
 * entry and no cup swap, so the parts stay where the scene put them.
 */
#include "game/kitchen/ApplianceLayout.h"

#include "engine/node.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"

namespace {
// Entry `level - 1` of a per-level list, when there is one.
const engine::Vector3* AtLevel(const std::vector<engine::Vector3>& list, int level) {
  // Levels count from 1: with three entries, level 3 gives the last one, while 0 and 4 give null
  // and the caller moves nothing.
  if (level < 1 || level > static_cast<int>(list.size())) return nullptr;
  return &list[level - 1];
}
}  // namespace

int ApplianceUpgradeLevel(int index) {
  const GameDataManager* store = GameDataManager::Instance();
  if (!store) return 0;
  // CurrentRestorent counts from 1, so restaurant 1 reads entry 0; a value of 0 becomes -1 and is
  // caught by the range check.
  const int r = GameManager::Instance().CurrentRestorent - 1;
  if (r < 0 || r >= static_cast<int>(store->data.restorent.size())) return 0;
  const auto& appliances = store->data.restorent[r].shop.appliances;
  if (index < 0 || index >= static_cast<int>(appliances.size())) return 0;
  return appliances[index].CurrentLevel;
}

void ArrangeCups(int level, const std::vector<engine::Node*>& cups, const std::vector<engine::Node*>& places) {
  if (level != 2 && level != 3) return;
  // Cup 0 changes places with cup 1 at level 2 and with cup 2 at level 3. With places at x = 10,
  // 20 and 30, level 3 puts cup 0 at 30 and cup 2 at 10, and cup 1 is not touched.
  const size_t other = level == 2 ? 1 : 2;
  // One missing cup or place cancels the whole swap, so a cup is not moved without its partner.
  if (cups.size() <= other || places.size() <= other || !cups[0] || !cups[other] || !places[0] || !places[other])
    return;
  // Read both places before moving: a place may be one of the cups.
  const engine::Vector3 first = places[0]->position();
  const engine::Vector3 second = places[other]->position();
  cups[0]->SetPosition(second);
  cups[other]->SetPosition(first);
}

void CoffeMachineAdjustment::Start() {
  updateNo = ApplianceUpgradeLevel(kAppliance);
  if (const auto* pos = AtLevel(MachinePos, updateNo)) {
    if (machine) machine->localPosition = *pos;
    if (machineUpper) machineUpper->localPosition = *pos;
  }
  ArrangeCups(updateNo, Cups, CupsPoistions);
}

void IceCreamMakerAdjustment::Start() {
  updateNo = ApplianceUpgradeLevel(kAppliance);
  if (const auto* pos = AtLevel(MachinePos, updateNo); pos && machine) machine->localPosition = *pos;
  ArrangeCups(updateNo, Cups, CupsPoistions);
}

void JuicerAdjustment::Start() {
  const int level = ApplianceUpgradeLevel(ApplianceNo);
  // Moves at most the first two parts of a list, both to the same local position; further parts
  // stay put.
  auto place = [level](const std::vector<engine::Node*>& parts, const std::vector<engine::Vector3>& positions) {
    const auto* pos = AtLevel(positions, level);
    if (!pos) return;
    for (size_t i = 0; i < 2 && i < parts.size(); ++i)
      if (parts[i]) parts[i]->localPosition = *pos;
  };
  place(top, TopPos);
  place(Glass, GlassPos);
}

void pancakePosAdjustment::Start() {
  if (const auto* pos = AtLevel(positions, ApplianceUpgradeLevel(kAppliance))) node()->localPosition = *pos;
}
