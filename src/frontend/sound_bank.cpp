/*
 * Computes the game's sounds from their names: a clip name becomes a recipe of sound, seed and
 * length, and the recipe becomes samples. The recipe depends on the name alone and the samples on
 * the recipe alone, so a name gives the same clip whenever it is asked for. One worker thread
 * makes the standard clips ahead of time and hands them over through futures. A request takes a
 * finished clip, returns the future of one still in work, or makes a missing one itself. The mutex
 * guards the maps of finished and pending clips, which use the same keys.
 */
#include "frontend/sound_bank.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>

#include "engine/audio.h"
#include "engine/log.h"

namespace frontend {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Keeps the length, byte for byte, which Has relies on to use one index in both spellings. The
// cast matters because tolower is undefined for negative char values.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Whether `name` holds `word` (case ignored); a word written "^win" must begin a word of the name: at
// its start, after "_", " " or a digit, or as a capital after a small letter ("levelWin", not "ThrowIn").
bool Has(std::string_view name, std::initializer_list<std::string_view> words) {
  const std::string lower = Lower(name);
  for (auto w : words) {
    const bool wordStart = w.starts_with('^');
    if (wordStart) w.remove_prefix(1);
    // A rejected hit doesn't end the search. In "cabin_bin" the word "^bin" is found first after
    // the "a" and refused, then after the "_" and accepted.
    for (size_t at = lower.find(w); at != std::string::npos; at = lower.find(w, at + 1)) {
      if (!wordStart || at == 0) return true;
      // There is a character before the hit here, since a hit at index 0 has already returned.
      const char before = name[at - 1];
      if (before == '_' || before == ' ' || std::isdigit(static_cast<unsigned char>(before))) return true;
      if (std::isupper(static_cast<unsigned char>(name[at])) && std::islower(static_cast<unsigned char>(before)))
        return true;
    }
  }
  return false;
}

// The restaurant number at the end of "music_restaurant_3", or 0.
unsigned TrailingNumber(std::string_view name) {
  // Counts digits back from the end, then parses just those: "music_restaurant_12" has two and
  // gives 12. A number too large for unsigned leaves n at 0, the same as no number.
  size_t digits = 0;
  while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[name.size() - 1 - digits]))) ++digits;
  unsigned n = 0;
  if (digits > 0) std::from_chars(name.data() + name.size() - digits, name.data() + name.size(), n);
  return n;
}

