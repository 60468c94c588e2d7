// Ad networks answer from their own threads; the game's callbacks (rewards, the close of an interstitial)
// and a component's handlers must still run on the main thread, in a frame, and never after the component
// is gone. Built into the thread-sanitizer job too.
#include <gtest/gtest.h>

#include <thread>

#include "engine/handle.h"
#include "engine/main_thread.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "format_bed.h"
#include "game/ads/InterestitialsManager.h"
#include "game/ads/Quillora.h"
#include "game/ads/RVManager.h"
#include "game/ads/ServiceCallbacks.h"
#include "services/admob/admob.h"
#include "services/max/max_sdk.h"

namespace {

using format_bed::AdvanceUntil;
using nlohmann::json;

struct Probe : engine::Component {
  int calls = 0;
};

TEST(MainThreadCallbacks, WorkFromAnotherThreadWaitsForTheFrameAndSkipsAComponentThatIsGone) {
  ad_testbed::AdLayerBed bed;
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  auto* kept = scene->CreateNode("kept")->AddComponent<Probe>();
  auto* gone = scene->CreateNode("gone")->AddComponent<Probe>();
  const engine::Handle<Probe> goneHandle(gone);
  auto keptCall = ForComponent(kept, [kept](int n) { kept->calls += n; });
  auto goneCall = ForComponent(gone, [gone](int n) { gone->calls += n; });

  std::thread([&] {
    keptCall(2);
    goneCall(2);
  }).join();
  EXPECT_EQ(kept->calls, 0);  // nothing ran on the service's thread
  gone->node()->Destroy();
  bed.frame();
  EXPECT_EQ(kept->calls, 2);
  EXPECT_EQ(goneHandle.get(), nullptr);

  keptCall(1);  // on the main thread it runs at once
  EXPECT_EQ(kept->calls, 3);
}

// Both networks answer from their worker threads here; every game callback still runs on this thread.
TEST(MainThreadCallbacks, RewardsAndInterstitialClosesRunOnTheMainThreadOnBothNetworks) {
  for (int network : {1, 2}) {
    format_bed::FormatOptions options;
    options.document = format_bed::Document([&](json& doc) {
      doc["Default"]["Inter"] = {{"Enabled", true}, {"Network", network}};
      doc["LevelComplete"]["Inter"] = {{"Enabled", true}, {"Network", network}};
      doc["Reward"]["RV"] = {{"Enabled", true}, {"Network", network}};
    });
    ad_testbed::AdLayerBed bed(format_bed::WithFormats(options));
    format_bed::ReliableNetworks(bed.services().hub.settings());
    bed.services().admob.setRaiseAdEventsOnMainThread(false);
    Quillora& layer = bed.layer();
    layer.initQuillora(services::admob::AdPosition::Top, services::max::AdViewPosition::TopCenter, false);
    const auto main = std::this_thread::get_id();
    int offMain = 0;
    int calls = 0;
    const auto record = [&] {
      ++calls;
      if (std::this_thread::get_id() != main) ++offMain;
    };
    const auto onScreen = [&] { return bed.services().hub.adScreen().busy(); };

    RVManager::Instance()->loadRewardedVideoAds();
    ASSERT_TRUE(AdvanceUntil(bed, [&] { return layer.isRewardedVideoAvailable(Placeholders::Reward); })) << network;
    layer.showRewardedVideoAds(Placeholders::Reward, record, record);
    ASSERT_TRUE(AdvanceUntil(bed, onScreen, 2)) << network;
    ASSERT_TRUE(AdvanceUntil(bed, [&] { return calls == 1; })) << network;

    InterestitialsManager* inters = InterestitialsManager::Instance();
    network == 1 ? inters->loadMaxAd() : inters->loadAdmobInterAd();
    ASSERT_TRUE(AdvanceUntil(bed, [&] { return layer.isInterestitialAvailable(Placeholders::LevelComplete); }))
        << network;
    layer.setlastAdShownTime(0);
    ASSERT_TRUE(layer.ShowInterestitial(Placeholders::LevelComplete, record)) << network;
    ASSERT_TRUE(AdvanceUntil(bed, [&] { return calls == 2; })) << network;
    EXPECT_EQ(offMain, 0) << network;
  }
}

}  // namespace
