/*
 * Keeps a list of playing voices and adds their samples into one buffer. The engine's reports
 * change the list, while SDL's audio thread reads it through Callback and Mix, so the voices,
 * master volume and pause flag are used under the mutex. A voice may join before its clip is made
 * and keeps its place at the start until then.
 */
#include "frontend/audio_mixer.h"

#include <algorithm>

#include "engine/log.h"
#include "frontend/stderr_capture.h"

namespace frontend {

namespace {
constexpr size_t kMaxVoices = 32;
}

AudioMixer::AudioMixer(SoundBank& bank) : bank_(bank) {}

AudioMixer::~AudioMixer() {
  // Closing the device first ends the callback, which still uses this object.
  if (device_) SDL_CloseAudioDevice(device_);
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioMixer::OpenDevice() {
  bool opened = false;
  const std::string driverText = CaptureStderr([&] { opened = OpenDeviceQuietly(); });
  if (!driverText.empty()) engine::Debug::Log("Sound driver: " + driverText);
  return opened;
}

bool AudioMixer::OpenDeviceQuietly() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Debug::LogWarning(std::string("No sound: ") + SDL_GetError());
    return false;
  }
  // Set even if opening the device fails below, so the destructor balances the init.
  audioStarted_ = true;
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &AudioMixer::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to what the device takes
  if (!device_) {
    engine::Debug::LogWarning(std::string("No sound device: ") + SDL_GetError());
    return false;
  }
  // SDL opens a device paused; this starts the callback.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioMixer::Callback(void* self, Uint8* stream, int length) {
  // The length is in bytes: 4096 of them are 1024 mono samples.
  static_cast<AudioMixer*>(self)->Mix(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float)));
}

void AudioMixer::OnPlay(const engine::AudioSource& source, const std::string& clip, float volume, bool loop) {
  // Made here, on the game's thread, or by the sound worker; never in the callback.
  SoundBank::Made sound = bank_.Request(clip);
  // Play() marks the source playing its own clip before telling us; PlayOneShot() does not.
  const bool main = clip == source.clip && source.isPlaying();
  // Locked only after the request, so making a sound here does not hold up the audio thread.
  std::lock_guard lock(mutex_);
  // Playing the source's own clip again replaces its voice, while one-shots may overlap.
  if (main) std::erase_if(voices_, [&](const Voice& v) { return v.source == &source && v.main; });
  if (voices_.size() >= kMaxVoices) {
    // New voices go to the back, so the first one-shot found is the oldest. A source's own clip
    // gives way only when there are no one-shots.
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.main; });
    voices_.erase(oldest == voices_.end() ? voices_.begin() : oldest);
  }
  voices_.push_back(Voice{&source, std::move(sound), 0, volume, loop && main, main});
}

void AudioMixer::OnStop(const engine::AudioSource& source) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.source == &source; });
}

void AudioMixer::OnVolume(const engine::AudioSource& source, float volume) {
  std::lock_guard lock(mutex_);
  for (auto& v : voices_)
    if (v.source == &source && v.main) v.volume = volume;
}

void AudioMixer::OnGlobalPause(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

void AudioMixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::Mix(float* out, int frames) {
  // Filled before the pause check, so a pause sends silence.
  std::fill(out, out + frames, 0.0f);
  std::lock_guard lock(mutex_);
  if (paused_) return;  // voices keep their place until the pause ends
  for (auto& v : voices_) {
    const Clip* made = v.Ready();
    if (!made) continue;
    const auto& samples = made->samples;
    if (samples.empty()) {
      v.position = 1;
      // Skipping here keeps a looping voice from reading the first sample of an empty clip.
      continue;
    }
    const float gain = v.volume * master_ / Clip::kFullScale;
    for (int i = 0; i < frames; ++i) {
      if (v.position >= samples.size()) {
        if (!v.loop) break;
        v.position = 0;
      }
      out[i] += static_cast<float>(samples[v.position++]) * gain;
    }
  }
  // Looping voices and those still waiting for their clip stay.
  std::erase_if(voices_, [](const Voice& v) {
    const Clip* made = v.Ready();
    return made && !v.loop && v.position >= made->samples.size();
  });
  // Voices add up: two at 0.7 make 1.4, cut to 1.
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

int AudioMixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

}  // namespace frontend
