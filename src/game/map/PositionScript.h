#pragma once
// Drags the map picture's layers sideways, each at its own speed within its limits. While the pointer is
// held more than 10 pixels away from where it went down, every frame moves each layer by that distance
// times its speed (so holding away from the press point keeps scrolling); a drag also blocks shop taps
// until the pointer goes down again without dragging.
//
// The pointer reaches it through PointerDown / PointerMove / PointerUp (the front end's mouse or touch,
// or a test); a mouse wheel through Scroll; the scroll bar through ScrollTo. After every move a layer that
// makes its pieces as they come into view (a RevealStrip on it) makes those the screen now shows.
#include <vector>

#include "engine/component.h"

class Layer {
 public:
  engine::Node* layerRect = nullptr;
  float layerDragSpeed = 1;
  float layerMinDragX = 0;
  float layerMaxDragX = 0;
};

// What the pointer does to the map: goes down, moves or lifts at a canvas x, or turns the wheel by a
// distance. Recorded sessions keep these as they came.
enum class MapPointer { Down, Move, Up, Scroll };

class PositionScript : public engine::Component {
 public:
  static constexpr float kDragThreshold = 10;  // pixels either way that do not count as a drag

  // The map's drag of the loaded scene, or nullptr (looked up each time: a scene load takes it away).
  static PositionScript* Find();

  std::vector<Layer> layers;

  // One pointer event: PointerDown(x), PointerMove(x), PointerUp() or Scroll(x).
  void Apply(MapPointer event, float x);

  void PointerDown(float x);
  void PointerMove(float x);
  void PointerUp();
  // Moves each layer once by `dx` times its speed, within its limits (a turn of the mouse wheel).
  void Scroll(float dx);
  // Places each layer at `value` of the way from its right end (0) to its left end (1).
  void ScrollTo(float value);

  // A restaurant's shop sign on the map picture: opens its shop panel unless a drag is in progress.
  void OnShopClick(engine::Node* panel);

  void Update() override;

 private:
  void MoveLayers(float dx);
  static void Reveal(const Layer& layer);

  float mousePosXStart = 0;
  float pointerX_ = 0;
  bool pointerHeld_ = false;
  bool isMoveing = false;
};
