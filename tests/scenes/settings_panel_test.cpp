// The settings panel through the real map and level scenes: volumes and mute switches reach the sound
// sources at once and the volumes survive a restart, the notification switch clears what is scheduled,
// the pause panel opens the same panel, and Escape closes it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/ads/AdLayerServices.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/level/SoundManager.h"
#include "game/map/MapFeatures.h"
#include "map_fixture.h"
#include "scenes/build_list.h"
#include "scenes/engagement_features.h"
#include "scenes/level_scene.h"
#include "services/sandboxes.h"

namespace {

// Taps the settings panel's real buttons and checks the result in three places: the volume of
// SoundManager's two audio sources, the stored preferences and the node tree. The fixture's tests
// run on the map scene with sandboxed services. The restart and pause-panel tests create their own
// runtimes and register their own scenes, because one needs two runs on a folder and the other a
// level. Preferences, feature registrations and the session are shared beyond a single test
// object, so tests register, reset and unregister them explicitly.
constexpr const char* kPanel = "Canvas/SettingsPanel";

class SettingsPanelTest : public MapSceneTest {
 protected:
  // Features and services are put in place before any test calls OpenMap, so the map is built with
  // them. The sandboxes member is initialised before this body runs and can be handed over here.
  SettingsPanelTest() {
    RegisterEngagementFeatures();
    AdLayerServices::UseSandboxes(sandboxes);
  }
  // This body runs before the sandboxes member is destroyed, so AdLayerServices is emptied while
  // they still exist and the next test does not inherit them.
  ~SettingsPanelTest() override {
    MapFeatures::Unregister(MapFeature::Settings);
    AdLayerServices::Current() = {};
  }

  void OpenSettings() {
    OpenMap();
    ASSERT_TRUE(Active("Canvas/SettingsButton"));
    ASSERT_TRUE(rt.tap("Canvas/SettingsButton"));
    rt.advance(0.7);
    ASSERT_TRUE(Active(kPanel));
  }
  // The path is relative to the panel's Frame. rt.frame() is called once after the last tap, not
  // between taps. A failed assertion leaves this helper but does not stop the test that called it.
  void Tap(const std::string& path, int times = 1) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(rt.tap(std::string(kPanel) + "/Frame/" + path)) << path;
    rt.frame();
  }
  // Read from the audio source and not from the preferences, because a muted channel has volume 0
  // here while its stored volume keeps its value.
  static float MusicVolume() { return SoundManager::Instance()->bgAudioSource->volume(); }
  static float SoundVolume() { return SoundManager::Instance()->eventAudioSource->volume(); }

  services::Sandboxes sandboxes{services::HubOptions{}};
};

TEST_F(SettingsPanelTest, MuteSilencesBothChannelsAndAVolumeSetWhileMutedWaitsForTheUnmute) {
  OpenSettings();
  Tap("Sound/Mute");
  Tap("Music/Mute");
  EXPECT_EQ(MusicVolume(), 0.0f);
  EXPECT_EQ(SoundVolume(), 0.0f);
  auto* soundButton = Find(std::string(kPanel) + "/Frame/Sound/Mute")->GetComponent<engine::Image>();
  EXPECT_EQ(soundButton->sprite, "sound_off");

  // Each Down takes 0.1 off, so two taps from the full 1.0 store 0.8.
  Tap("Sound/Down", 2);  // stored, still silent
  EXPECT_EQ(SoundVolume(), 0.0f);
  EXPECT_NEAR(engine::PlayerPrefs::GetFloat("SoundVolume"), 0.8f, 1e-5);
  // Starting an event sound must not put the stored 0.8 back on a muted source.
  SoundManager::PlayEvent(&EventSounds::coinsAddSound);
  EXPECT_EQ(SoundVolume(), 0.0f);

  Tap("Sound/Mute");
  Tap("Music/Mute");
  EXPECT_NEAR(SoundVolume(), 0.8f, 1e-5);
  // The music was muted but never adjusted, so it returns to 0.6, the volume it plays at while
  // nothing is stored.
  EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
  EXPECT_EQ(soundButton->sprite, "sound");
}

TEST_F(SettingsPanelTest, SwitchingNotificationsOffStoresItAndClearsWhatIsScheduled) {
  // Seeds one entry, so that the empty list at the end shows a clearing and not a list that never
  // held anything.
  sandboxes.notifications.schedule({1111, "default", "Reminder", "Come back", testing_support::kTestEpochMs + 1000});
  OpenSettings();
  auto* toggle = Find(std::string(kPanel) + "/Frame/Notifications")->GetComponent<engine::Toggle>();
  EXPECT_TRUE(toggle->isOn());
  Tap("Notifications/Switch");
  EXPECT_FALSE(toggle->isOn());
  // The fallback 1 makes a missing key fail the check; 0 can only come from a stored value.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Notification", 1), 0);
  EXPECT_TRUE(sandboxes.notifications.scheduled().empty());
  EXPECT_EQ(Text(std::string(kPanel) + "/Frame/Notifications/Switch/Caption"), "OFF");
  EXPECT_EQ(Text(std::string(kPanel) + "/Frame/Version"), "Version " + engine::Application::version());
}

TEST_F(SettingsPanelTest, EscapeClosesThePanelAndThePrivacyButtonOpensThePolicy) {
  OpenSettings();
  Tap("Privacy");
  ASSERT_FALSE(engine::Application::openedUrls().empty());
  // rfind with position 0 can match only at the start of the string, so 0 means the URL begins
  // with the prefix and any other URL gives npos.
  EXPECT_EQ(engine::Application::openedUrls().back().rfind("https://", 0), 0u);
  HandleBackButton();
  rt.advance(0.7);
  EXPECT_FALSE(Active(kPanel));
}

