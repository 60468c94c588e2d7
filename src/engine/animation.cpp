/*
 * Keeps the play state of animations, animators and particles as plain values stamped with game
 * time. Nothing here advances by frame: whether particles still play is worked out when asked.
 */
#include "engine/animation.h"

#include "engine/runtime_state.h"

namespace engine {

void SkeletonAnimation::SetAnimation(int /*track*/, const std::string& name, bool loop) {
  current_ = name;
  loop_ = loop;
  startedAt_ = State().gameTime;
  // Replaying the current name restarts its time and adds another entry, so the history counts
  // plays, not changes.
  history_.push_back(name);
  if (history_.size() > 64) history_.erase(history_.begin());
}

void Animator::Play(const std::string& state) {
  state_ = state;
}
void Animator::SetTrigger(const std::string& name) {
  trigger_ = name;
}
void Animator::SetBool(const std::string& name, bool value) {
  values_[name] = value ? 1 : 0;
}
void Animator::SetInteger(const std::string& name, int value) {
  values_[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
  return GetInteger(name) != 0;
}

int Animator::GetInteger(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0 : it->second;
}

void ParticleSystem::Play() {
  playing_ = true;
  startedAt_ = State().gameTime;
}

void ParticleSystem::Stop() {
  playing_ = false;
}

bool ParticleSystem::isPlaying() const {
  // A burst ends by the clock alone: started at 5 s with a duration of 1, it reads as stopped from
  // 6 s on, though playing_ stays true.
  return playing_ && (loop || State().gameTime - startedAt_ < duration);
}

}  // namespace engine
