#pragma once
// How the autoplay bot touches the game: a tap at the middle of a button, through the same hit test a
// finger goes through. A button under a panel, off screen or covered by another takes no tap.
#include <string_view>

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace engine {
class Button;
}  // namespace engine

// Taps the button's centre when the tap would land on it; returns whether it did.
bool TapLikeAPlayer(engine::Button* button);

// The node at `path` of the scene when it is shown (active in the hierarchy); null otherwise.
engine::Node* ShownNode(engine::Scene* scene, std::string_view path);

// The component T of the node at `path`, held by a weak handle: what the bot watches every frame is
// found by its path once, then looked at without a search.
template <class T>
engine::Handle<T> HandleAt(engine::Scene* scene, std::string_view path) {
  engine::Node* node = scene ? scene->Find(path) : nullptr;
  return engine::Handle<T>(node ? node->GetComponent<T>() : nullptr);
}

// Whether the held component still lives and its node is shown (active in the hierarchy).
template <class T>
bool IsShown(const engine::Handle<T>& handle) {
  const T* component = handle.get();
  return component && component->node()->activeInHierarchy();
}

// Taps the button at `path` when it is shown and a finger would reach it; returns whether it did.
bool TapAtPath(engine::Scene* scene, std::string_view path);

// Answers the first-run consent pop-up with Yes, as a player would, when it is shown; returns whether it
// did.
bool AnswerConsentLikeAPlayer();

// Closes the game's rating dialog without rating, as a player would, when it is shown; returns whether it
// did.
bool DeclineRatingLikeAPlayer();
