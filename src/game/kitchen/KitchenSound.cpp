/*
 * Supplies the kitchen's volume from the sound manager and starts one-shot clips, leaving a clip
 * that is already running to finish.
 */
#include "game/kitchen/KitchenSound.h"

#include "engine/audio.h"
#include "game/level/SoundManager.h"

float KitchenSoundVolume() {
  return SoundManager::EventVolume();
}

void PlayClipOnce(engine::AudioSource* source, const std::string& clip) {
  if (!source || clip.empty()) return;
  if (source->isPlaying() && source->clip == clip) return;
  source->clip = clip;
  source->loop = false;
  source->Play();
}
