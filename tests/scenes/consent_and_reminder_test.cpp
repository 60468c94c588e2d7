// The first-run consent pop-up and the daily reminder through the real loading scene, with the
// notification stand-in of the ad layer's node keeping notifications.json, and a notification that comes
// due while the game runs shown as a toast.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/ads/ServiceSandboxHost.h"
#include "game/data/GameManager.h"
#include "game/engagement/ConsentScript.h"
#include "game/engagement/DailyNotification.h"
#include "game/engagement/SCLocalNotification.h"
#include "scenes/loading_scene.h"
#include "scenes/map_scene.h"
#include "scenes/settings_panel.h"
#include "services/sandboxes.h"
#include "support/test_runtime.h"

namespace {

constexpr int64_t kDayMs = 86'400'000;
constexpr const char* kPopUp = "Consent/PopUp";

// A launch of the game on a data folder, `laterMs` after the first: a kept node with the service
// stand-ins (as the splash scene has), then the loading scene, which opens a stand-in map.
class Launch {
 public:
  // The runtime is built first, since `rt` is initialised ahead of the body. The session reset and
  // the clock shift must come before the scenes load, because the reminders scheduled there take
  // their due times from the shifted clock.
  Launch(const std::filesystem::path& folder, int64_t laterMs = 0) : rt(folder, 7) {
    GameManager::ResetSession();
    DailyNotification::isOnceDone = false;  // a new process
    rt.runtime().AdvanceWallClock(laterMs);
    // The service node is made in the splash scene and kept across scene loads; otherwise opening
    // the loading scene would destroy it and `services()` would have no host to ask.
    engine::SceneManager::RegisterScene(0, "Splash", [](engine::Scene& scene) {
      engine::Node* kept = scene.CreateNode("Services");
      kept->AddComponent<ServiceSandboxHost>();
      kept->DontDestroyOnLoad();
    });
    engine::SceneManager::RegisterScene(kLoadingSceneIndex, "Loading", BuildLoadingScene);
    engine::SceneManager::RegisterScene(kMapSceneIndex, "MapScene",
                                        [](engine::Scene& scene) { scene.CreateNode("Map"); });
    engine::SceneManager::LoadScene(0);
    // This frame separates the two loads, so the splash scene has been built and its service node
    // exists when the loading scene is requested.
    rt.frame();
    engine::SceneManager::LoadScene(kLoadingSceneIndex);
    rt.frame();
    rt.frame();
  }
  services::Sandboxes& services() { return ServiceSandboxHost::Instance()->sandboxes(); }
  // Looks in the active scene and then in the persistent one, because the pop-up stays up while
  // the map replaces the loading scene. The first node found decides the answer, even if it is
  // inactive; a null scene or a missing node counts as not shown.
  bool popUpShown() {
    for (engine::Scene* scene : {rt.runtime().activeScene(), rt.runtime().persistentScene()})
      if (engine::Node* node = scene ? scene->Find(kPopUp) : nullptr) return node->activeInHierarchy();
    return false;
  }

