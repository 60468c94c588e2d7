/*
 * Runs the remote values component inside a simulated ad layer and checks what the game reads from
 * it. Building a bed's scene writes the server's answer to a file, and the bed's clock then runs
 * until the fetch is over. A key the answer leaves out, or a launch without network, leaves the
 * default in force. The delay gates compare such a value with the time passed on that clock, so
 * the seconds a test advances decide their answers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/application.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/ads/Quillora.h"
#include "game/ads/ad_layer_testbed.h"
#include "game/ads/format_bed.h"
#include "game/analytics/FirebaseManager.h"
#include "game/remote/RemoteValues.h"
#include "game/remote/SetFirebaseDefaults.h"

namespace {

using ad_testbed::AdLayerBed;
using ad_testbed::BedOptions;

// A bed whose splash scene also carries RemoteValues; the server's values are `server` (a JSON object).
struct RemoteBed {
  explicit RemoteBed(const std::string& server = "{}", bool offline = false) : bed(Options(server)) {
    // The fetch starts 0.1 s after the component first ran.
    bed.services().hub.settings().device.offline = offline;
    // The simulated device and the reachability the application reports are set together, so both
    // tell the same story.
    if (offline) engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    bed.advance(3);  // the 0.1 s start delay, the fetch and its activation
  }
  // Static and separate from the constructor so that a test can wrap the builder. The builder
  // holds its own copy of the text because it runs after this call has returned. It writes the
  // file before it adds the component, so the answer is there when the fetch reads it.
  static BedOptions Options(const std::string& server) {
    BedOptions options;
    options.build = [server](engine::Scene&, engine::Node& node, Quillora&) {
      std::ofstream(engine::Application::persistentDataPath() / "remote_config.json") << server;
      node.CreateChild("RemoteValues")->AddComponent<RemoteValues>();
    };
    return options;
  }
  // Needs a registered instance, which exists once the bed's scene has run.
  RemoteValues& remote() { return *RemoteValues::_instance; }
  AdLayerBed bed;
};

TEST(RemoteValues, FetchesAtEveryLaunchAndAnswersWithTheServersValues) {
  RemoteBed r(R"({"LevelCompleteAdDelay": 45, "enableafterlevelnumber": 5})");
  EXPECT_TRUE(r.remote().ISPluginIniitalized());
  EXPECT_TRUE(r.bed.logged("RemoteConfig::Fetching data..."));
  EXPECT_TRUE(r.bed.logged("RemoteConfig::Fetch completed successfully!"));
  EXPECT_TRUE(r.bed.logged("RemoteConfig::Remote data loaded and ready (last fetch time "));
  r.bed.advance(1);
  EXPECT_EQ(r.remote().getRemoteValue("LevelCompleteAdDelay").longValue(), 45);
  EXPECT_EQ(r.remote().getRemoteValue("LevelFailAdDelay").longValue(), 60) << "a key the server leaves out";
  EXPECT_TRUE(r.bed.logged("RemoteConfig::Getting Remote Value for Key: LevelCompleteAdDelay Value:45"));
}

TEST(RemoteValues, AnOfflineLaunchKeepsTheDefaultsAndStillCountsAsInitialised) {
  RemoteBed r("{}", /*offline=*/true);
  EXPECT_TRUE(r.bed.logged("RemoteConfig::Fetch encountered an error."));
  // Initialised means that the start-up has finished, not that the fetch succeeded; the value read
  // below is the default.
  EXPECT_TRUE(r.remote().ISPluginIniitalized());
  EXPECT_EQ(r.remote().getRemoteValue("LevelSelectionTime1forAds").doubleValue(), 60);
}

TEST(RemoteValues, EachSpacingGateOpensAtMostOncePerInterval) {
  RemoteBed r(R"({"LevelFailAdDelay": 20})");
  struct Gate {
    const char* label;
    bool (*open)();
    double delay;
  };
  const Gate gates[] = {{"level complete", &RemoteValues::isLevelCompleteAdDelay, 60},
                        {"level fail", &RemoteValues::isLevelFailAdDelay, 20},
                        {"level selection", &RemoteValues::isLevelSelectionAdDelay, 60}};
  // 3 s have passed since the gates started counting.
  for (const Gate& g : gates) EXPECT_FALSE(g.open()) << g.label;
  // Asking at 3 s and being refused did not restart the count: the 60 s gate opens at 61 s, when
  // only 58 s have passed since that question.
  r.bed.advance(58);  // 61 s
  EXPECT_TRUE(RemoteValues::isLevelCompleteAdDelay());
  EXPECT_FALSE(RemoteValues::isLevelCompleteAdDelay()) << "just opened";
  EXPECT_TRUE(RemoteValues::isLevelFailAdDelay());
  r.bed.advance(21);  // 82 s: 21 s after the fail gate opened, 21 s after the complete gate
  // The fail gate uses the server's 20 s, so 21 s are enough for it to open again, while the
  // complete gate still needs its 60 s.
  EXPECT_TRUE(RemoteValues::isLevelFailAdDelay());
  EXPECT_FALSE(RemoteValues::isLevelCompleteAdDelay());
  // This gate was not asked at 61 s, so it has been due since its 60 s were over and opens at the
  // first question; the second one finds it shut.
  EXPECT_TRUE(RemoteValues::isLevelSelectionAdDelay()) << "unaffected by the other two";
  EXPECT_FALSE(RemoteValues::isLevelSelectionAdDelay());
  EXPECT_TRUE(r.bed.logged("RemoteConfig::Value for isLevelFailAdDelay  is:20"));
}

