/*
 * Tracks what each source plays against real time and passes changes on to the sink when there is
 * one. Without a sink the same state still answers isPlaying, using the clip length table.
 */
#include "engine/audio.h"

#include <algorithm>

#include "engine/runtime_state.h"

namespace engine {

void AudioClips::SetLength(const std::string& clip, double seconds) {
  State().clipLengths[clip] = seconds;
}

double AudioClips::Length(const std::string& clip) {
  const auto& lengths = State().clipLengths;
  auto it = lengths.find(clip);
  return it == lengths.end() ? 1.0 : it->second;
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  // The sink hears of a volume change only while the source plays; otherwise the next Play passes
  // the current volume. Muting sends 0 and leaves volume_ as it was, so unmuting restores it.
  if (auto* sink = State().audioSink; sink && playing_) sink->OnVolume(*this, mute_ ? 0.0f : volume_);
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  if (auto* sink = State().audioSink; sink && playing_) sink->OnVolume(*this, mute_ ? 0.0f : volume_);
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  // A paused source still counts as playing, so callers don't take a pause for the clip's end.
  if (loop || paused_) return true;
  return State().realTime - startedAt_ < AudioClips::Length(clip);
}

void AudioSource::Play() {
  if (clip.empty()) return;
  RuntimeState& s = State();
  // Playing again restarts the clip from now and drops any pause.
  playing_ = true;
  paused_ = false;
  startedAt_ = s.realTime;
  if (s.audioSink) s.audioSink->OnPlay(*this, clip, mute_ ? 0.0f : volume_, loop);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  paused_ = false;
  if (auto* sink = State().audioSink) sink->OnStop(*this);
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  pausedAt_ = State().realTime;
  // The sink knows no pause for a single source, so it gets a stop, while playing_ stays true for
  // UnPause.
  if (auto* sink = State().audioSink) sink->OnStop(*this);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  // Shifts the start by the length of the pause: started at 10, paused at 12 and resumed at 15, it
  // becomes 13, so 2 s still count as played.
  startedAt_ += State().realTime - pausedAt_;
  if (auto* sink = State().audioSink) sink->OnPlay(*this, clip, mute_ ? 0.0f : volume_, loop);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
  if (oneShotClip.empty()) return;
  // One-shots never loop and leave the source's own play state alone, so isPlaying doesn't report
  // them.
  if (auto* sink = State().audioSink) sink->OnPlay(*this, oneShotClip, mute_ ? 0.0f : volume_ * volumeScale, false);
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}
void AudioSource::OnDestroy() {
  // After OnDisable has stopped the source this does nothing, since Stop returns early when not
  // playing.
  Stop();
}

bool AudioListener::pause() {
  return State().audioPaused;
}

void AudioListener::SetPause(bool paused) {
  RuntimeState& s = State();
  s.audioPaused = paused;
  if (s.audioSink) s.audioSink->OnGlobalPause(paused);
}

float AudioListener::volume() {
  return State().audioVolume;
}
void AudioListener::SetVolume(float volume) {
  State().audioVolume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
