#pragma once
// The game's sounds, synthesised at start-up: no sound files ship with the game. Game code names clips
// with plain strings on engine::AudioSource::clip; these are the names understood.
//
// Interface sounds (the sound manager's event clips, by their field names): "buttonClick",
// "spiningSound" (the wheel's ticking, loopable), "spiningStopSound", "popUpSound", "itemClickSound",
// "ItemBuySound", "coinsAddSound", "gemsAddSound", "NoResourcesSound", "sparkelsSound", "starsAddSound",
// "starsShowScript", "addSupplies", "useSupplies", "IncreaseXP", "Happy", "Hello".
// Kitchen and dining room: "cooking" (sizzle, loopable), "burning" (crackle, loopable), "pouring",
// "pick", "put", "bin", "serve", "orderpopup", "angry", "sad", "tick" (one tick of the wheel or a clock).
// Music: "music_map" and "music_restaurant_<N>" (loops), "win_restaurant_<N>" and "fail_restaurant_<N>"
// (jingles); each restaurant has its own key, tempo and tune.
// Other names are matched by the words they contain (case ignored), first match wins: burncomplete/
// burned (a puff), complete/ready/done (a timer's ding), win, fail/lose, mapbg/map_music (the map's
// music), music/bg (a restaurant's music, numbered by the name's last digits), click, pop, coin,
// gem/jem/diamond, sparkle/sparkel, star, spin, tick, burn, cook/fry/sizzle/grill, pour/juice/drink/
// working/machine, buy/purchase, bin/trash/throw, proccesing/processing (put down), serve/deliver/delever,
// pick, put/place, hello/greet, happy, angry, sad, xp, supplies. A name matching nothing plays a soft blip and is
// logged once.
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace frontend {

inline constexpr int kSampleRate = 44100;

struct Clip {
  static constexpr float kFullScale = 32767.0f;  // a sample of kFullScale is 1.0
  std::vector<int16_t> samples;                  // mono 16-bit, kSampleRate per second
  double seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

enum class Sound {
  Click,
  Pop,
  ItemClick,
  Buy,
  Coins,
  Gems,
  NoResources,
  Sparkles,
  Stars,
  StarsShow,
  AddSupplies,
  UseSupplies,
  Xp,
  Happy,
  Hello,
  DoorBell,
  Angry,
  Sad,
  Cooking,
  Burning,
  Pouring,
  Pick,
  Put,
  Bin,
  Serve,
  Tick,
  Spin,
  SpinStop,
  Win,
  Fail,
  Music,
  MapMusic,
  Burned,
  Done,
  Blip
};

// What a clip name stands for: the sound, its length, and the seed that varies music between restaurants.
struct ClipRecipe {
  Sound sound = Sound::Blip;
  double seconds = 0;
  unsigned seed = 0;
  bool known = false;  // false: the default blip for a name matching nothing
};

ClipRecipe RecipeFor(std::string_view clipName);
Clip Synthesize(const ClipRecipe& recipe);

class SoundBank {
 public:
  SoundBank() = default;
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;
  ~SoundBank();

  // The named clips of the game (the restaurants' music and jingles for `restaurants` restaurants).
  static std::vector<std::string> StandardNames(int restaurants = 6);
  // Tells the engine how long every named clip plays (headless runs use the same lengths).
  static void RegisterClipLengths(int restaurants = 6);

  // Synthesises what the first scenes need on a worker thread, the short sounds first, then the map's
  // music, so the window opens without waiting for them. A restaurant's music and jingles are made
  // when its level first plays them (Get), so only the restaurants played take memory.
  void MakeStandardClips();
  using Made = std::shared_future<std::shared_ptr<const Clip>>;
  // The clip of a name: ready when made, still to come when the worker is making it, synthesised now
  // on first use otherwise; names of the same sound share one clip. Registers the name's length and
  // logs unknown names once. Game thread only.
  Made Request(const std::string& name);
  // The same, waiting for the worker when it is still making the clip.
  std::shared_ptr<const Clip> Get(const std::string& name) { return Request(name).get(); }

 private:
  static std::string KeyOf(const ClipRecipe& recipe);
  std::mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<const Clip>> clips_;
  std::unordered_map<std::string, Made> pending_;
  std::thread worker_;
};

}  // namespace frontend