  testing_support::TestRuntime rt;
};

// A file that cannot be opened gives a JSON null instead of a parse error.
nlohmann::json NotificationsFile(const std::filesystem::path& folder) {
  std::ifstream in(folder / "notifications.json");
  return in ? nlohmann::json::parse(in) : nlohmann::json();
}

TEST(Consent, TheFirstLaunchAsksOverTheMapAndYesIsRememberedSoTheNextLaunchDoesNotAsk) {
  testing_support::TempDir folder;
  {
    Launch launch(folder.path());
    auto& rt = launch.rt;
    ASSERT_TRUE(launch.popUpShown());
    rt.advance(5.0);  // the map opens behind the pop-up
    ASSERT_EQ(rt.runtime().activeScene()->name(), "MapScene");
    ASSERT_TRUE(launch.popUpShown());
    ASSERT_TRUE(rt.tap("Consent/PopUp/Frame/Privacy"));
    EXPECT_EQ(engine::Application::openedUrls().back(), kPrivacyPolicyLink);
    ASSERT_TRUE(rt.tap("Consent/PopUp/Frame/Yes"));
    rt.frame();
    EXPECT_FALSE(launch.popUpShown());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ConsentAccepted"), 1);
    // `FirstSession` records that the question was answered and is 1 after No as well;
    // `ConsentAccepted` holds which answer it was.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstSession"), 1);
    rt.frame();
  }
  Launch again(folder.path());
  again.rt.advance(5.0);
  EXPECT_FALSE(again.popUpShown());
  EXPECT_EQ(again.rt.runtime().activeScene()->name(), "MapScene");
}

TEST(Consent, NoIsAnAnswerTooTheConsentStaysUnacceptedAndThePopUpDoesNotReturn) {
  testing_support::TempDir folder;
  {
    Launch launch(folder.path());
    // No advance is needed before the tap: the frames in the `Launch` constructor already bring
    // the pop-up up over the loading scene.
    ASSERT_TRUE(launch.rt.tap("Consent/PopUp/Frame/No"));
    launch.rt.frame();
    EXPECT_FALSE(launch.popUpShown());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ConsentAccepted"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstSession"), 1);
  }
  Launch again(folder.path());
  EXPECT_FALSE(again.popUpShown());
}

TEST(DailyReminder, EachLaunchMovesItTo24HoursAfterThatLaunchUnlessNotificationsAreOff) {
  struct Case {
    const char* what;
    int notification;    // the stored switch; -1: nothing stored
    bool expectPending;  // one reminder 1111, 24 hours after the second launch
  } cases[] = {{"nothing stored", -1, true}, {"switched on", 1, true}, {"switched off", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir folder;
    {
      Launch first(folder.path());
      // The switch is stored after the first launch has been through its loading scene, so the
      // second launch is the first to act on it. In the switched-off case the empty schedule
      // checked below therefore also covers whatever the first launch had left pending.
      if (c.notification >= 0) engine::PlayerPrefs::SetInt("Notification", c.notification);
      first.rt.frame();
    }
    Launch second(folder.path(), 3'600'000);  // an hour later
    const int64_t secondLaunch = engine::Clock::UtcNowMs();
    std::vector<services::notifications::Notification> pending;
    // The repeating reminder 1234 may be scheduled too, so only this id is collected. Exactly one
    // match means that the second launch replaced the first one's reminder and did not add
    // another.
    for (const auto& n : second.services().notifications.scheduled())
      if (n.id == ConsentScript::kDailyReminderId) pending.push_back(n);
    const nlohmann::json file = NotificationsFile(folder.path());
    if (!c.expectPending) {
      EXPECT_TRUE(second.services().notifications.scheduled().empty());
      EXPECT_TRUE(file["scheduled"].empty());
      continue;
    }
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, ConsentScript::kDailyReminderId);
    EXPECT_EQ(pending[0].title, "Emberfold - Sizzlewick restaurant games");
    EXPECT_EQ(pending[0].text, "Chef is waiting for you come back and run your Emberfold");
    // The due time is measured from the second launch. A reminder left over from the first would
    // be due in 23 hours, 3,600,000 ms short, far outside the 100 ms allowed for the frames run by
    // the constructor.
    EXPECT_NEAR(static_cast<double>(pending[0].fireTimeMs - secondLaunch), kDayMs, 100);
    bool inFile = false;
    for (const auto& entry : file["scheduled"])
      inFile |= entry["id"] == 1111 && entry["fire_time_ms"] == pending[0].fireTimeMs;
    EXPECT_TRUE(inFile);
  }
}

