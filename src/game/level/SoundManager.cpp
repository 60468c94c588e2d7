/*
 * Plays sound through two sources, one for music and one for interface sounds, so a click never
 * interrupts the music. Requests for music end in PlayMusic and interface sounds in SetEventSound;
 * both leave a clip alone that is already playing. Mute flags and stored volumes meet in
 * ApplyVolumes, which each setter calls after its change. Awake must have supplied both sources
 * before anything plays.
 */
#include "game/level/SoundManager.h"

#include "engine/audio.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "game/data/GameConstants.h"
#include "game/data/GameManager.h"

namespace {

constexpr float kDefaultSoundVolume = 1.0f;
constexpr float kDefaultMusicVolume = 0.6f;

float StoredSoundVolume() {
  return engine::PlayerPrefs::GetFloat(GameConstants::soundVolume, kDefaultSoundVolume);
}
float StoredMusicVolume() {
  return engine::PlayerPrefs::GetFloat(GameConstants::musicVolume, kDefaultMusicVolume);
}

engine::AudioSource* MakeSource(engine::Node* owner, const char* name) {
  return owner->CreateChild(name)->AddComponent<engine::AudioSource>();
}

}  // namespace

// The search of the scenes runs only while nothing is registered; registering the find lets later
// calls skip it.
SoundManager* SoundManager::Instance() {
  using Single = engine::SingleInstance<SoundManager>;
  if (!Single::HasRegistered())
    if (SoundManager* found = Single::Instance()) found->RegisterAndKeep();
  return Single::Instance();
}

void SoundManager::RegisterAndKeep() {
  Register(this);
  node()->DontDestroyOnLoad();
}

void SoundManager::Awake() {
  if (!ClaimOrDestroy(this)) return;  // music already plays through the first manager
  node()->DontDestroyOnLoad();
  // Both sources must exist before ApplyVolumes, which uses them without a null check.
  if (!bgAudioSource) bgAudioSource = MakeSource(node(), "BgAudioSource");
  if (!eventAudioSource) eventAudioSource = MakeSource(node(), "EventAudioSource");
  eventAudioSource->loop = false;
  ApplyVolumes();
}

void SoundManager::OnDestroy() {
  Unregister(this);
}

// Without a manager there is no mute flag to consult, so the stored volume applies.
float SoundManager::EventVolume() {
  const SoundManager* manager = Instance();
  return manager && manager->isSoundOff ? 0.0f : StoredSoundVolume();
}

// Muting sets the source to 0 and leaves playback running, so music is heard again from where it
// has got to when unmuted.
void SoundManager::ApplyVolumes() {
  bgAudioSource->SetVolume(isMusicOff ? 0.0f : StoredMusicVolume());
  eventAudioSource->SetVolume(isSoundOff ? 0.0f : StoredSoundVolume());
}

void SoundManager::PlayMusic(const std::string& clip, bool loop) {
  if (clip.empty()) return;
  // Asking again for the running clip must not restart it, and its loop setting stays as it was. A
  // clip that has ended does play again.
  if (bgAudioSource->clip == clip && bgAudioSource->isPlaying()) return;
  bgAudioSource->clip = clip;
  bgAudioSource->loop = loop;
  bgAudioSource->Play();
}

void SoundManager::SetRestorentSound(RestorentSoundMode rSM) {
  // CurrentRestorent counts from 1, so restaurant 1 uses entry 0, and a value of 0 gives -1 and is
  // turned away below.
  const int index = GameManager::Instance().CurrentRestorent - 1;
  if (index < 0 || index >= static_cast<int>(restorentSounds.size())) return;  // no music for it
  const RestorentSounds& sounds = restorentSounds[static_cast<size_t>(index)];
  switch (rSM) {
    case RestorentSoundMode::Bg:
      PlayMusic(sounds.BgSound, true);
      break;
    case RestorentSoundMode::Win:
      PlayMusic(sounds.WinSound, false);
      break;
    case RestorentSoundMode::Fail:
      PlayMusic(sounds.FailSound, false);
      break;
  }
}

void SoundManager::SetMapSelectionSound() {
  PlayMusic(MapSelectionBgSound, true);
}

void SoundManager::SetEventSound(const std::string& clip, bool loop) {
  if (clip.empty()) return;
  if (eventAudioSource->isPlaying() && eventAudioSource->clip == clip) return;
  eventAudioSource->clip = clip;
  eventAudioSource->loop = loop;
  eventAudioSource->Play();
}

// Takes a pointer to member, such as &EventSounds::popUpSound, so callers name a sound while the
// clip comes from the manager's own eventSounds.
void SoundManager::PlayEvent(std::string EventSounds::*clip) {
  if (SoundManager* sound = Instance()) sound->SetEventSound(sound->eventSounds.*clip);
}

void SoundManager::SoundOnOff(bool soundOff) {
  isSoundOff = soundOff;
  ApplyVolumes();
}

void SoundManager::MusicOnOff(bool musicOff) {
  isMusicOff = musicOff;
  ApplyVolumes();
}

// The preference is written even while muted; ApplyVolumes then keeps the source at 0 until the
// mute is lifted.
void SoundManager::SetGameSoundVolume(float vol) {
  engine::PlayerPrefs::SetFloat(GameConstants::soundVolume, vol);
  ApplyVolumes();
}

void SoundManager::SetGameMusicVolume(float vol) {
  engine::PlayerPrefs::SetFloat(GameConstants::musicVolume, vol);
  ApplyVolumes();
}
