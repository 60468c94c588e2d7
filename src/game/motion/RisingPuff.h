#pragma once
// Steam or smoke that rises from a station while it shows: the puff drifts up, swells and thins out,
// then starts again, in game time (a paused game holds it). Only its drawing moves: the draw offset,
// the scale and the picture's alpha.
#include "engine/component.h"

namespace engine {
class Image;
}

class RisingPuff : public engine::Component {
 public:
  float rise = 36;       // canvas units over one puff
  double seconds = 1.2;  // one puff

  void OnEnable() override;
  void Update() override;

 private:
  double shownAt_ = 0;  // each showing starts with a puff at the station
  // The picture on this node: components go only with their node, so it lives as long as this, and
  // the first one found stays the first.
  engine::Image* image_ = nullptr;
};