// The answer is true when at least the server's number of days lies between the stored date and
// today. From 29 December to 1 January are three days, enough for 2 but not for 5. With nothing
// stored, today counts as the install date, so only 0 is reached; an unreadable date does not
// reach 1.
TEST(RemoteValues, DaysPastCountsFromTheStoredInstallDate) {
  struct Case {
    const char* stored;  // "" leaves the preference unwritten
    const char* server;
    bool expected;
  };
  // The test clock starts at 2026-01-01 00:00:00 local time.
  const Case cases[] = {{"", R"({"DaysPast": 0})", true},
                        {"", R"({"DaysPast": 1})", false},
                        {"2025-12-29 00:00:00", R"({"DaysPast": 2})", true},
                        {"2025-12-29 00:00:00", R"({"DaysPast": 5})", false},
                        {"not a date", R"({"DaysPast": 1})", false}};
  for (const Case& c : cases) {
    RemoteBed r(c.server);
    // Written after the bed has started, so the date has to be read when the question is asked,
    // not at launch.
    if (*c.stored) engine::PlayerPrefs::SetString("AppLaunchDate", c.stored);
    EXPECT_EQ(RemoteValues::DaysPast(), c.expected) << c.stored << " " << c.server;
  }
}

TEST(SetFirebaseDefaults, RegistersTheGamesRemoteFunctionsWithTheLayer) {
  BedOptions options;
  options.build = [](engine::Scene&, engine::Node& node, Quillora&) { node.AddComponent<SetFirebaseDefaults>(); };
  AdLayerBed bed(options);
  FirebaseManager& firebase = FirebaseManager::Instance();
  // The component has only handed two functions to the layer. The test then calls them itself, and
  // calling an empty one would throw.
  ASSERT_TRUE(firebase.customRemoteValuesFuntion);
  ASSERT_TRUE(firebase.setGameLogicRemoteValuesFuntion);
  FirebaseManager::DefaultsMap defaults;
  firebase.customRemoteValuesFuntion(defaults);
  EXPECT_EQ(defaults.size(), 4u);
  // at() throws for a missing key and std::get for another stored type, so these lines also fix
  // the defaults as 64-bit integers.
  EXPECT_EQ(std::get<std::int64_t>(defaults.at("Var`")), 1);
  EXPECT_EQ(std::get<std::int64_t>(defaults.at("Var3")), 4);
  // No helper exists in this bed; the function logs that and returns.
  firebase.setGameLogicRemoteValuesFuntion();
  EXPECT_TRUE(bed.logged("fetchRemoteValues"));
  EXPECT_TRUE(bed.logged("Quillora: ByteBerewHelper Instance Was Null. Will Initialize it Later."));
}

TEST(RemoteValues, ASecondInstanceDestroysItsOwnNodeAndTheFirstStaysRegistered) {
  BedOptions options = RemoteBed::Options("{}");
  // The capture copies the first builder before the assignment replaces it; reading options.build
  // inside the lambda instead would make it call itself. The second component is added after the
  // first, so the first is the one registered.
  options.build = [first = options.build](engine::Scene& scene, engine::Node& node, Quillora& layer) {
    first(scene, node, layer);
    node.CreateChild("SecondRemoteValues")->AddComponent<RemoteValues>();
  };
  AdLayerBed bed(options);
  // Gives the second component time to run and remove its node.
  bed.advance(1);
  ASSERT_NE(RemoteValues::_instance, nullptr);
  EXPECT_EQ(RemoteValues::_instance->node()->name(), "RemoteValues");
  EXPECT_EQ(bed.layer().node()->Find("SecondRemoteValues"), nullptr);
}

// The layer's own start-up registers its defaults after this component and fetches too: the gates still
// read their defaults, and a server value reaches them.
TEST(RemoteValues, BesideTheLayersStartUpTheGatesReadTheirDefaultsAndTheServersValues) {
  format_bed::FormatOptions options;
  options.withStartUp = true;
  options.build = [](engine::Node& node, Quillora&) {
    std::ofstream(engine::Application::persistentDataPath() / "remote_config.json") << R"({"LevelCompleteAdDelay": 5})";
    node.AddComponent<RemoteValues>();
    node.AddComponent<SetFirebaseDefaults>();
  };
  AdLayerBed bed(format_bed::WithFormats(options));
  format_bed::ReliableNetworks(bed.services().hub.settings());
  // 15 s lies between the server's 5 s and the default 60 s, so a single launch shows one gate
  // open and one shut.
  bed.advance(15);
  // These two log lines prove that the layer's own start-up took part; without it, the values
  // below would say nothing about the two working side by side.
  ASSERT_TRUE(bed.logged("Firebase is ready"));
  ASSERT_TRUE(bed.logged("customRemote End"));
  EXPECT_EQ(RemoteValues::_instance->getRemoteValue("LevelCompleteAdDelay").longValue(), 5);
  EXPECT_EQ(RemoteValues::_instance->getRemoteValue("LevelFailAdDelay").longValue(), 60);
  EXPECT_FALSE(RemoteValues::isLevelFailAdDelay()) << "15 s after start, a 60 s gate is still shut";
  EXPECT_TRUE(RemoteValues::isLevelCompleteAdDelay()) << "the server's 5 s have passed";
}

}  // namespace
