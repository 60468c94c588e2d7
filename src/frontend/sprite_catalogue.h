#pragma once
// The sprite catalogue: what every picture name of the game looks like. Game code names pictures with
// plain strings on engine::Image::sprite; this is the naming convention it follows.
//
// 1. Item ids, exactly as the kitchen makes them: pieces joined with "+", each piece a food name with
//    optional suffixes "L<n>" (upgrade level), "cooked" and "Burned", and "Burned" at the end of a burned
//    item: "egg", "eggL2cooked", "breadL2", "eggL2cooked+breadL1+cheese", "eggcookedBurned".
//    Food names are those of the game data (egg, bread, cheese, bacon, sausage, chicken, turkey, corn,
//    coffee, orange, pomegranate, cake, crossiant, macroon, Coke, chips, Fries, stake/steak, bun, lattuce,
//    Icecream, cupcake, sandwitch, cookies, fruite, pratzel, chocolate, carimal, sprinkel, nut, pancake,
//    topping, DrumSticks, Donuts, patty, pork, salad, brownie, Fanta, sauce, tomato, Asparagus, lemon),
//    matched without regard to case, with a few plain-English aliases (croissant, macaron, lettuce, cola,
//    fries, ...). A dish is drawn as its pieces layered on its base (bread, bun, pretzel, pancake); a
//    cooked piece is browned with steam (egg and corn change picture), a burned one blackened and
//    smoking, and an upgrade level shows as a numbered badge.
// 2. Characters: "customer" or "customer<N>" (ten looks, N taken modulo 10), "passerby<N>", "waiter",
//    "chef", "assistant". A figure with a SkeletonAnimation and no picture of its own takes its look from
//    the names of its node and parents (waiter, chef/shafe, assistant/helper, customer/custmer,
//    passer/random). A character's node with a SkeletonAnimation (or Animator) shows the animation
//    playing as a pose: walking bob, idle breathing, sad, angry, happy jump, attention wave, the waiter's
//    raised hands, the chef frying, the assistant cutting.
// 3. Drawn shapes: "<shape>" or "<shape>_<colour>". Shapes: panel, button, bar, circle, rect, frame,
//    bubble, wheel, sunburst, stove, counter, table, tray, board, floor, wall. Colours: white, cream,
//    grey, dark, black, red, orange, yellow, green, blue, purple, pink, brown, wood, gold. The image's own
//    colour tints the result, so "bar" tinted green is a green bar. A colour alone ("black") is a
//    plain rectangle of it; "<what>_fill" is the moving part of a bar or timer, coloured by a colour
//    word, "burn" (red), a drink (its colour), else green: "timer_cook_fill", "timer_burn_fill",
//    "orange_fill"; "<what>_bg" is the dark track behind it (a disc for a timer: "timer_cook_bg", else a
//    bar: "timebar_bg"). Kitchen furniture: storage, lid, emptyspace (trays), grill, pratzeloven, pancakemaker
//    and cookie (stoves and ovens), fry (the fryer), seat/chair, dustbin, plate; an appliance shape with an upgrade
//    level ("stoveL2", "storageL1", "grillL1") looks like the appliance.
//    "<food>_piece<N>" (a cake served in pieces) is the food with N shown as its badge.
// 4. Icons (emoji): coin, coins, gem, gems, star, star_empty, lock,
//    unlock, supplies, heart, clock, timer, trophy, medal, gift, settings, sound, sound_off, music,
//    music_off, play, pause, close, back, home, map, restaurant, profile, xp, sparkle, video, check,
//    cross, hand, smoke, fire, bin, info, bell, calendar, mail, thumbs_up, bird, butterfly, car, tree,
//    flower, light, confetti, arrow_left, arrow_right, arrow_up, arrow_down, booster_noBurn,
//    booster_speedUp, booster_instantCook, booster_noAngery, booster_doubleCoins, burned, angry, happy,
//    dustbin, plate, white_smoke, dark_smoke, explosion.
// 5. Any emoji directly: "emoji:" followed by the emoji itself ("emoji:🎡").
// 6. A picture made while the game runs (engine/pictures.h): "picture:" followed by its name.
// 7. Vector pictures of assets/art: "art:<file>[~<palette>][@<level>]" (see vector_art.h). The kitchen's
//    furniture names (storage, emptyspace, counter, seat, chair, table, lid, recommended, tick, coin_pile_small,
//    coin_pile_large) and the appliances named by their upgrade records ("stoveL2" is the range behind
//    both hobs, "coffeeL1" the coffee machine, ...) draw their vector picture in the "kitchen" palette.
// Every other name draws a visible placeholder (a magenta box with a question mark) and is logged once.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "frontend/surface_art.h"

namespace frontend {

enum class PictureKind { Item, Character, Shape, Icon, Pixels, Vector, Placeholder };

// How one food looks: its emoji, an optional own picture once cooked, an optional tint and a small
// accent emoji (a drink's fruit).
struct FoodLook {
  std::string_view name;
  std::string_view emoji;
  std::string_view cookedEmoji;  // empty: the raw picture, browned
  Rgba tint;
  std::string_view accent;
  bool isBase = false;  // the bottom layer of a dish
};

struct ItemPiece {
  std::string food;                // as written in the id
  const FoodLook* look = nullptr;  // nullptr: not a known food
  int level = 0;                   // 0: no upgrade level in the id
  bool cooked = false;
  bool burned = false;
};

enum class Role { Customer, Waiter, Chef, Assistant };

enum class Shape {
  Panel,
  Button,
  Bar,
  Circle,
  Rect,
  Frame,
  Bubble,
  Wheel,
  Sunburst,
  Stove,
  Counter,
  Table,
  Tray,
  Board,
  Floor,
  Wall
};

struct PictureSpec {
  PictureKind kind = PictureKind::Placeholder;
  std::string name;
  // Items.
  std::vector<ItemPiece> pieces;
  bool burned = false;
  // Icons and characters.
  std::string emoji;
  Rgba tint;
  bool crossed = false;  // "..._off": struck through
  Role role = Role::Customer;
  // Shapes.
  Shape shape = Shape::Rect;
  Rgba color;
  // Vector pictures (assets/art): file, palette and the upgrade level shown as a badge.
  std::string art;
  std::string palette;
  int level = 0;
};

// Reads a picture name by the convention above (no caching, no logging).
PictureSpec DescribePicture(std::string_view name);
// Picture size at native size (Image::SetNativeSize), in canvas units.
engine::Vector2 NativeSizeOf(const PictureSpec& description);

// Remembers the description of every name seen and logs each unknown name once.
class SpriteCatalogue {
 public:
  // Registers the native sizes of the named pictures with the engine (engine::Sprites).
  static void RegisterNativeSizes();

  const PictureSpec& Describe(const std::string& name);

 private:
  std::unordered_map<std::string, PictureSpec> known_;
};

}  // namespace frontend
