#pragma once
// Sound helpers shared by the stations, food sources and the waiter.
#include <string>

namespace engine {
class AudioSource;
}

// Volume of the kitchen's own sound sources: 0 while interface sounds are muted, else the preference
// "SoundVolume" (default 1).
float KitchenSoundVolume();

// Plays `clip` once (no loop) on `source`; nothing when there is no source or clip, or when that clip
// is already playing there.
void PlayClipOnce(engine::AudioSource* source, const std::string& clip);
