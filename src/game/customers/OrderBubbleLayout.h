#pragma once
// Places a customer's order pictures in the bubble every frame: one centred, two side by side, three as
// two over one, above the patience bar along the bottom of the bubble's body. The customer sets the
// bubble's size and each picture's size and scale by the number of open orders; this places the
// pictures and sizes their holder so that they fill the bubble whatever is left to serve, and colours
// the patience bar by what is left of it.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

class OrderBubbleLayout : public engine::Component {
 public:
  static constexpr float kTailShare = 0.18f;  // the bubble picture's tail: the bottom of its height
  static constexpr float kMargin = 28;        // bubble units between the body's edge and its contents
  static constexpr float kGap = 20;           // between two pictures, and above the patience bar
  static constexpr float kMaxScale = 2.0f;    // the holder's scale at most, for a bubble with room to spare

  engine::Node* pictures = nullptr;  // holder of the order slots
  std::vector<engine::Image*> slots;
  engine::Image* bar = nullptr;

  void Update() override;

 private:
  // The pictures as last laid out, with what their places were worked out from: while none of it
  // changes, the places are set again without working them out anew.
  struct Placed {
    engine::Node* node;
    uint64_t size, scale;  // the bits of the picture's size and scale (x, y) then
    engine::Vector3 at;    // the place it got
  };
  // Whether the pictures shown now, the bubble and the room above the bar are what the last layout was
  // worked out from.
  bool SameAsLastLayout(engine::Vector2 bubble, float bottom) const;
  // Works the places out anew; kept out of Update, which most frames only sets the last places again.
  [[gnu::noinline]] void LayOut(engine::Vector2 bubble, float bottom);

  std::vector<engine::Node*> shown_;
  std::vector<Placed> placed_;
  engine::Node* placedIn_ = nullptr;  // the holder they were placed in
  uint64_t lastBubble_ = 0;           // the bits of the bubble's size
  float lastBottom_ = 0;
  float placedScale_ = 1;
  uint64_t colouredBar_ = 0;  // the id of the bar last coloured, and the fill it was coloured for
  float colouredFill_ = 0;
};
