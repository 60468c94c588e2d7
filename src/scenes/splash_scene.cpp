#include "scenes/splash_scene.h"

#include <string>

#include "engine/application.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/ads/AdmobBanners.h"
#include "game/ads/AdmobOpenAds.h"
#include "game/ads/AdmobRVInter.h"
#include "game/ads/AppOpenWait.h"
#include "game/ads/InterestitialsManager.h"
#include "game/ads/MaxBanners.h"
#include "game/ads/MaxOpenAds.h"
#include "game/ads/NoInternetDialog.h"
#include "game/ads/Quillora.h"
#include "game/ads/QuilloraStartUp.h"
#include "game/ads/RVManager.h"
#include "game/ads/ServiceSandboxHost.h"
#include "game/analytics/ByteBrewHelper.h"
#include "game/analytics/FacebookManager.h"
#include "game/analytics/Quillora_AppsFlyer.h"
#include "game/engagement/GooglePlayReviewManager.h"
#include "game/remote/RemoteValues.h"
#include "game/remote/SetFirebaseDefaults.h"
#include "scenes/rate_us_dialog.h"
#include "scenes/widgets.h"

namespace {

constexpr int kOpenAdBackgroundOrder = 1000;

// The layer's settings as the designers set them in the scene: the game's own ad units. The SDK keys
// come from the services' settings.
void ConfigureLayer(Quillora& layer) {
  layer.SplashSceneName = std::string(kSplashSceneName);
  layer.MainMenuSceneName = std::string(kMainMenuSceneName);
  layer.EnableByteBrew = true;
  layer.EnableBannerOnInit = false;
  layer.isChildDirected = false;
  layer.AdmobOpenAdID = "ca-app-pub-5208416395172943/4071933651";
  layer.AdmobBannerID = "ca-app-pub-5208416395172943/1337184730";
  layer.AdmobBigBannerID = "ca-app-pub-5208416395172943/8218470252";
  layer.AdmobInterID = "ca-app-pub-5208416395172943/6905388582";
  layer.AdmobRVideoID = "ca-app-pub-5208416395172943/5592306914";
  layer.AdmobRVInterID = "ca-app-pub-5208416395172943/4279225246";
  layer.ApplovinOpenAdID = "9c2f4e1a7b3d5f60";
  layer.ApplovinBannerUnitID = "3e8a1c5f9b2d4a70";
  layer.ApplovinBigBannerUnitID = "7d4b2f8e1a6c3b90";
  layer.ApplovoinInterestitialUnitID = "1f6e3a9c5d2b8e40";
  layer.ApplovoinInterestitialUnitIDWithoutAdmob = "5a9d2e7f3c1b6d80";
  layer.ApplovoinRewardedVideoUnitID = "8b3f6a1d9e4c2f50";
}

engine::Node* AddOpenAdBackground(engine::Node* layerNode) {
  engine::Node* background = layerNode->CreateChild("OpenAdBG");
  background->size = {engine::Screen::width, engine::Screen::height};
  background->overrideSorting = true;
  background->sortingOrder = kOpenAdBackgroundOrder;
  auto* image = background->AddComponent<engine::Image>();
  image->sprite = "black";
  background->SetActive(false);
  return background;
}

engine::Node* AddNoInternetDialog(engine::Node* layerNode) {
  engine::Node* dialog = layerNode->CreateChild("NoInternetDialog");
  dialog->SetActive(false);
  auto* component = dialog->AddComponent<NoInternetDialog>();
  for (const char* layout : {"Landscape", "Portrait"}) {
    engine::Node* panel = dialog->CreateChild(layout);
    panel->size = {1100, 600};
    panel->AddComponent<engine::Image>()->sprite = "panel";
    engine::Node* text = panel->CreateChild("Text");
    text->size = {1000, 120};
    text->AddComponent<engine::Label>()->text = "No internet connection";
    panel->SetActive(false);
  }
  component->landscape = dialog->GetChild(0);
  component->portrait = dialog->GetChild(1);
  return dialog;
}

// The ad layer's node: every component is added while the node is still inactive, so each one wakes
// with its settings in place, the service host first.
void AddAdLayer(engine::Scene& scene) {
  engine::Node* layerNode = scene.CreateNode("Quillora");
  layerNode->SetActive(false);
  layerNode->AddComponent<ServiceSandboxHost>();
  auto* layer = layerNode->AddComponent<Quillora>();
  ConfigureLayer(*layer);
  layerNode->AddComponent<QuilloraStartUp>();
  layerNode->AddComponent<InterestitialsManager>();
  layerNode->AddComponent<RVManager>();
  layerNode->AddComponent<AdmobOpenAds>();
  layerNode->AddComponent<MaxOpenAds>();
  layerNode->AddComponent<AdmobBanners>();
  layerNode->AddComponent<MaxBanners>();
  layerNode->AddComponent<Quillora_AppsFlyer>();  // its credentials come from the services' settings
  layerNode->AddComponent<GooglePlayReviewManager>();
  layerNode->AddComponent<FacebookManager>();
  // The game's own remote values and its hook into the layer's fetch live as long as the layer.
  layerNode->AddComponent<RemoteValues>();
  layerNode->AddComponent<SetFirebaseDefaults>();

  layer->OpenAdBG = AddOpenAdBackground(layerNode);
  engine::Node* rvInter = layerNode->CreateChild("RVInterObj");
  rvInter->SetActive(false);
  rvInter->AddComponent<AdmobRVInter>();
  layer->RVInterObj = rvInter;
  engine::Node* byteBrew = layerNode->CreateChild("ByteBrewHelperObj");
  byteBrew->SetActive(false);
  byteBrew->AddComponent<ByteBrewHelper>();
  layer->ByteBrewHelperObj = byteBrew;
  layer->NoInternetDialog = AddNoInternetDialog(layerNode);
  layer->RateUsDialog = AddRateUsDialog(layerNode);

  layerNode->DontDestroyOnLoad();
  layerNode->SetActive(true);
}

// The loading strip under the title while the launch open ad may come.
void AddLoadingStrip(engine::Scene& scene) {
  engine::Node* canvas = scene.CreateNode("SplashCanvas");
  canvas->size = {engine::Screen::width, engine::Screen::height};
  engine::Image* fill = AddFillBar(canvas, "LoadingPanal", {0, -420, 0}, {900, 40});
  auto* wait = canvas->AddComponent<AppOpenWait>();
  wait->LoadingPanal = fill->node()->parent();
  wait->FillBar = fill;
}

}  // namespace

void BuildSplashScene(engine::Scene& scene) {
  // The layer and its companions are made once per process and kept; a splash loaded again reuses them.
  if (!Quillora::HasRegistered()) AddAdLayer(scene);
  AddLoadingStrip(scene);
}
