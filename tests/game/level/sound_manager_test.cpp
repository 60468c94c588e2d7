// Music and interface sounds: what plays, what is not restarted, and the volume and mute rules.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/data/GameManager.h"
#include "game/level/SoundManager.h"
#include "support/test_runtime.h"

namespace {

// Records what the sources are asked to play.
class RecordingSink : public engine::AudioSink {
 public:
  // One started clip, with the loop flag it was started with.
  struct Play {
    std::string clip;
    bool loop;
  };
  // Music and interface sources report to the same list in the order they start, so its size
  // counts the starts of both. A request that was ignored leaves no entry.
  void OnPlay(const engine::AudioSource&, const std::string& clip, float, bool loop) override {
    plays.push_back({clip, loop});
  }
  void OnStop(const engine::AudioSource&) override {}
  void OnVolume(const engine::AudioSource&, float) override {}
  void OnGlobalPause(bool) override {}
  std::vector<Play> plays;
};

class SoundManagerTest : public ::testing::Test {
 protected:
  // The session object outlives a single test, so it is reset here and again in TearDown; one test
  // changes the current restaurant. The sink goes in before any manager exists so that it hears
  // the first clip. The clip lengths decide when a sound that does not loop counts as ended on the
  // test clock.
  void SetUp() override {
    GameManager::ResetSession();
    runtime.runtime().SetAudioSink(&sink);
    engine::AudioClips::SetLength("Diner win", 3);
    engine::AudioClips::SetLength("buttonClick", 0.2);
  }
  void TearDown() override { GameManager::ResetSession(); }

  // Builds a scene around a new manager, loads it and runs one frame. The settings are given in
  // the builder, so they are in place when that frame runs. The result is the registered manager,
  // which is not the new one when an earlier scene already brought one. The second restaurant has
  // an empty win clip on purpose.
  SoundManager* Start(int buildIndex = 1, bool soundOff = false, bool musicOff = false) {
    engine::SceneManager::RegisterScene(buildIndex, "Scene" + std::to_string(buildIndex), [=](engine::Scene& scene) {
      auto* manager = scene.CreateNode("SoundManager")->AddComponent<SoundManager>();
      manager->restorentSounds = {{"Diner bg", "Diner win", "Diner fail"}, {"Bakery bg", "", "Bakery fail"}};
      manager->MapSelectionBgSound = "Map bg";
      manager->isSoundOff = soundOff;
      manager->isMusicOff = musicOff;
    });
    engine::SceneManager::LoadScene(buildIndex);
    runtime.frame();
    return SoundManager::Instance();
  }

