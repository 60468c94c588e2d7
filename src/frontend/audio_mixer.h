#pragma once
// Plays the engine's audio sources through SDL audio: the engine reports plays, stops, volume changes
// and the global pause (engine::AudioSink); the device callback mixes the playing voices. Without a
// sound device the mixer keeps track of voices silently, so a machine without sound plays on.
#include <SDL2/SDL.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio.h"
#include "frontend/sound_bank.h"

namespace frontend {

class AudioMixer final : public engine::AudioSink {
 public:
  explicit AudioMixer(SoundBank& bank);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;
  ~AudioMixer() override;

  // Opens the default sound device. False, with a log line, when there is none. What the sound
  // drivers print while the device opens goes to the debug log, not the terminal.
  bool OpenDevice();

  void OnPlay(const engine::AudioSource& source, const std::string& clip, float volume, bool loop) override;
  void OnStop(const engine::AudioSource& source) override;
  void OnVolume(const engine::AudioSource& source, float volume) override;
  void OnGlobalPause(bool paused) override;
  // The listener's master volume (engine::AudioListener::volume), read once a frame.
  void SetMasterVolume(float volume);

  // Mixes the next `frames` samples (mono, kSampleRate) into `out`.
  void Mix(float* out, int frames);
  int voiceCount() const;

 private:
  struct Voice {
    const engine::AudioSource* source;  // compared, never followed: the source may be gone
    SoundBank::Made clip;               // silent until the sound worker has made it
    const Clip* Ready() const {
      return clip.wait_for(std::chrono::seconds(0)) == std::future_status::ready ? clip.get().get() : nullptr;
    }
    size_t position = 0;
    float volume = 1;
    bool loop = false;
    bool main = false;  // the source's own clip (Play), not a one-shot
  };
  bool OpenDeviceQuietly();
  static void Callback(void* self, Uint8* stream, int length);

  SoundBank& bank_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  float master_ = 1;
  bool paused_ = false;
  bool audioStarted_ = false;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace frontend