// Two runs of the game on one data folder: the volumes chosen in the first are heard in the second.
TEST(SettingsAcrossARestart, VolumesReachThePlayingMusicAtOnceAndSurviveARestart) {
  // Declared before both runtimes and so destroyed after them; it carries the preferences from the
  // first run to the second.
  testing_support::TempDir folder;
  RegisterEngagementFeatures();
  // Starts a run from a reset session and leaves the settings panel open. The store node gets its
  // data before BuildMapScene, so the map is built with a filled GameDataManager.
  const auto openMap = [](testing_support::TestRuntime& rt) {
    GameManager::ResetSession();
    engine::PlayerPrefs::SetInt("GameStart", 1);
    engine::SceneManager::RegisterScene(kMapSceneIndex, "MapScene", [](engine::Scene& scene) {
      scene.CreateNode("Store")->AddComponent<GameDataManager>()->data = MakeMapGameData(1);
      BuildMapScene(scene);
    });
    engine::SceneManager::LoadScene(kMapSceneIndex);
    rt.advance(0.3);
    ASSERT_TRUE(rt.tap("Canvas/SettingsButton"));
    rt.advance(0.7);
  };
  const auto slider = [](testing_support::TestRuntime& rt, const char* row) {
    return rt.runtime().activeScene()->Find(std::string(kPanel) + "/Frame/" + row)->GetComponent<engine::Slider>();
  };
  {
    testing_support::TestRuntime rt(folder.path(), 7);
    openMap(rt);
    ASSERT_TRUE(SoundManager::Instance()->bgAudioSource->isPlaying());         // the map's music
    EXPECT_FLOAT_EQ(SoundManager::Instance()->bgAudioSource->volume(), 0.6f);  // nothing stored yet
    EXPECT_FLOAT_EQ(slider(rt, "Music")->value(), 1.0f);
    // The steps count from the slider's 1.0, not from the 0.6 the source plays at: three taps give
    // 0.7, where counting from 0.6 would give 0.3. Five taps on the sound row give 0.5.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(rt.tap(std::string(kPanel) + "/Frame/Music/Down"));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(rt.tap(std::string(kPanel) + "/Frame/Sound/Down"));
    EXPECT_NEAR(SoundManager::Instance()->bgAudioSource->volume(), 0.7f, 1e-5);
    EXPECT_NEAR(SoundManager::Instance()->eventAudioSource->volume(), 0.5f, 1e-5);
    // Twenty steps up from 0.5 would reach 2.5 without the upper limit.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(rt.tap(std::string(kPanel) + "/Frame/Sound/Up"));  // stops at full
    EXPECT_NEAR(SoundManager::Instance()->eventAudioSource->volume(), 1.0f, 1e-5);
    rt.frame();  // the preferences are written at the end of a frame
  }
  // The first runtime has ended with its block, so the values read below come from the folder and
  // not from memory.
  testing_support::TestRuntime rt(folder.path(), 7);
  openMap(rt);
  ASSERT_TRUE(SoundManager::Instance());
  EXPECT_NEAR(SoundManager::Instance()->bgAudioSource->volume(), 0.7f, 1e-5);
  EXPECT_NEAR(SoundManager::Instance()->eventAudioSource->volume(), 1.0f, 1e-5);
  EXPECT_NEAR(slider(rt, "Music")->value(), 0.7f, 1e-5);
  MapFeatures::Unregister(MapFeature::Settings);
}

TEST(SettingsFromThePausePanel, TheLevelsPausePanelOpensSettingsAndEscapeClosesOnlyThem) {
  GameManager::ResetSession();
  testing_support::TestRuntime rt;
  // Both managers are created in the boot scene and still used after the level has replaced it, so
  // this scene has to load and run a frame first.
  engine::SceneManager::RegisterScene(1, "Boot", [](engine::Scene& scene) {
    scene.CreateNode("GameDataManager")->AddComponent<GameDataManager>();
    scene.CreateNode("SoundManager")->AddComponent<SoundManager>();
  });
  engine::SceneManager::RegisterScene(3, LevelSceneName(1), [](engine::Scene& scene) { BuildLevelScene(scene, 1); });
  engine::SceneManager::LoadScene(1);
  rt.frame();
  GameManager::Instance().CurrentRestorent = 1;
  GameManager::Instance().CurrentLevel = 4;  // no tutorial locks the pause button
  engine::SceneManager::LoadScene(3);
  rt.advance(1.0);
  ASSERT_TRUE(rt.tap("Canvas/InstructionPanel/Frame/Play"));
  rt.advance(1.0);
  ASSERT_TRUE(rt.tap("Canvas/Hud/Pause"));
  rt.advance(1.0);
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  ASSERT_TRUE(rt.tap("Canvas/PausePanel/Frame/Settings"));
  // A single frame is enough although the time scale is 0: the panel has to become active without
  // waiting for scaled time.
  rt.frame();
  engine::Scene* scene = rt.runtime().activeScene();
  ASSERT_TRUE(scene->Find(kPanel)->activeInHierarchy());
  ASSERT_TRUE(rt.tap(std::string(kPanel) + "/Frame/Music/Mute"));
  EXPECT_EQ(SoundManager::Instance()->bgAudioSource->volume(), 0.0f);

  // With two panels open, the first Escape goes to the settings on top; the pause panel stays open
  // until the second.
  HandleBackButton();
  rt.frame();
  EXPECT_FALSE(scene->Find(kPanel)->activeInHierarchy());
  EXPECT_TRUE(scene->Find("Canvas/PausePanel")->activeInHierarchy());
  HandleBackButton();  // the next Escape resumes the level
  rt.advance(0.7);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
