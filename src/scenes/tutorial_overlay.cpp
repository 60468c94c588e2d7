#include "scenes/tutorial_overlay.h"

#include "engine/log.h"
#include "engine/node.h"
#include "engine/ui.h"
#include "game/data/GameManager.h"
#include "game/tutorial/TutorialPointer.h"
#include "game/tutorial/TutorialPopUp.h"
#include "game/tutorial/TutorialScript.h"
#include "game/tutorial/TutorialScriptsDocument.h"
#include "game/waiter/PointScript.h"
#include "scenes/kitchen_builder.h"
#include "scenes/widgets.h"

namespace {

const engine::Vector3 kBubbleRest{590, -10, 0};  // the band the waiter walks: no target lies there
const engine::Vector2 kBubbleSize{700, 200};
const engine::Vector3 kFingertip{0, -50, 0};  // the hand picture hangs below the point it shows

}  // namespace

void AddTutorialOverlay(engine::Node* canvas, TutorialScript& tutorial, const KitchenScene& kitchen, int restaurant) {
  if (const TutorialScriptsResult& scripts = LoadTutorialScripts(restaurant); scripts.scripts) {
    // The scene plays one level: it takes that level's script alone, in its place by level.
    const std::vector<Tutorial>& levels = scripts.scripts->levels;
    tutorial.tutorial.resize(levels.size());
    const auto level = static_cast<size_t>(GameManager::Instance().CurrentLevel - 1);
    if (level < levels.size()) tutorial.tutorial[level] = levels[level];
  } else {
    engine::Debug::Log("Tutorial: " + scripts.error + "; the restaurant plays without tutorials");
  }

  // Made before the level's panels, so an opening panel covers it.
  engine::Node* layer = AddChild(canvas, "Tutorial");

  engine::Node* bubble = AddImage(layer, "TutorialBubble", "bubble", kBubbleRest, kBubbleSize);
  auto* popUp = bubble->AddComponent<TutorialPopUp>();
  popUp->TutorialText = AddLabel(bubble, "Text", "", {0, 12, 0}, {kBubbleSize.x - 60, kBubbleSize.y - 70}, 34);
  bubble->SetActive(false);
  tutorial.TutorialPopUp = popUp;

  engine::Node* hand = AddChild(layer, "TutorialHand", {}, false);
  hand->size = {100, 100};
  auto* pointer = hand->AddComponent<TutorialPointer>();
  pointer->Hand = AddImage(hand, "Hand", "hand", kFingertip, {100, 100});
  tutorial.TutorialImage = hand;

  if (kitchen.bin) {
    tutorial.dustbin = kitchen.bin->node();
    if (auto* bin = kitchen.bin->node()->GetComponent<engine::Button>())
      bin->onClick.AddListener([&tutorial] { tutorial.OnDustbinPressed(); });
  }
}
