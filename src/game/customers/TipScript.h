#pragma once
// The payment pick-up of a seat: a pile of coins that a served customer leaves on the table. Tapping it
// adds the coins to the level, frees the seat, asks for new customers and lowers the count of
// customers still to serve; collecting the last one asks the level controller to end the level.
#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Image;
class Node;
class AudioSource;
class Button;
}  // namespace engine

class TipScript : public engine::Component {
 public:
  // Payments up to this many coins show the small pile and send half the coin pictures.
  static constexpr int kSmallPileMax = 250;

  int tipAmount = 0;
  engine::Image* tipImage = nullptr;     // the pile; its parent carries the tap button
  std::array<std::string, 2> tipSprite;  // small pile, large pile
  int seatNo = 0;
  engine::Node* tipEndPoint = nullptr;  // where collected coins fly (the HUD counter)
  std::vector<engine::Node*> coin;      // the pile's coin pictures, gathered at the first run
  bool istipActive = false;
  engine::AudioSource* HurryUp = nullptr;

  void SetTipImage(int tip, int seatno);
  void CollectTip();  // the pile's tap button

  // The pile's tap button (on the parent of `tipImage`).
  engine::Button* tipButton() const;

  void Start() override;

 private:
  engine::Sequence Bounce();
  engine::Sequence CoinFlight(int index, double wait, int amount);
  void StopBounce();

  engine::SequenceHandle bounce_;
  engine::Vector3 pileRest_;  // where the pile sits between bounces
};
