/*
 * Awake starts the ads and then the load; the coroutine holds the tip on screen before requesting
 * the scene, and Update copies the progress to the bar.
 */
#include "game/map/AssetsLoadingScript.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/ads/Quillora.h"

void AssetsLoadingScript::Awake() {
  if (auto* ads = Quillora::Instance(); ads && !ads->isSDKInitialized())
    ads->initQuillora(services::admob::AdPosition::Top, services::max::AdViewPosition::TopCenter, false);
  StartLoading();
}

void AssetsLoadingScript::StartLoading() {
  if (loading_) {
    engine::Debug::Log("Loading: the map is already loading");
    return;
  }
  // Set before the coroutine starts, so a second call during the tip wait is caught too.
  loading_ = true;
  if (FillBar) FillBar->fillAmount = 0;
  StartCoroutine(LoadMap());
}

engine::Sequence AssetsLoadingScript::LoadMap() {
  if (ShowText && !Instructions.empty()) ShowText->text = Instructions[static_cast<size_t>(i)];
  co_await engine::Wait{kTipSeconds};
  async = engine::SceneManager::LoadSceneAsync("MapScene");
}

void AssetsLoadingScript::Update() {
  // `async` stays null during the tip wait, leaving the bar empty; from 0.9 on it shows full.
  if (async && FillBar) FillBar->fillAmount = async->progress >= 0.9f ? 1.0f : async->progress;
}
