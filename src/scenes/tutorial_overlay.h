#pragma once
// The level scene's tutorial: the restaurant's scripts, the pointing hand and the speech bubble above
// everything of the level, and the bin, whose press ends the bin hint.
namespace engine {
class Node;
}
class TutorialScript;
struct KitchenScene;

// `canvas` is the level's HUD canvas; the hand and the bubble go on top of it. A restaurant without
// scripts plays without tutorials; scripts that cannot be read are logged and skipped the same way.
void AddTutorialOverlay(engine::Node* canvas, TutorialScript& tutorial, const KitchenScene& kitchen, int restaurant);
