/*
 * Pointer down, move and up only record state here; Update turns a held pointer into layer
 * movement each frame through MoveLayers, which Scroll also uses. ScrollTo places the layers
 * outright instead. Both routes finish each layer with Reveal, so its strip sees the new position.
 * PointerDown wakes the updates, and Update puts them back to sleep once it finds the pointer
 * lifted.
 */
#include "game/map/PositionScript.h"

#include <algorithm>

#include "engine/node.h"
#include "game/level/PanelAnimationHandler.h"
#include "game/map/MapFeatures.h"
#include "game/map/RevealStrip.h"

void PositionScript::PointerDown(float x) {
  pointerHeld_ = true;
  mousePosXStart = x;
  pointerX_ = x;
  WakeUpdates();
}

void PositionScript::PointerMove(float x) {
  pointerX_ = x;
}

PositionScript* PositionScript::Find() {
  return static_cast<PositionScript*>(engine::FindFirstComponent(
      [](const engine::Component* c) { return dynamic_cast<const PositionScript*>(c) != nullptr; }));
}

void PositionScript::Apply(MapPointer event, float x) {
  switch (event) {
    case MapPointer::Down:
      PointerDown(x);
      break;
    case MapPointer::Move:
      PointerMove(x);
      break;
    case MapPointer::Up:
      PointerUp();
      break;
    case MapPointer::Scroll:
      Scroll(x);
      break;
  }
}

void PositionScript::PointerUp() {
  // isMoveing keeps its value, so a shop click that arrives with the release of a drag is still
  // refused.
  pointerHeld_ = false;
}

// The map follows a held pointer; between drags it sleeps until the next PointerDown.
void PositionScript::Update() {
  if (!pointerHeld_) return SleepUpdates();
  const float d = pointerX_ - mousePosXStart;
  if (d >= -kDragThreshold && d <= kDragThreshold) {
    isMoveing = false;
    return;
  }
  isMoveing = true;
  MoveLayers(d);
}

void PositionScript::Scroll(float dx) {
  MoveLayers(dx);
}

void PositionScript::ScrollTo(float value) {
  for (const Layer& layer : layers) {
    if (!layer.layerRect) continue;
    // Limits of -1000 and 0 with value 0.25 give x = -250. Nothing clamps here, so the caller
    // keeps value within 0 to 1.
    layer.layerRect->localPosition.x = layer.layerMaxDragX - value * (layer.layerMaxDragX - layer.layerMinDragX);
    Reveal(layer);
  }
}

void PositionScript::MoveLayers(float dx) {
  for (const Layer& layer : layers) {
    if (!layer.layerRect) continue;
    engine::Vector3& p = layer.layerRect->localPosition;
    // std::clamp needs layerMinDragX to be no greater than layerMaxDragX.
    p.x = std::clamp(p.x + dx * layer.layerDragSpeed, layer.layerMinDragX, layer.layerMaxDragX);
    Reveal(layer);
  }
}

void PositionScript::Reveal(const Layer& layer) {
  if (auto* strip = layer.layerRect->GetComponent<RevealStrip>()) strip->Reveal();
}

void PositionScript::OnShopClick(engine::Node* panel) {
  if (isMoveing || !panel) return;
  PanelAnimationHandler::PanelOnOff(panel, true, 0);
  for (const auto& component : panel->components())
    if (auto* shop = dynamic_cast<RestaurantShop*>(component.get())) shop->OnStoreOpen();
}
