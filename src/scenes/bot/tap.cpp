/*
 * Turns the bot's intentions into taps at a button's centre, sent through the current
 * engine::Runtime. Buttons are found either by scene path or, for the consent and rating dialogs,
 * by the type of their component, and a hidden node ends the attempt with false. Each route
 * finishes in TapLikeAPlayer.
 */
#include "scenes/bot/tap.h"

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/engagement/ConsentScript.h"
#include "game/engagement/RateUSManager.h"

bool TapLikeAPlayer(engine::Button* button) {
  engine::Runtime* runtime = engine::Runtime::Current();
  // A null button is accepted, so callers can pass the result of GetComponent on unchecked.
  if (!button || !runtime) return false;
  const engine::Vector3 centre = button->node()->position();
  const engine::Vector2 point{centre.x, centre.y};
  return runtime->TapIfTopmost(point, button);
}

engine::Node* ShownNode(engine::Scene* scene, std::string_view path) {
  engine::Node* node = scene ? scene->Find(path) : nullptr;
  return node && node->activeInHierarchy() ? node : nullptr;
}

bool TapAtPath(engine::Scene* scene, std::string_view path) {
  engine::Node* node = ShownNode(scene, path);
  return node && TapLikeAPlayer(node->GetComponent<engine::Button>());
}

bool AnswerConsentLikeAPlayer() {
  // The static_cast is sound because the predicate accepts only components that dynamic_cast
  // recognises as this type.
  auto* consent = static_cast<ConsentScript*>(engine::FindFirstComponent(
      [](const engine::Component* c) { return dynamic_cast<const ConsentScript*>(c) != nullptr; }));
  engine::Node* popUp = consent ? consent->dilog() : nullptr;
  if (!popUp || !popUp->activeInHierarchy()) return false;
  engine::Node* yes = popUp->Find("Frame/Yes");
  return yes && TapLikeAPlayer(yes->GetComponent<engine::Button>());
}

bool DeclineRatingLikeAPlayer() {
  auto* rating = static_cast<RateUSManager*>(engine::FindFirstComponent(
      [](const engine::Component* c) { return dynamic_cast<const RateUSManager*>(c) != nullptr; }));
  if (!rating || !rating->node()->activeInHierarchy()) return false;
  return TapLikeAPlayer(rating->CloseBtn);
}
