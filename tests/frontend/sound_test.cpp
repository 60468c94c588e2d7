/*
 * Checks the game's sounds without needing a sound card: the clips the bank makes, how the mixer
 * blends playing sources, and the capture of text written to stderr. The mixer tests play engine
 * audio sources, which reach the mixer through the runtime's audio sink, then pull samples by hand
 * and measure their loudness. The last two tests check that driver messages stay off the terminal.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/audio.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "frontend/audio_mixer.h"
#include "frontend/sound_bank.h"
#include "frontend/stderr_capture.h"
#include "support/test_runtime.h"

namespace {

// Root mean square of the samples: 0.5 and -0.5 give 0.5, where a plain average would cancel to 0.
// An empty clip counts as silent, which also avoids dividing by zero.
float Loudness(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}
// Scales 16-bit samples by full scale first, so the result can be compared with that of the float
// version.
float Loudness(const std::vector<int16_t>& samples) {
  std::vector<float> scaled;
  scaled.reserve(samples.size());
  for (int16_t s : samples) scaled.push_back(static_cast<float>(s) / frontend::Clip::kFullScale);
  return Loudness(scaled);
}

TEST(SoundBank, MakesEveryNamedClipWithTheLengthTheEngineKnows) {
  testing_support::TestRuntime rt;
  frontend::SoundBank::RegisterClipLengths();
  frontend::SoundBank bank;
  for (const auto& name : frontend::SoundBank::StandardNames()) {
    SCOPED_TRACE(name);
    const auto recipe = frontend::RecipeFor(name);
    EXPECT_TRUE(recipe.known);
    // Read before the bank makes the clip, so the expected length is the one `RegisterClipLengths`
    // gave the engine.
    const double registered = engine::AudioClips::Length(name);
    const auto clip = bank.Get(name);
    EXPECT_DOUBLE_EQ(clip->seconds(), registered);
    EXPECT_GT(clip->seconds(), 0.0);
    EXPECT_GT(Loudness(clip->samples), 0.01f) << "audible";
    // A 16-bit type can hold one value further below zero than above it; this keeps samples within
    // the symmetric range, so that scaling never goes below -1.
    for (int16_t s : clip->samples) ASSERT_GE(s, -frontend::Clip::kFullScale);
  }
  EXPECT_EQ(rt.countLogged("is not one the game makes"), 0);
}

TEST(SoundBank, EachRestaurantHasItsOwnMusicAndUnknownNamesBlipOnce) {
  testing_support::TestRuntime rt;
  frontend::SoundBank bank;
  const auto one = bank.Get("music_restaurant_1"), two = bank.Get("music_restaurant_2");
  EXPECT_NE(one->samples, two->samples);
  // Names of one sound share its clip: the map's music is made once, whatever the scene calls it.
  bank.MakeStandardClips();
  // Compares the clips themselves, not their samples: both names must lead to one shared clip.
  EXPECT_EQ(bank.Get("MapBg"), bank.Get("music_map"));
  EXPECT_GT(one->seconds(), 10.0);
  // Clip names as the kitchen and the panels write them reach the sound they mean.
  const std::pair<const char*, frontend::Sound> names[] = {
      {"WinSoundCafe", frontend::Sound::Win},
      {"grillSizzle", frontend::Sound::Cooking},
      {"coinsAddSound", frontend::Sound::Coins},
      {"MapBg", frontend::Sound::MapMusic},
      {"cookCompleteSound", frontend::Sound::Done},
      {"burnCompleteSound", frontend::Sound::Burned},
      {"itemPickSound", frontend::Sound::Pick},
      {"itemDeleverSound", frontend::Sound::Serve},
      {"itemDeleverForProccesingSound", frontend::Sound::Put},
      {"itemThrowInDustbinSound", frontend::Sound::Bin},
      {"sourceWorkingSound", frontend::Sound::Pouring},
      {"cookingSound", frontend::Sound::Cooking},
      {"newcustmer", frontend::Sound::DoorBell},
  };
  for (const auto& [name, sound] : names) EXPECT_EQ(frontend::RecipeFor(name).sound, sound) << name;

  // An unknown name still gets a short clip, so callers have something to play. It is asked for
  // twice because the warning must be logged only the first time.
  const auto blip = bank.Get("zzz");
  bank.Get("zzz");
  EXPECT_EQ(rt.countLogged("Sound 'zzz' is not one the game makes"), 1);
  EXPECT_LT(blip->seconds(), 0.2);
  EXPECT_DOUBLE_EQ(engine::AudioClips::Length("zzz"), blip->seconds());
}

// Audio sources on a node play through the mixer as the engine reports them.
class MixerTest : public ::testing::Test {
 protected:
  // The mixer becomes the runtime's sink before the scene is loaded, so it hears of everything the
  // sources do. Neither source plays until a test starts it.
  void SetUp() override {
    rt.runtime().SetAudioSink(&mixer);
    engine::SceneManager::RegisterScene(0, "Sound", [this](engine::Scene& s) {
      engine::Node* node = s.CreateNode("Speaker");
      music = node->AddComponent<engine::AudioSource>();
      music->clip = "music_map";
      music->loop = true;
      effects = node->AddComponent<engine::AudioSource>();
    });
    engine::SceneManager::LoadScene(0);
    rt.frame();
  }
  // Members are destroyed in reverse order, so the mixer goes before the runtime; detaching it
  // here keeps the runtime from holding a pointer to a dead sink.
  void TearDown() override { rt.runtime().SetAudioSink(nullptr); }
  // Takes the next block from the mixer and returns its loudness. Each call also moves the playing
  // sounds on, so two calls measure different stretches of the music.
  float Next(int frames = 4096) {
    std::vector<float> out(static_cast<size_t>(frames));
    mixer.Mix(out.data(), frames);
    return Loudness(out);
  }
  testing_support::TestRuntime rt;
  frontend::SoundBank bank;
  // Declared after the bank it refers to, so it is destroyed first.
  frontend::AudioMixer mixer{bank};
  engine::AudioSource* music = nullptr;
  engine::AudioSource* effects = nullptr;
};

TEST_F(MixerTest, HonoursVolumeMuteAndTheGlobalPause) {
  Next();
  EXPECT_EQ(mixer.voiceCount(), 0);
  music->Play();
  const float full = Next();
  EXPECT_GT(full, 0.01f);
  music->SetVolume(0.25f);
  // The tolerance is wide because the two blocks are different pieces of music, not the same one
  // at two volumes.
  EXPECT_NEAR(Next() / full, 0.25f, 0.12f);
  music->SetMute(true);
  EXPECT_EQ(Next(), 0.0f);
  music->SetMute(false);
  engine::AudioListener::SetPause(true);
  EXPECT_EQ(Next(), 0.0f);
  engine::AudioListener::SetPause(false);
  // Sound returns without another `Play`, so a pause must keep the voice rather than drop it.
  EXPECT_GT(Next(), 0.0f);
  mixer.SetMasterVolume(0);
  EXPECT_EQ(Next(), 0.0f);
  mixer.SetMasterVolume(1);
  music->Stop();
  // The voice must be gone as soon as the source stops, before another block is mixed.
  EXPECT_EQ(mixer.voiceCount(), 0);
  EXPECT_EQ(Next(), 0.0f);
}

TEST_F(MixerTest, OneShotsPlayOverTheMusicAndEnd) {
  music->Play();
  effects->PlayOneShot("buttonClick");
  effects->PlayOneShot("coinsAddSound");
  // The music and two effects from the same source make three voices, so a second one-shot doesn't
  // cut off the first.
  EXPECT_EQ(mixer.voiceCount(), 3);
  Next(frontend::kSampleRate);  // a second: both effects are over, the loop goes on
  EXPECT_EQ(mixer.voiceCount(), 1);
  EXPECT_GT(Next(), 0.0f);
}

// The outer capture stands in for the terminal and sees only what the inner one lets through. Text
// must be caught both from stdio and from a direct write to the descriptor, in the order written,
// and "after" shows that stderr works again afterwards.
TEST(StderrCapture, DriverTextReachesTheCallerAndNotTheTerminal) {
  testing::internal::CaptureStderr();
  const std::string captured = frontend::CaptureStderr([] {
    std::fprintf(stderr, "ALSA lib confmisc.c: cannot find card '0'\n");
    const char raw[] = "written to the descriptor\n";
    // One byte less than the array leaves out the terminating zero, which would otherwise end up
    // in the captured text.
    EXPECT_EQ(write(STDERR_FILENO, raw, sizeof raw - 1), static_cast<ssize_t>(sizeof raw - 1));
  });
  std::fprintf(stderr, "after\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
  EXPECT_EQ(captured, "ALSA lib confmisc.c: cannot find card '0'\nwritten to the descriptor\n");
}

TEST(AudioMixer, OpeningTheDeviceWritesNothingToTheTerminal) {
  testing_support::TestRuntime rt;
  frontend::SoundBank bank;
  frontend::AudioMixer mixer(bank);
  testing::internal::CaptureStderr();
  // The result is not checked, since only the silence on stderr matters here.
  mixer.OpenDevice();  // with or without a sound card on this machine
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
