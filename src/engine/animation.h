#pragma once
// Stand-ins for the skeletal animation player, the animator and particle effects. They record what
// plays; the front end turns the animation name into a visible pose.
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

class SkeletonAnimation : public Component {
 public:
  float timeScale = 1;
  const std::string& AnimationName() const { return current_; }
  bool loop() const { return loop_; }
  // Plays a named animation on a track (track 0 is the body).
  void SetAnimation(int track, const std::string& name, bool loop);
  // Animation names played, oldest first (kept short: the last 64).
  const std::vector<std::string>& history() const { return history_; }
  double startedAt() const { return startedAt_; }  // game time the current animation began

 private:
  std::string current_;
  bool loop_ = false;
  double startedAt_ = 0;
  std::vector<std::string> history_;
};

class Animator : public Component {
 public:
  float speed = 1;
  void Play(const std::string& state);
  void SetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);
  bool GetBool(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  const std::string& currentState() const { return state_; }
  const std::string& lastTrigger() const { return trigger_; }

 private:
  std::string state_;
  std::string trigger_;
  std::map<std::string, int> values_;
};

class ParticleSystem : public Component {
 public:
  double duration = 1;
  bool loop = false;
  void Play();
  void Stop();
  bool isPlaying() const;

 private:
  bool playing_ = false;
  double startedAt_ = 0;
};

}  // namespace engine
