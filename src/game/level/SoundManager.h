#pragma once
// Music and interface sounds. One manager for the whole run, kept across scene loads so music goes on
// from scene to scene; a manager created by a later scene removes its own node.
//
// Clips are engine clip names; an empty name means "not set" and plays nothing. Each restaurant has its
// background, win and fail music (restorentSounds, indexed by GameManager::CurrentRestorent - 1), the
// map its background music. Volumes come from the preferences "SoundVolume" (default 1) and
// "MusicVolume" (default 0.6); the mute flags come from the settings panel and are not saved.
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class AudioSource;
}

struct RestorentSounds {
  std::string BgSound;
  std::string WinSound;
  std::string FailSound;
};

// The interface sounds. Each defaults to the clip of the same name.
struct EventSounds {
  std::string buttonClick = "buttonClick";
  std::string spiningSound = "spiningSound";
  std::string spiningStopSound = "spiningStopSound";
  std::string popUpSound = "popUpSound";
  std::string itemClickSound = "itemClickSound";
  std::string ItemBuySound = "ItemBuySound";
  std::string coinsAddSound = "coinsAddSound";
  std::string gemsAddSound = "gemsAddSound";
  std::string NoResourcesSound = "NoResourcesSound";
  std::string sparkelsSound = "sparkelsSound";
  std::string starsAddSound = "starsAddSound";
  std::string starsShowScript = "starsShowScript";
  std::string addSupplies = "addSupplies";
  std::string useSupplies = "useSupplies";
  std::string IncreaseXP = "IncreaseXP";
  std::string Happy = "Happy";
  std::string Hello = "Hello";
};

enum class RestorentSoundMode : int { Bg = 0, Win = 1, Fail = 2 };

class SoundManager : public engine::Component, public engine::SingleInstance<SoundManager> {
 public:
  // The live manager. When none is registered yet, the first found in the loaded scenes is registered
  // and kept across scene loads; nullptr when there is none.
  static SoundManager* Instance();

  // Set in the scene.
  std::vector<RestorentSounds> restorentSounds;
  EventSounds eventSounds;
  std::string MapSelectionBgSound;
  // The two sources. Left unset, the manager makes them on child nodes when it is created.
  engine::AudioSource* bgAudioSource = nullptr;
  engine::AudioSource* eventAudioSource = nullptr;
  bool isSoundOff = false;  // interface sounds muted
  bool isMusicOff = false;  // music muted

  // Plays the current restaurant's background music (looping), or its win or fail music (once).
  // Nothing happens when that clip is not set or already plays on the music source.
  void SetRestorentSound(RestorentSoundMode rSM);
  // Plays the map's background music, looping, by the same rule.
  void SetMapSelectionSound();
  // Plays an interface sound. Nothing happens when `clip` is not set or is the sound still playing; a
  // different sound cuts off the one playing.
  void SetEventSound(const std::string& clip, bool loop = false);
  // The same for one of the scene's named event sounds, on the running sound manager if there is one.
  static void PlayEvent(std::string EventSounds::*clip);
  // Mute switches of the settings panel; the stored volumes are kept.
  void SoundOnOff(bool soundOff);
  void MusicOnOff(bool musicOff);
  // Store a volume (settings sliders) and apply it unless muted.
  void SetGameSoundVolume(float vol);
  void SetGameMusicVolume(float vol);

  // What a component with its own sound source (customers, stations, the waiter) sets its volume to:
  // 0 when interface sounds are muted, else "SoundVolume".
  static float EventVolume();

  void Awake() override;
  void OnDestroy() override;

 private:
  void RegisterAndKeep();
  void PlayMusic(const std::string& clip, bool loop);
  void ApplyVolumes();
};