  RecordingSink sink;  // outlives the runtime, whose sources stop when it ends
  testing_support::TestRuntime runtime;
};

TEST_F(SoundManagerTest, RestaurantMusicPlaysByModeAndIsNotRestartedWhilePlaying) {
  SoundManager* sound = Start();
  sound->SetRestorentSound(RestorentSoundMode::Win);
  runtime.advance(1);
  sound->SetRestorentSound(RestorentSoundMode::Win);  // still playing: left alone
  ASSERT_EQ(sink.plays.size(), 1u);
  EXPECT_EQ(sink.plays[0].clip, "Diner win");
  EXPECT_FALSE(sink.plays[0].loop);

  // With the second above, 4 s have passed, longer than the 3 s of the clip, so the same request
  // now starts it again.
  runtime.advance(3);  // the win music has ended
  sound->SetRestorentSound(RestorentSoundMode::Win);
  EXPECT_EQ(sink.plays.size(), 2u);

  // Restaurants count from 1, so 2 picks the second entry, the bakery.
  GameManager::Instance().CurrentRestorent = 2;
  sound->SetRestorentSound(RestorentSoundMode::Bg);
  sound->SetRestorentSound(RestorentSoundMode::Bg);
  sound->SetRestorentSound(RestorentSoundMode::Win);  // not set for this restaurant: nothing
  ASSERT_EQ(sink.plays.size(), 3u);
  EXPECT_EQ(sink.plays[2].clip, "Bakery bg");
  EXPECT_TRUE(sink.plays[2].loop);
  // The request for the empty win clip has neither stopped nor replaced the running music.
  EXPECT_EQ(sound->bgAudioSource->clip, "Bakery bg");

  GameManager::Instance().CurrentRestorent = 7;  // no music listed for it
  sound->SetRestorentSound(RestorentSoundMode::Fail);
  EXPECT_EQ(sink.plays.size(), 3u);
}

TEST_F(SoundManagerTest, LeavingALevelSwitchesToRestaurantMusicThenToTheMapMusic) {
  SoundManager* sound = Start();
  sound->SetRestorentSound(RestorentSoundMode::Fail);
  sound->SetRestorentSound(RestorentSoundMode::Bg);
  sound->SetMapSelectionSound();
  // No time passes between the three requests, so each different clip replaces one that is still
  // playing.
  ASSERT_EQ(sink.plays.size(), 3u);
  EXPECT_EQ(sink.plays[1].clip, "Diner bg");
  EXPECT_EQ(sink.plays[2].clip, "Map bg");
  EXPECT_TRUE(sink.plays[2].loop);
  EXPECT_TRUE(sound->bgAudioSource->isPlaying());

  // The map scene loads; the manager and its music go on.
  engine::SceneManager::RegisterScene(2, "MapScene", [](engine::Scene&) {});
  engine::SceneManager::LoadScene(2);
  runtime.frame();
  // A manager that had been rebuilt or silenced by the scene change would start the map music
  // again here and make a fourth entry.
  sound->SetMapSelectionSound();
  EXPECT_EQ(SoundManager::Instance(), sound);
  EXPECT_EQ(sink.plays.size(), 3u);
}

TEST_F(SoundManagerTest, InterfaceSoundsCutEachOtherButARepeatWhilePlayingDoesNothing) {
  SoundManager* sound = Start();
  sound->SetEventSound(sound->eventSounds.buttonClick, false);
  sound->SetEventSound(sound->eventSounds.buttonClick, false);
  sound->SetEventSound(sound->eventSounds.coinsAddSound, false);
  sound->SetEventSound("", false);
  // Of the four requests only the first click and the coin sound count: the second click finds
  // itself playing, and an empty name is ignored.
  ASSERT_EQ(sink.plays.size(), 2u);
  EXPECT_EQ(sink.plays[1].clip, "coinsAddSound");
  runtime.advance(1.5);  // both ended
  sound->SetEventSound(sound->eventSounds.buttonClick, true);
  ASSERT_EQ(sink.plays.size(), 3u);
  EXPECT_TRUE(sink.plays[2].loop);
}

TEST_F(SoundManagerTest, VolumesComeFromThePreferencesAndMutingKeepsThem) {
  // With nothing stored, interface sounds start at full volume and music at 0.6.
  SoundManager* sound = Start();
  EXPECT_FLOAT_EQ(sound->eventAudioSource->volume(), 1.0f);
  EXPECT_FLOAT_EQ(sound->bgAudioSource->volume(), 0.6f);

  // True means muted. A volume set while muted goes to the preferences at once but reaches the
  // source only when the sound is switched on again.
  sound->SoundOnOff(true);
  sound->SetGameSoundVolume(0.3f);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("SoundVolume"), 0.3f);
  EXPECT_FLOAT_EQ(sound->eventAudioSource->volume(), 0.0f);
  EXPECT_FLOAT_EQ(SoundManager::EventVolume(), 0.0f);
  sound->SoundOnOff(false);
  EXPECT_FLOAT_EQ(sound->eventAudioSource->volume(), 0.3f);
  EXPECT_FLOAT_EQ(SoundManager::EventVolume(), 0.3f);

  sound->MusicOnOff(true);
  sound->SetGameMusicVolume(0.8f);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("MusicVolume"), 0.8f);
  EXPECT_FLOAT_EQ(sound->bgAudioSource->volume(), 0.0f);
  sound->MusicOnOff(false);
  EXPECT_FLOAT_EQ(sound->bgAudioSource->volume(), 0.8f);
}

TEST_F(SoundManagerTest, AManagerInALaterSceneRemovesItself) {
  // Stored before the manager starts, since it takes its volumes from the preferences at that
  // point.
  engine::PlayerPrefs::SetFloat("MusicVolume", 0.25f);
  SoundManager* first = Start(1, /*soundOff=*/true);
  EXPECT_FLOAT_EQ(first->bgAudioSource->volume(), 0.25f);
  EXPECT_FLOAT_EQ(first->eventAudioSource->volume(), 0.0f);
  // The second scene builds its own manager with the sound on, yet the first one is still the
  // registered instance.
  EXPECT_EQ(Start(2), first);
  runtime.frame();
  EXPECT_EQ(runtime.runtime().activeScene()->Find("SoundManager"), nullptr);
  // The later manager's setting has not been copied over the first one's.
  EXPECT_TRUE(first->isSoundOff);
}

}  // namespace
