/*
 * Builds the common ground for the ad format tests: a complete placements document, a bed carrying
 * the format components and test unit ids, and networks with predictable answers. The document
 * text goes into the bed options, and the build hook stored there attaches the components while
 * the bed is being set up. Tests then tune the networks on the finished bed and step it frame by
 * frame until a condition holds.
 */
#include "format_bed.h"

#include "engine/node.h"
#include "engine/scene.h"
#include "game/ads/AdLayerServices.h"
#include "game/ads/AdmobBanners.h"
#include "game/ads/AdmobOpenAds.h"
#include "game/ads/AdmobRVInter.h"
#include "game/ads/InterestitialsManager.h"
#include "game/ads/MaxBanners.h"
#include "game/ads/MaxOpenAds.h"
#include "game/ads/Quillora.h"
#include "game/ads/QuilloraStartUp.h"
#include "game/ads/RVManager.h"
#include "services/admob/admob.h"

namespace format_bed {

std::string Document(const std::function<void(nlohmann::json&)>& patch) {
  static const char* kEntries[] = {"Default",     "Menu",     "Selection", "Selection1", "Selection2", "LevelComplete",
                                   "LevelFailed", "GamePlay", "GamePlay1", "AdBreak",    "Revive",     "Reward",
                                   "SkipLevel",   "Shop",     "BannerAds", "OpenAds",    "RVInters",   "Configs"};
  static const char* kRecords[] = {"Inter", "RV", "SimpleBanner", "MedRect", "OpenAd", "RVInter", "Config"};
  nlohmann::json doc = nlohmann::json::object();
  for (const char* entry : kEntries) {
    nlohmann::json value = {{"Name", entry}};
    for (const char* record : kRecords) value[record] = nlohmann::json::object();
    doc[entry] = value;
  }
  // The patch runs last, so it can replace or erase anything filled in above. An empty
  // std::function throws when called, hence the test first.
  if (patch) patch(doc);
  return doc.dump();
}

ad_testbed::BedOptions WithFormats(const FormatOptions& options) {
  ad_testbed::BedOptions bed;
  bed.adsConfig = options.document;
  // The options are captured by copy because the hook runs later, when the caller's object may
  // already be gone.
  bed.build = [options](engine::Scene&, engine::Node& node, Quillora& layer) {
    engine::SceneManager::RegisterScene(1, "MapScene", [](engine::Scene& scene) { scene.CreateNode("Map"); });
    layer.AdmobOpenAdID = "admob-open";
    layer.AdmobBannerID = "admob-banner";
    layer.AdmobBigBannerID = "admob-mrec";
    layer.AdmobInterID = "admob-inter";
    layer.AdmobRVideoID = "admob-rv";
    layer.AdmobRVInterID = "admob-rvinter";
    layer.ApplovinSDKKey = "max-key";
    layer.ApplovinOpenAdID = "max-open";
    layer.ApplovinBannerUnitID = "max-banner";
    layer.ApplovinBigBannerUnitID = "max-mrec";
    layer.ApplovoinInterestitialUnitID = "max-inter-1";
    layer.ApplovoinInterestitialUnitIDWithoutAdmob = "max-inter-2";
    layer.ApplovoinRewardedVideoUnitID = "max-rv";
    // AdMob raises its events on the main thread once the layer has started it; a test without the
    // start-up asks for the same.
    if (auto* admob = AdLayerServices::Current().admob) admob->setRaiseAdEventsOnMainThread(true);
    if (options.withStartUp) node.AddComponent<QuilloraStartUp>();
    node.AddComponent<InterestitialsManager>();
    node.AddComponent<RVManager>();
    node.AddComponent<AdmobOpenAds>();
    node.AddComponent<MaxOpenAds>();
    node.AddComponent<AdmobBanners>();
    node.AddComponent<MaxBanners>();
    engine::Node* rvInter = node.CreateChild("RVInterObj");
    // The node is switched off before its component is attached, so AdmobRVInter joins an inactive
    // node.
    rvInter->SetActive(false);
    rvInter->AddComponent<AdmobRVInter>();
    layer.RVInterObj = rvInter;
    engine::Node* background = node.CreateChild("OpenAdBG");
    background->SetActive(false);
    layer.OpenAdBG = background;
    // The test's own hook comes last, so it finds every component in place and can override the
    // unit ids set above.
    if (options.build) options.build(node, layer);
  };
  return bed;
}

// The condition is tested before each frame, so one that already holds costs no time, and once
// more after the loop so the last frame counts. A limit of 1 gives about 60 frames. Because the
// condition runs once per frame, tests also use it to sample what is on screen.
bool AdvanceUntil(ad_testbed::AdLayerBed& bed, const std::function<bool()>& done, double limitSeconds) {
  const double step = 1.0 / 60.0;
  for (double t = 0; t < limitSeconds; t += step) {
    if (done()) return true;
    bed.frame(step);
  }
  return done();
}

void ReliableNetworks(services::Settings& settings) {
  // The cast gives both elements the same pointer type, which the loop needs to deduce its list.
  for (services::AdNetworkSettings* network :
       {&settings.admob, static_cast<services::AdNetworkSettings*>(&settings.max)}) {
    network->latency = {0.2, 0.4};
    // Every load fills and every show succeeds from here on; a test that wants failures changes
    // these rates after this call.
    network->fillRate = 1.0;
    network->showFailureRate = 0.0;
    network->closeEarlyRate = 0.0;
    network->clickRate = 0.0;
    network->adSeconds = 2.0;
    network->rewardedSeconds = 3.0;
  }
}

}  // namespace format_bed
