// The real game started twice on one data folder, headless: each launch goes through the splash, the
// loading scene, the map and a level, and holds exactly one of every component the game keeps for the
// whole run. The second launch shows its launch app-open ad over the map, which the bot closes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene.h"
#include "game/ads/AdmobBanners.h"
#include "game/ads/AdmobOpenAds.h"
#include "game/ads/AdmobRVInter.h"
#include "game/ads/InterestitialsManager.h"
#include "game/ads/MaxBanners.h"
#include "game/ads/MaxOpenAds.h"
#include "game/ads/Quillora.h"
#include "game/ads/QuilloraStartUp.h"
#include "game/ads/RVManager.h"
#include "game/ads/ServiceSandboxHost.h"
#include "game/analytics/ByteBrewHelper.h"
#include "game/analytics/FacebookManager.h"
#include "game/analytics/Quillora_AppsFlyer.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/engagement/GooglePlayReviewManager.h"
#include "game/map/GrouceryHandler.h"
#include "game/remote/RemoteValues.h"
#include "game/remote/SetFirebaseDefaults.h"
#include "new_process.h"
#include "scenes/bot/autoplay.h"
#include "scenes/build_list.h"
#include "scenes/map_scene.h"
#include "support/test_runtime.h"

namespace {

template <class T>
int Count() {
  int n = 0;
  engine::FindFirstComponent([&](const engine::Component* c) {
    if (dynamic_cast<const T*>(c)) ++n;
    return false;
  });
  return n;
}

// How many of each kept component the loaded scenes hold, by name.
std::vector<std::pair<std::string, int>> KeptComponents() {
  return {{"ServiceSandboxHost", Count<ServiceSandboxHost>()},
          {"Quillora", Count<Quillora>()},
          {"QuilloraStartUp", Count<QuilloraStartUp>()},
          {"InterestitialsManager", Count<InterestitialsManager>()},
          {"RVManager", Count<RVManager>()},
          {"AdmobRVInter", Count<AdmobRVInter>()},
          {"AdmobOpenAds", Count<AdmobOpenAds>()},
          {"MaxOpenAds", Count<MaxOpenAds>()},
          {"AdmobBanners", Count<AdmobBanners>()},
          {"MaxBanners", Count<MaxBanners>()},
          {"Quillora_AppsFlyer", Count<Quillora_AppsFlyer>()},
          {"ByteBrewHelper", Count<ByteBrewHelper>()},
          {"GooglePlayReviewManager", Count<GooglePlayReviewManager>()},
          {"FacebookManager", Count<FacebookManager>()},
          {"RemoteValues", Count<RemoteValues>()},
          {"SetFirebaseDefaults", Count<SetFirebaseDefaults>()},
          {"GameDataManager", Count<GameDataManager>()},
          {"GrouceryHandler", Count<GrouceryHandler>()}};
}

void ExpectOneOfEach(const std::string& where) {
  for (const auto& [name, count] : KeptComponents()) EXPECT_EQ(count, 1) << name << " " << where;
}

// One launch: the bot plays `level` from the splash on, then the next level is opened from the map.
void Launch(testing_support::TestRuntime& t, int level, const std::string& name) {
  RegisterBuildList();
  const BotReport report = PlayWithBot(t.runtime(), {1, level, level});
  ASSERT_TRUE(report.stopReason.empty()) << name << ": " << report.stopReason;
  t.frame();  // a scene's own copies of the kept components go at the end of the frame after its load
  ExpectOneOfEach("on the map after a level, " + name);
  ASSERT_TRUE(t.tap("Canvas/Map/Levels/Restaurant1/" + std::to_string(level + 1))) << name;
  t.advance(1.0);
  ASSERT_TRUE(t.tap("Canvas/LevelInfoPanel/Frame/PlayButton")) << name;
  t.advance(3.0);
  ASSERT_GT(t.runtime().activeScene()->buildIndex(), kMapSceneIndex) << name << ": the level did not open";
  ExpectOneOfEach("in a level, " + name);
}

TEST(Launches, EachLaunchHoldsOneOfEveryKeptComponentAndTheBotClosesTheLaunchAd) {
  testing_support::TempDir folder;
  NewProcess();
  {
    testing_support::TestRuntime first(folder.path(), 7);
    Launch(first, 1, "first launch");
  }
  // Long ads: the second session's launch app-open ad is still up when the map opens.
  std::ofstream(folder.path() / "services.json") << R"({"admob": {"ad_seconds": 60}, "max": {"ad_seconds": 60}})";
  NewProcess();
  {
    testing_support::TestRuntime second(folder.path(), 8);
    Launch(second, 2, "second launch");
    EXPECT_TRUE(second.logged("Quillora: User Session No is 2"));
    EXPECT_TRUE(second.logged("Open Ad Show call Started."));
  }
  NewProcess();
}

}  // namespace