// The product wraps, which is well defined for unsigned. The cast keeps bytes above 127 from being
// sign-extended, so the seed doesn't depend on whether char is signed.
unsigned HashName(std::string_view s) {
  unsigned h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// Tempo of a restaurant's music: each restaurant has its own.
double MusicBpm(unsigned seed, bool map) {
  // Seed 1 gives 104 + 7 = 111 beats a minute and seed 2 gives 118; the remainder keeps the tempo
  // between 104 and 131.
  return map ? 92.0 : 104.0 + static_cast<double>((seed * 7) % 28);
}
constexpr int kMusicBeats = 32;  // eight bars of four

// The seed matters for restaurant music alone, whose length follows its tempo. These lengths also
// bound the synthesis: notes running past them are cut off, so a longer effect needs a longer
// entry here.
double LengthOf(Sound sound, unsigned seed) {
  switch (sound) {
    case Sound::Click:
      return 0.06;
    case Sound::Pop:
      return 0.18;
    case Sound::ItemClick:
      return 0.1;
    case Sound::Buy:
      return 0.45;
    case Sound::Coins:
      return 0.32;
    case Sound::Gems:
      return 0.6;
    case Sound::NoResources:
      return 0.4;
    case Sound::Sparkles:
      return 0.7;
    case Sound::Stars:
      return 0.55;
    case Sound::StarsShow:
      return 0.7;
    case Sound::AddSupplies:
      return 0.35;
    case Sound::UseSupplies:
      return 0.3;
    case Sound::Xp:
      return 0.45;
    case Sound::Happy:
      return 0.4;
    case Sound::Hello:
      return 0.35;
    case Sound::DoorBell:
      return 0.7;
    case Sound::Angry:
    case Sound::Sad:
      return 0.5;
    case Sound::Cooking:
    case Sound::Burning:
      return 2.0;
    case Sound::Pouring:
      return 1.2;
    case Sound::Pick:
      return 0.08;
    case Sound::Put:
      return 0.1;
    case Sound::Bin:
      return 0.3;
    case Sound::Serve:
      return 0.4;
    case Sound::Tick:
      return 0.03;
    case Sound::Spin:
      return 1.0;
    case Sound::SpinStop:
      return 0.9;
    case Sound::Win:
      return 2.4;
    case Sound::Fail:
      return 2.0;
    case Sound::Music:
      // Exactly 32 beats, so the bars fill the clip: at 111 beats a minute that is 1920 / 111,
      // about 17.3 seconds.
      return kMusicBeats * 60.0 / MusicBpm(seed, false);
    case Sound::MapMusic:
      return kMusicBeats * 60.0 / MusicBpm(seed, true);
    case Sound::Burned:
      return 0.45;
    case Sound::Done:
      return 0.5;
    case Sound::Blip:
      return 0.12;
  }
  return 0.12;
}

// Exact names first: the sound manager's event clips and the kitchen's own.
struct Named {
  std::string_view name;
  Sound sound;
};
// The match is exact, including case, and beats the keywords: "itemClickSound" would otherwise
// become a plain Click through "click". The table also supplies the standard names, so a new entry
// is made ahead of time as well.
constexpr std::array kNamed = {
    Named{"buttonClick", Sound::Click},
    Named{"spiningSound", Sound::Spin},
    Named{"spiningStopSound", Sound::SpinStop},
    Named{"popUpSound", Sound::Pop},
    Named{"itemClickSound", Sound::ItemClick},
    Named{"ItemBuySound", Sound::Buy},
    Named{"coinsAddSound", Sound::Coins},
    Named{"gemsAddSound", Sound::Gems},
    Named{"NoResourcesSound", Sound::NoResources},
    Named{"sparkelsSound", Sound::Sparkles},
    Named{"starsAddSound", Sound::Stars},
    Named{"starsShowScript", Sound::StarsShow},
    Named{"addSupplies", Sound::AddSupplies},
    Named{"useSupplies", Sound::UseSupplies},
    Named{"IncreaseXP", Sound::Xp},
    Named{"Happy", Sound::Happy},
    Named{"Hello", Sound::Hello},
    Named{"newcustmer", Sound::DoorBell},
    Named{"cooking", Sound::Cooking},
    Named{"burning", Sound::Burning},
    Named{"pouring", Sound::Pouring},
    Named{"pick", Sound::Pick},
    Named{"put", Sound::Put},
    Named{"bin", Sound::Bin},
    Named{"serve", Sound::Serve},
    Named{"orderpopup", Sound::Pop},
    Named{"angry", Sound::Angry},
    Named{"sad", Sound::Sad},
    Named{"tick", Sound::Tick},
    Named{"music_map", Sound::MapMusic},
};

// Word matches, tried in order: more specific words before the general ones.
struct Keyword {
  std::initializer_list<std::string_view> words;
  Sound sound;
};

// The first row that matches wins, so moving rows changes results: "burnComplete" must meet
// "burncomplete" before "complete", or it would become Done, and "spinStop" must come before
// "spin". `found` is written on both outcomes and tells a miss from a real match.
Sound ByKeywords(std::string_view name, bool& found) {
  // An initializer_list just points at its words. Static storage makes the arrays behind the lists
  // last as long as the table.
  static const Keyword kKeywords[] = {
      {{"spinstop", "spin_stop", "spiningstop"}, Sound::SpinStop},
      {{"burncomplete", "burnt", "burned"}, Sound::Burned},
      {{"complete", "ready", "done"}, Sound::Done},
      {{"^win"}, Sound::Win},
      {{"fail", "^lose"}, Sound::Fail},
      {{"mapbg", "map_bg", "mapmusic", "map_music", "mapselection"}, Sound::MapMusic},
      {{"music", "^bg"}, Sound::Music},
      {{"click"}, Sound::Click},
      {{"pop"}, Sound::Pop},
      {{"coin"}, Sound::Coins},
      {{"gem", "jem", "diamond"}, Sound::Gems},
      {{"sparkle", "sparkel"}, Sound::Sparkles},
      {{"star"}, Sound::Stars},
      {{"spin"}, Sound::Spin},
      {{"tick"}, Sound::Tick},
      {{"burn"}, Sound::Burning},
      {{"cook", "fry", "sizzl", "grill"}, Sound::Cooking},
      {{"pour", "juice", "drink", "working", "machine"}, Sound::Pouring},
      {{"buy", "purchase"}, Sound::Buy},
      {{"dustbin", "^bin", "trash", "throw"}, Sound::Bin},
      {{"proccesing", "processing"}, Sound::Put},
      {{"serve", "deliver", "delever"}, Sound::Serve},
      {{"pick"}, Sound::Pick},
      {{"^put", "place"}, Sound::Put},
      {{"hello", "greet"}, Sound::Hello},
      {{"happy"}, Sound::Happy},
      {{"angry"}, Sound::Angry},
      {{"^sad"}, Sound::Sad},
      {{"^xp"}, Sound::Xp},
      {{"supplies"}, Sound::AddSupplies},
  };
  for (const auto& k : kKeywords) {
    if (Has(name, k.words)) {
      found = true;
      return k.sound;
    }
  }
  found = false;
  return Sound::Blip;
}

// --- Synthesis --------------------------------------------------------------------------------------

enum class Wave { Sine, Triangle, Square, Noise };

// sin(2 pi phase) for phase in [0, 1): a polynomial, several times cheaper than std::sin and
// accurate to 1e-4, which the ear cannot tell from the real thing.
double Sine(double phase) {
  // The callers wrap the phase first, since the folding below covers a single turn. Phase 0.4
  // folds to 0.5 - 0.4 = 0.1, which has the same sine, about 0.588.
  double x = phase < 0.5 ? phase : phase - 1.0;  // -0.5 .. 0.5 of a turn
  if (x > 0.25)
    x = 0.5 - x;  // fold onto -0.25 .. 0.25
  else if (x < -0.25)
    x = -0.5 - x;
  const double r = x * kTwoPi, r2 = r * r;
  // The Taylor series up to the seventh power, nested to save multiplications. It is good just
  // near zero, hence the fold to a quarter turn either way.
  return r * (1 - r2 / 6 * (1 - r2 / 20 * (1 - r2 / 42)));
}

// Note 69 is 440 Hz and 12 more double it, so 81 is 880 Hz. Fractions are allowed; the fail jingle
// uses them to sag.
double Midi(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// A major chord rising from C6, one note every `step` seconds: play(start, frequency) sounds each note.
template <class PlayNote>
void RisingChord(double step, PlayNote play) {
  constexpr std::array kChord{0, 4, 7, 12};
  for (size_t i = 0; i < kChord.size(); ++i) play(static_cast<double>(i) * step, Midi(84 + kChord[i]));
}

// A mixing buffer of fixed length: tones and noise are added on top of each other and scaled once,
// in Finish. The noise generator is shared, so the order of the noisy calls is part of the sound.
class Synth {
 public:
  explicit Synth(double seconds, unsigned seed)
      : out_(static_cast<size_t>(std::lround(seconds * kSampleRate)), 0.0f), noise_(seed * 2654435761u + 1) {}

  // A tone from `start` for `length` seconds gliding from f0 to f1, with a short attack and a decay
  // (`decay` seconds to fall to about a third; 0 holds the level and fades at the end).
  void Tone(double start, double length, double f0, double f1, Wave wave, double volume, double decay = 0,
            double vibrato = 0) {
    const size_t first = static_cast<size_t>(std::max(0.0, start) * kSampleRate);
    // The samples are counted from `length`, but the loop also stops at the end of the buffer, so
    // a tone that is too long is cut and doesn't grow the clip.
    const size_t count = static_cast<size_t>(length * kSampleRate);
    double phase = 0, env = 1;
    // Multiplying by this factor once per sample brings the level to 1/e, about 0.37, after
    // `decay` seconds, without an exp call for each sample.
    const double fall = decay > 0 ? std::exp(-1.0 / (decay * kSampleRate)) : 1.0;  // the decay, per sample
    for (size_t i = 0; i < count && first + i < out_.size(); ++i, env *= fall) {
      const double t = static_cast<double>(i) / kSampleRate;
      // Vibrato swings six times a second, with a depth given as a share of f0: 0.004 on a 440 Hz
      // tone moves it by 1.76 Hz either way.
      const double f = f0 + (f1 - f0) * (t / length) + (vibrato > 0 ? vibrato * Sine(std::fmod(6 * t, 1.0)) * f0 : 0.0);
      // The phase is summed step by step, not computed as frequency times time, so a glide or
      // vibrato bends the pitch without jumps in the wave. The wrap keeps it in the range Sine
      // expects.
      phase += f / kSampleRate;
      phase -= std::floor(phase);
      double s = 0;
      switch (wave) {
        case Wave::Sine:
          s = Sine(phase);
          break;
        case Wave::Triangle:
          s = 4 * std::abs(phase - 0.5) - 1;
          break;
        case Wave::Square:
          s = phase < 0.5 ? 0.6 : -0.6;
          break;
        case Wave::Noise:
          s = Noise();
          break;
      }
      // A 4 ms rise and a 10 ms fall bring both ends of the tone to zero, since a sudden step in
      // level would be heard as a click.
      const double attack = std::min(1.0, t / 0.004);
      const double release = std::min(1.0, (length - t) / 0.01);
      out_[first + i] += static_cast<float>(s * volume * attack * release * env);
    }
  }

  // Noise through a one-pole low-pass (`smooth` near 1 is darker), with an optional amplitude wobble.
  void Hiss(double start, double length, double volume, double smooth, double wobbleHz = 0, double decay = 0) {
    // `start` must not be negative; Tone clamps it, but here it is converted as it is.
    const size_t first = static_cast<size_t>(start * kSampleRate);
    const size_t count = static_cast<size_t>(length * kSampleRate);
    double low = 0, env = 1;
    const double fall = decay > 0 ? std::exp(-1.0 / (decay * kSampleRate)) : 1.0;
    for (size_t i = 0; i < count && first + i < out_.size(); ++i, env *= fall) {
      const double t = static_cast<double>(i) / kSampleRate;
      // With `smooth` at 0 the noise passes unchanged; at 0.92 each new value counts for 8%, which
      // leaves mostly low rumble.
      low = smooth * low + (1 - smooth) * Noise();
      // Swings the level between 0.2 and 1, so the hiss pulses without falling silent.
      const double wobble = wobbleHz > 0 ? 0.6 + 0.4 * Sine(std::fmod(wobbleHz * t, 1.0)) : 1.0;
      // Both 5 ms fades overlap in very short bursts: one of 6 ms peaks at 0.003 / 0.005 = 0.6 of
      // its volume.
      const double edge = std::min({1.0, t / 0.005, (length - t) / 0.005});
      out_[first + i] += static_cast<float>(low * volume * wobble * env * edge);
    }
  }

  // From 0 up to but not including 1. It draws from the generator that feeds the hiss, so an added
  // call shifts the random values after it.
  double Random() { return (Noise() + 1) / 2; }

  // Scales the loudest sample to `peak` of full scale, so the volumes given to Tone and Hiss
  // matter just relative to each other. If the mix tops out at 1.5 and the peak is 0.6, the
  // samples are multiplied by 0.4 and by full scale. A silent buffer gets gain 0, which avoids
  // dividing by zero.
  Clip Finish(float peak) {
    float top = 0;
    for (float s : out_) top = std::max(top, std::abs(s));
    const float gain = top > 0 ? peak / top * Clip::kFullScale : 0.0f;
    Clip clip;
    clip.samples.reserve(out_.size());
    for (float s : out_) clip.samples.push_back(static_cast<int16_t>(std::lround(s * gain)));
    return clip;
  }

 private:
  double Noise() {
    noise_ = noise_ * 1664525u + 1013904223u;
    // Drops the low eight bits, the least random ones in a generator of this kind, and maps the
    // other 24 to -1 up to just below 1.
    return static_cast<double>(noise_ >> 8) / 8388608.0 - 1.0;
  }
  std::vector<float> out_;
  unsigned noise_;
};

// Notes end inside their own bar: the pad lasts 3.92 of 4 beats, the last arpeggio note ends at
// 3.95 and the last tune note at 3.9. So the end of the clip cuts nothing off.
void MakeMusic(Synth& s, unsigned seed, bool map, double seconds) {
  const double beat = seconds / kMusicBeats;
  // The key lies between notes 50 and 61. Since 5 and 12 share no factor, twelve restaurants in a
  // row get twelve different keys: 1 gives 55, 2 gives 60, 3 gives 53.
  const int root = map ? 55 : 50 + static_cast<int>(seed * 5 % 12);  // key of the restaurant
  // Chord progressions by scale degree (semitones above the root) with their third.
  const int progressions[3][4] = {{0, 7, 9, 5}, {0, 5, 7, 5}, {0, 9, 5, 7}};
  const auto& chords = progressions[map ? 1 : seed % 3];
  const int pentatonic[5] = {0, 2, 4, 7, 9};
  // The tune has its own generator, so the noise drawn by the drums can't change the melody.
  unsigned melody = seed * 2246822519u + 3266489917u;
  for (int bar = 0; bar < 8; ++bar) {
    const int degree = chords[bar % 4];
    // The chord on the sixth degree, 9 semitones up, is minor in a major key and takes a third of
    // 3 semitones; the other roots used here, 0, 5 and 7, take 4.
    const bool minor = degree == 9;
    const int third = minor ? 3 : 4;
    const double barStart = bar * 4 * beat;
    // Pad and bass.
    for (int note : {0, third, 7})
      s.Tone(barStart, 4 * beat * 0.98, Midi(root + degree + note), Midi(root + degree + note), Wave::Sine, 0.05);
    // Bass notes fall on beats one and three in a restaurant, and just on beat one on the map.
    for (int b = 0; b < 4; b += map ? 4 : 2)
      s.Tone(barStart + b * beat, beat * 1.8, Midi(root + degree - 12), Midi(root + degree - 12), Wave::Triangle, 0.22,
             beat);
    // Arpeggio in eighths.
    const int arp[4] = {0, third, 7, 12};
    for (int e = 0; e < 8; ++e) {
      const double f = Midi(root + degree + 12 + arp[e % 4]);
      s.Tone(barStart + e * beat / 2, beat * 0.45, f, f, map ? Wave::Sine : Wave::Square, map ? 0.06 : 0.035,
             beat * 0.3);
    }
    // A tune from the key's pentatonic scale, different for every restaurant.
    for (int q = 0; q < 4; ++q) {
      melody = melody * 1103515245u + 12345u;
      // Two bits decide, so about one beat in four is silent. The generator has already moved on,
      // so a rest doesn't repeat the previous draw.
      if ((melody >> 16) % 4 == 0) continue;  // a rest
      // One of five scale notes, raised by an octave half the time, so the step runs from 0 to 21
      // semitones and stays in key over the chords.
      const int step = pentatonic[(melody >> 20) % 5] + 12 * static_cast<int>((melody >> 24) % 2);
      const double f = Midi(root + 12 + step);
      s.Tone(barStart + q * beat, beat * 0.9, f, f, Wave::Triangle, 0.12, beat * 0.6, 0.004);
    }
    // Drums: kick on one and three, hats on eighths, a soft snare on two and four.
    if (!map) {
      for (int b : {0, 2}) s.Tone(barStart + b * beat, 0.12, 110, 50, Wave::Sine, 0.35, 0.05);
      for (int b : {1, 3}) s.Hiss(barStart + b * beat, 0.1, 0.12, 0.3, 0, 0.04);
      for (int e = 0; e < 8; ++e) s.Hiss(barStart + e * beat / 2, 0.03, 0.05, 0.0, 0, 0.01);
    }
  }
}

// The timing is tied to LengthOf. The winning chord starts at 0.7 and ends at 2.3 of 2.4 seconds;
// the last low note of the losing one runs from 1.2 to 2.0, the full length. Slower notes need
// longer entries there.
void MakeJingle(Synth& s, unsigned seed, bool win) {
  const int root = 60 + static_cast<int>(seed * 5 % 12);
  if (win) {
    const int notes[] = {0, 4, 7, 12, 16};
    for (int i = 0; i < 5; ++i)
      s.Tone(i * 0.13, 0.3, Midi(root + notes[i]), Midi(root + notes[i]), Wave::Square, 0.18, 0.2);
    for (int n : {0, 4, 7, 12}) s.Tone(0.7, 1.6, Midi(root + n), Midi(root + n), Wave::Triangle, 0.2, 0.7, 0.003);
  } else {
    const int notes[] = {7, 6, 5, 3};
    for (int i = 0; i < 4; ++i)
      s.Tone(i * 0.3, 0.35, Midi(root + notes[i]), Midi(root + notes[i] - 0.3), Wave::Triangle, 0.25, 0.3);
    s.Tone(1.2, 0.8, Midi(root - 12), Midi(root - 13), Wave::Square, 0.15, 0.4);
  }
}

}  // namespace

// Tries the exact table, then the keywords, and falls back to an unknown Blip.
// "music_restaurant_3" isn't in the table, matches "music" and ends with seed 3; without a final
// number above zero the seed stays the hash of the name.
ClipRecipe RecipeFor(std::string_view clipName) {
  ClipRecipe recipe;
  recipe.seed = HashName(clipName);
  bool found = false;
  for (const auto& n : kNamed) {
    if (n.name == clipName) {
      recipe.sound = n.sound;
      found = true;
      break;
    }
  }
  if (!found) recipe.sound = ByKeywords(clipName, found);
  // Restaurant music and jingles take the restaurant's number as their seed, so each has its own tune.
  if (found && (recipe.sound == Sound::Music || recipe.sound == Sound::Win || recipe.sound == Sound::Fail))
    if (const unsigned n = TrailingNumber(clipName); n > 0) recipe.seed = n;
  // One fixed seed for the map music, so its different names lead to the same key and the same
  // clip.
  if (recipe.sound == Sound::MapMusic) recipe.seed = 0;
  recipe.known = found;
  // Rounded to whole samples, so the announced length and the number of samples Synth allocates
  // agree.
  recipe.seconds = static_cast<double>(std::lround(LengthOf(recipe.sound, recipe.seed) * kSampleRate)) / kSampleRate;
  return recipe;
}

// Uses nothing but the recipe, so it can run on the worker and on a caller's thread without a lock
// of its own.
Clip Synthesize(const ClipRecipe& recipe) {
  Synth s(recipe.seconds, recipe.seed);
  const double len = recipe.seconds;
  switch (recipe.sound) {
    case Sound::Click:
      s.Hiss(0, 0.006, 0.5, 0.2);
      s.Tone(0, len, 1800, 1100, Wave::Sine, 0.6, 0.015);
      return s.Finish(0.6f);
    case Sound::Pop:
      s.Tone(0, len, 320, 980, Wave::Sine, 0.7, 0.08);
      s.Tone(0, len, 640, 1960, Wave::Sine, 0.15, 0.05);
      return s.Finish(0.6f);
    case Sound::ItemClick:
      s.Tone(0, len, 660, 600, Wave::Triangle, 0.6, 0.03);
      return s.Finish(0.5f);
    case Sound::Buy:
      s.Hiss(0, 0.04, 0.5, 0.1, 0, 0.01);
      s.Tone(0.03, 0.12, Midi(88), Midi(88), Wave::Square, 0.3, 0.06);
      s.Tone(0.09, len - 0.09, Midi(91), Midi(91), Wave::Square, 0.3, 0.12);
      return s.Finish(0.55f);
    case Sound::Coins:
      s.Tone(0, 0.08, Midi(83), Midi(83), Wave::Square, 0.3, 0.04);
      s.Tone(0.07, len - 0.07, Midi(88), Midi(88), Wave::Square, 0.3, 0.09);
      return s.Finish(0.5f);
    case Sound::Gems:
      RisingChord(0.08, [&](double start, double f) {
        s.Tone(start, len - start, f, f, Wave::Sine, 0.35, 0.15, 0.002);
        // An overtone slightly above the octave, at 2.01 instead of 2, so it drifts against the
        // main note and glitters.
        s.Tone(start, len - start, f * 2.01, f * 2.01, Wave::Sine, 0.08, 0.08);
      });
      return s.Finish(0.55f);
    case Sound::NoResources:
      s.Tone(0, 0.16, 220, 180, Wave::Square, 0.3, 0.1);
      s.Tone(0.2, 0.2, 200, 140, Wave::Square, 0.3, 0.1);
      return s.Finish(0.5f);
    case Sound::Sparkles:
      for (int i = 0; i < 12; ++i) {
        const double f = 2000 + 2000 * s.Random();
        // Starts lie between 0 and 0.58 seconds, so a sparkle of 0.12 fits whole into the
        // 0.7-second clip.
        s.Tone(s.Random() * (len - 0.12), 0.12, f, f, Wave::Sine, 0.25, 0.03);
      }
      return s.Finish(0.45f);
    case Sound::Stars:
      RisingChord(0.09, [&](double start, double f) { s.Tone(start, len - start, f, f, Wave::Triangle, 0.35, 0.12); });
      return s.Finish(0.55f);
    case Sound::StarsShow:
      s.Tone(0, len, Midi(91), Midi(91), Wave::Sine, 0.4, 0.3, 0.01);
      return s.Finish(0.5f);
    case Sound::AddSupplies:
      s.Tone(0, 0.12, 110, 60, Wave::Sine, 0.6, 0.05);
      s.Tone(0.08, len - 0.08, 440, 880, Wave::Triangle, 0.3, 0.12);
      return s.Finish(0.55f);
    case Sound::UseSupplies:
      s.Tone(0, len, 880, 440, Wave::Triangle, 0.4, 0.12);
      return s.Finish(0.5f);
    case Sound::Xp:
      s.Tone(0, len, 400, 1600, Wave::Sine, 0.45, 0.25, 0.01);
      return s.Finish(0.5f);
    case Sound::Happy:
      s.Tone(0, 0.14, Midi(79), Midi(79), Wave::Triangle, 0.4, 0.08);
      s.Tone(0.13, len - 0.13, Midi(84), Midi(84), Wave::Triangle, 0.4, 0.12);
      return s.Finish(0.5f);
    case Sound::Hello:
      s.Tone(0, 0.13, Midi(76), Midi(76), Wave::Triangle, 0.4, 0.08);
      s.Tone(0.12, len - 0.12, Midi(81), Midi(81), Wave::Triangle, 0.4, 0.1);
      return s.Finish(0.5f);
    case Sound::DoorBell:  // a customer comes in: the shop door's bell, ding-dong
      s.Tone(0, 0.4, Midi(88), Midi(88), Wave::Sine, 0.45, 0.35, 0.005);
      s.Tone(0.22, len - 0.22, Midi(84), Midi(84), Wave::Sine, 0.45, 0.4, 0.005);
      return s.Finish(0.45f);
    case Sound::Angry:
      s.Tone(0, len, 180, 150, Wave::Square, 0.25, 0.3);
      // The second tone runs 11 Hz above the first at the start and 10 Hz at the end; the two beat
      // against each other, which makes the growl rough.
      s.Tone(0, len, 191, 160, Wave::Square, 0.25, 0.3);
      return s.Finish(0.45f);
    case Sound::Sad:
      s.Tone(0, len, 440, 330, Wave::Triangle, 0.4, 0.3);
      return s.Finish(0.45f);
    case Sound::Cooking:
      s.Hiss(0, len, 0.5, 0.05, 0, 0);
      for (int i = 0; i < 40; ++i) s.Hiss(s.Random() * (len - 0.02), 0.02, 0.6, 0.0, 0, 0.004);
      return s.Finish(0.35f);
    case Sound::Burning:
      // Darker than the cooking hiss, 0.92 against 0.05, and slowly pulsing; the short bursts on
      // top are the crackle.
      s.Hiss(0, len, 0.6, 0.92, 1.3, 0);
      for (int i = 0; i < 25; ++i) s.Hiss(s.Random() * (len - 0.03), 0.03, 0.8, 0.5, 0, 0.006);
      return s.Finish(0.4f);
    case Sound::Pouring:
      s.Hiss(0, len, 0.3, 0.7, 9, 0);
      for (int i = 0; i < 18; ++i) {
        // Pitches lie between 300 and about 1083 Hz, and each drop glides up by 40%, like a
        // bubble.
        const double f = 300 + 500 * s.Random() + 300 * (i / 18.0);
        s.Tone(s.Random() * (len - 0.05), 0.05, f, f * 1.4, Wave::Sine, 0.25, 0.015);
      }
      return s.Finish(0.4f);
    case Sound::Pick:
      s.Tone(0, len, 500, 900, Wave::Sine, 0.5, 0.04);
      return s.Finish(0.45f);
    case Sound::Put:
      s.Tone(0, len, 700, 400, Wave::Sine, 0.5, 0.05);
      return s.Finish(0.45f);
    case Sound::Bin:
      s.Hiss(0, 0.15, 0.6, 0.85, 0, 0.05);
      s.Tone(0, len, 90, 60, Wave::Sine, 0.6, 0.1);
      return s.Finish(0.55f);
    case Sound::Serve:
      s.Tone(0, len, Midi(93), Midi(93), Wave::Sine, 0.4, 0.15);
      s.Tone(0, len, Midi(100), Midi(100), Wave::Sine, 0.2, 0.1);
      return s.Finish(0.5f);
    case Sound::Tick:
      s.Hiss(0, 0.008, 0.6, 0.1);
      s.Tone(0, len, 3000, 2500, Wave::Sine, 0.4, 0.006);
      return s.Finish(0.45f);
    case Sound::Spin:
      for (int i = 0; i < 8; ++i) {
        // Eight copies of the Tick sound, 0.125 seconds apart; a change to Tick has to be repeated
        // here to keep them alike.
        s.Hiss(i * len / 8, 0.008, 0.6, 0.1);
        s.Tone(i * len / 8, 0.03, 3000, 2500, Wave::Sine, 0.4, 0.006);
      }
      return s.Finish(0.45f);
    case Sound::SpinStop:
      for (int n : {84, 88, 91}) s.Tone(0, len, Midi(n), Midi(n), Wave::Sine, 0.3, 0.3);
      return s.Finish(0.5f);
    case Sound::Win:
      MakeJingle(s, recipe.seed, true);
      return s.Finish(0.55f);
    case Sound::Fail:
      MakeJingle(s, recipe.seed, false);
      return s.Finish(0.5f);
    case Sound::Music:
      MakeMusic(s, recipe.seed, false, len);
      return s.Finish(0.42f);
    case Sound::MapMusic:
      MakeMusic(s, recipe.seed, true, len);
      return s.Finish(0.4f);
    case Sound::Burned:  // a puff of smoke and a low sag
      s.Hiss(0, len, 0.6, 0.8, 0, 0.12);
      s.Tone(0, len, 300, 120, Wave::Triangle, 0.3, 0.15);
      return s.Finish(0.5f);
    case Sound::Done:  // a kitchen timer's ding
      s.Tone(0, len, Midi(88), Midi(88), Wave::Sine, 0.5, 0.18);
      // A partial at 2.76 times the note fits no harmonic series, which makes the ding sound like
      // struck metal. It fades three times faster than the note itself.
      s.Tone(0, len, Midi(88) * 2.76, Midi(88) * 2.76, Wave::Sine, 0.12, 0.06);
      return s.Finish(0.5f);
    case Sound::Blip:
      s.Tone(0, len, 880, 880, Wave::Sine, 0.3, 0.04);
      return s.Finish(0.25f);
  }
  return s.Finish(0.3f);
}

std::vector<std::string> SoundBank::StandardNames(int restaurants) {
  std::vector<std::string> names;
  // The max matters for a negative count, which would turn into a huge size_t; such a count just
  // yields the table's names.
  names.reserve(kNamed.size() + 3 * static_cast<size_t>(std::max(0, restaurants)));
  for (const auto& n : kNamed) names.emplace_back(n.name);
  for (int r = 1; r <= restaurants; ++r)
    for (const char* kind : {"music_restaurant_", "win_restaurant_", "fail_restaurant_"})
      names.push_back(kind + std::to_string(r));
  return names;
}

void SoundBank::RegisterClipLengths(int restaurants) {
  // Lengths come from the recipes, so they are known before a single sample is made.
  for (const auto& name : StandardNames(restaurants)) engine::AudioClips::SetLength(name, RecipeFor(name).seconds);
}

// Destroying a thread that is still joinable ends the program, so this waits until the worker has
// finished its whole list.
SoundBank::~SoundBank() {
  if (worker_.joinable()) worker_.join();
}

// Clips are kept by what they sound like, so every name of one sound ("MapBg", "music_map") shares it.
std::string SoundBank::KeyOf(const ClipRecipe& recipe) {
  // The seed is part of the key, which keeps the tunes of restaurants 1 and 2 apart.
  return std::to_string(static_cast<int>(recipe.sound)) + ":" + std::to_string(recipe.seed);
}

void SoundBank::MakeStandardClips() {
  // The thread stays joinable after its work is done, so a second call returns here; assigning
  // over a joinable thread would end the program.
  if (worker_.joinable()) return;  // made already
  std::vector<std::pair<ClipRecipe, std::promise<std::shared_ptr<const Clip>>>> jobs;
  {
    std::lock_guard lock(mutex_);
    for (const auto& name : StandardNames(0)) {  // the restaurants' own clips come when played
      const ClipRecipe recipe = RecipeFor(name);
      const std::string key = KeyOf(recipe);
      if (clips_.contains(key) || pending_.contains(key)) continue;
      jobs.emplace_back(recipe, std::promise<std::shared_ptr<const Clip>>());
      // Entered before the worker starts, so a request that comes early finds the future instead
      // of making the clip twice. The shared form lets several requests hold the same result.
      pending_.emplace(key, jobs.back().second.get_future().share());
    }
  }
  // The short sounds first (a tap may want one at once), then the music.
  std::stable_partition(jobs.begin(), jobs.end(), [](const auto& job) { return job.first.seconds < 1.5; });
  // The thread owns the promises and touches no member of the bank, so it needs no lock, and
  // requests aren't held up while it computes.
  worker_ = std::thread([jobs = std::move(jobs)]() mutable {
    for (auto& [recipe, promise] : jobs) promise.set_value(std::make_shared<const Clip>(Synthesize(recipe)));
  });
}

SoundBank::Made SoundBank::Request(const std::string& name) {
  const ClipRecipe recipe = RecipeFor(name);
  const std::string key = KeyOf(recipe);
  // Set before the clip exists, so the length is known even while the samples are still in work.
  engine::AudioClips::SetLength(name, recipe.seconds);
  std::lock_guard lock(mutex_);
  if (auto it = pending_.find(key); it != pending_.end()) {
    // A wait of zero seconds just asks whether the clip is ready. If not, the caller gets the
    // future and the lock is released at once.
    if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return it->second;
    // The finished clip is copied to the map before its pending entry is erased, because `it`
    // still refers to that entry.
    clips_.emplace(key, it->second.get());
    pending_.erase(it);
  }
  // Indexing adds an empty pointer for a new key, and the reference fills it in place. This is
  // done under the lock, so two requests can't make the same clip, though others wait meanwhile.
  std::shared_ptr<const Clip>& clip = clips_[key];
  if (!clip) {
    // Reached when the key has no clip yet, so an unknown name is logged the first time and not at
    // each play.
    if (!recipe.known) engine::Debug::LogWarning("Sound '" + name + "' is not one the game makes; playing a soft blip");
    clip = std::make_shared<const Clip>(Synthesize(recipe));
  }
  // Wraps the finished clip in a future that is already ready, so the caller handles both outcomes
  // the same way.
  std::promise<std::shared_ptr<const Clip>> made;
  made.set_value(clip);
  return made.get_future().share();
}

}  // namespace frontend
