/*
 * Looks at the game afresh on each frame: a consent question is answered first, then a live level
 * manager takes the frame to InLevel, and otherwise the map scene takes it to OnMap. The two share
 * levelStarted_, which InLevel also sets, so a run that begins inside a level leaves the map alone
 * as well.
 */
#include "app/level_autoplay.h"

#include <string>

#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "game/level/EprisodeManager.h"
#include "game/map/MapSelectionScript.h"
#include "scenes/bot/level_player.h"
#include "scenes/bot/tap.h"
#include "scenes/map_scene.h"

namespace {

// A panel opens with a 0.6-second animation; its buttons are tapped once it stands.
constexpr double kPanelOpening = 0.7;

}  // namespace

LevelAutoplay::LevelAutoplay() = default;
LevelAutoplay::~LevelAutoplay() = default;

void LevelAutoplay::AfterFrame(engine::Runtime& runtime) {
  if (!runtime.activeScene() || AnswerConsentLikeAPlayer()) return;
  if (EprisodeManager* level = EprisodeManager::Instance()) {
    InLevel(runtime, *level);
    return;
  }
  // Forgetting the pointer matters as much as dropping the player: a later manager at the same
  // address would otherwise pass for the old level and get no player.
  level_ = nullptr;
  player_.reset();
  if (runtime.activeScene()->buildIndex() == kMapSceneIndex) OnMap(runtime);
}

void LevelAutoplay::OnMap(engine::Runtime& runtime) {
  engine::Scene& scene = *runtime.activeScene();
  MapSelectionScript* map = MapSelectionScript::Instance();
  if (levelStarted_ || !map || map->levelLoad() || !ShownNode(&scene, "Canvas/Map/Levels")) return;
  if (!ShownNode(&scene, "Canvas/LevelInfoPanel")) {
    infoPanelSince_ = -1;
    TapAtPath(&scene, "Canvas/PlayButton");  // opens the panel of the next open level
    return;
  }
  const double now = engine::Time::unscaledTime();
  // First seen open at 12.0, the panel is tapped from 12.7 on; a tap that fails leaves
  // levelStarted_ false and is tried again next frame.
  if (infoPanelSince_ < 0) infoPanelSince_ = now;
  if (now - infoPanelSince_ >= kPanelOpening && TapAtPath(&scene, "Canvas/LevelInfoPanel/Frame/PlayButton"))
    levelStarted_ = true;
}

void LevelAutoplay::InLevel(engine::Runtime& runtime, EprisodeManager& level) {
  engine::Scene& scene = *runtime.activeScene();
  levelStarted_ = true;
  if (&level != level_) {  // a new level scene: new hands for its kitchen
    level_ = &level;
    player_ = std::make_unique<LevelPlayer>(scene, level.CurrentEprisode().levelExtraMission, PlayerProfile::Perfect());
    offerTaken_ = false;
  }
  if (!level.isGamePlayStart) {
    TapAtPath(&scene, "Canvas/InstructionPanel/Frame/Play");
  } else if (!level.isEprisodeEnd) {
    if (ShownNode(&scene, "Canvas/RewardedVideoPanel")) {
      // One tap per offer; the flag is cleared once the panel is gone, so a later offer is
      // answered too.
      if (!offerTaken_) offerTaken_ = TapAtPath(&scene, "Canvas/RewardedVideoPanel/Frame/Watch");
    } else {
      offerTaken_ = false;
      player_->Step(engine::Time::unscaledTime());
    }
  }
}