TEST(DailyReminder, ANotificationDueWhileTheGameRunsShowsAsAToastOnceAndOneDueWhileAwayDoesNot) {
  testing_support::TempDir folder;
  {
    Launch launch(folder.path());
    auto& rt = launch.rt;
    SCLocalNotification::SendNotification(1112, 10'000, "Free spin", "Your wheel is ready");
    SCLocalNotification::SendNotification(7, 60'000, "Later", "Due while the game is closed");
    // Eleven seconds pass the 10-second notification but not the 60-second one, so a single toast
    // is expected; the two further seconds below show that it is not repeated.
    rt.advance(11.0);
    const auto& toasts = launch.services().platform.toasts();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "Free spin: Your wheel is ready");
    rt.advance(2.0);
    EXPECT_EQ(launch.services().platform.toasts().size(), 1u);
  }
  Launch again(folder.path(), 120'000);  // notification 7 fired while the game was closed
  again.rt.advance(1.0);
  EXPECT_TRUE(again.services().platform.toasts().empty());
  for (const auto& n : again.services().notifications.scheduled()) EXPECT_NE(n.id, 7);
}

TEST(DailyNotification, TheRepeatingReminderIsScheduledOncePerProcessOnItsChannelAndHonoursTheSwitch) {
  testing_support::TempDir folder;
  {
    Launch launch(folder.path());
    const auto& device = launch.services().notifications;
    launch.rt.advance(1.0);
    EXPECT_EQ(device.permission(), services::notifications::PermissionStatus::Granted);
    ASSERT_EQ(device.channels().size(), 1u);
    EXPECT_EQ(device.channels()[0].id, "DailyNotification");
    const auto scheduled = device.scheduled();
    const services::notifications::Notification* daily = nullptr;
    // `daily` points into the local copy `scheduled`, which therefore has to live as long as the
    // pointer is used.
    for (const auto& n : scheduled)
      if (n.id == 1234) daily = &n;
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->repeatIntervalMs, 72 * 3'600'000LL);
    // 72 hours are 259,200,000 ms; the second advanced above leaves 259,199,000 ms, give or take
    // 100.
    EXPECT_NEAR(static_cast<double>(daily->fireTimeMs - engine::Clock::UtcNowMs()), 72 * 3'600'000.0 - 1000, 100)
        << "due 72 hours after the launch, a second ago";
    EXPECT_EQ(daily->title, engine::Application::productName());
    EXPECT_TRUE(launch.rt.logged("Notification: Scheduled Success."));

    // Loading the scene again in the same process schedules nothing new.
    engine::PlayerPrefs::SetInt("Notification", 0);
    // `isOnceDone` is cleared only when a `Launch` is constructed, so this second load counts as
    // the same process.
    engine::SceneManager::LoadScene(kLoadingSceneIndex);
    launch.rt.advance(0.5);
    EXPECT_EQ(launch.rt.countLogged("Notification: Scheduled Success."), 1);
  }
  Launch off(folder.path(), 3'600'000);  // notifications now off: the next process only cancels
  for (const auto& n : off.services().notifications.scheduled()) EXPECT_NE(n.id, 1234);
  EXPECT_FALSE(off.rt.logged("Notification: Scheduled Success."));
}

TEST(DailyNotification, APlayerWhoRefusedThePermissionSeesNoToastOfADueNotification) {
  testing_support::TempDir folder;
  std::ofstream(folder.path() / "services.json") << R"({"notifications": {"permission_granted": false}})";
  Launch launch(folder.path());
  launch.rt.advance(1.0);
  ASSERT_EQ(launch.services().notifications.permission(), services::notifications::PermissionStatus::Denied);
  SCLocalNotification::SendNotification(1112, 2'000, "Free spin", "Your wheel is ready");
  launch.rt.advance(3.0);
  for (const auto& toast : launch.services().platform.toasts()) ADD_FAILURE() << "a toast: " << toast.text;
  for (const auto& n : launch.services().notifications.scheduled()) EXPECT_NE(n.id, 1112);  // it did fire
}

}  // namespace
