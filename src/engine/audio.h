#pragma once
// Audio sources. A clip is a name; its length comes from the clip table (the front end fills it with the
// sounds it makes). Headless, a clip "plays" for its length; windowed, the front end listens through an
// AudioSink and makes the sound.
#include <string>

#include "engine/component.h"

namespace engine {

class AudioSource;

// What the front end implements to turn plays into sound.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void OnPlay(const AudioSource& source, const std::string& clip, float volume, bool loop) = 0;
  virtual void OnStop(const AudioSource& source) = 0;
  virtual void OnVolume(const AudioSource& source, float volume) = 0;
  virtual void OnGlobalPause(bool paused) = 0;
};

class AudioClips {
 public:
  static void SetLength(const std::string& clip, double seconds);
  static double Length(const std::string& clip);  // 1 s for a clip never described
};

class AudioSource : public Component {
 public:
  std::string clip;
  bool loop = false;
  bool playOnAwake = false;

  float volume() const { return volume_; }
  void SetVolume(float v);
  bool mute() const { return mute_; }
  void SetMute(bool m);
  bool isPlaying() const;
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip over whatever the source plays, at a volume scale.
  void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float volume_ = 1;
  bool mute_ = false;
  bool playing_ = false;
  bool paused_ = false;
  double startedAt_ = 0;  // real time the clip started
  double pausedAt_ = 0;
};

class AudioListener {
 public:
  static bool pause();
  static void SetPause(bool paused);
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace engine
