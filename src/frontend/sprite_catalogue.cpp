/*
 * Turns a picture name into a PictureSpec, the record of what to draw, by trying one naming rule
 * after another until one fits. DescribePicture runs the tests in a fixed order over constant
 * tables of foods, icons, shapes, colours and kitchen art. The Describe... helpers report a match
 * by returning true and fill in the fields, and the order settles names that fit several rules.
 * SpriteCatalogue::Describe caches the result per name and logs what was not recognised, while
 * RegisterNativeSizes feeds names built from the same tables through the same reading to tell the
 * engine their sizes. The tables are searched from the top and the first match wins, so the order
 * of rows matters too.
 */
#include "frontend/sprite_catalogue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/log.h"
#include "engine/pictures.h"
#include "engine/sprites.h"
#include "frontend/vector_art.h"

namespace frontend {

namespace {

// Stands for "no tint of its own". DescribeFill compares a food's tint with this value, so a food
// that carries it leaves its fill bar at the default green.
constexpr Rgba kNoTint{};
// These tints do two jobs: they turn a shared glass or cup emoji into a particular drink, and they
// colour that drink's fill bar. "pomegranate_fill", for example, takes 215, 40, 70 from here.
constexpr Rgba kOrangeJuice{255, 170, 40, 255};
constexpr Rgba kPomegranateJuice{215, 40, 70, 255};
constexpr Rgba kOrangeSoda{255, 150, 30, 255};

// Foods of every restaurant. Names as the game data writes them come first, plain-English aliases after.
const std::array kFoods = {
    FoodLook{"egg", "🥚", "🍳", kNoTint, "", false},
    FoodLook{"bread", "🍞", "", kNoTint, "", true},
    FoodLook{"cheese", "🧀", "", kNoTint, "", false},
    FoodLook{"bacon", "🥓", "", kNoTint, "", false},
    FoodLook{"sausage", "🌭", "", kNoTint, "", false},
    FoodLook{"chicken", "🍗", "", kNoTint, "", false},
    FoodLook{"turkey", "🦃", "", kNoTint, "", false},
    FoodLook{"corn", "🌽", "🍿", kNoTint, "", false},
    FoodLook{"coffee", "☕", "", kNoTint, "", false},
    FoodLook{"orange", "🥛", "", kOrangeJuice, "🍊", false},
    FoodLook{"pomegranate", "🥛", "", kPomegranateJuice, "🍒", false},
    FoodLook{"cake", "🍰", "", kNoTint, "", false},
    FoodLook{"crossiant", "🥐", "", kNoTint, "", false},
    FoodLook{"macroon", "🍡", "", kNoTint, "", false},
    FoodLook{"Coke", "🥤", "", kNoTint, "", false},
    FoodLook{"Fanta", "🥤", "", kOrangeSoda, "🍊", false},
    FoodLook{"chips", "🥔", "", kNoTint, "", false},
    FoodLook{"Fries", "🍟", "", kNoTint, "", false},
    FoodLook{"stake", "🥩", "", kNoTint, "", false},
    FoodLook{"steak", "🥩", "", kNoTint, "", false},
    FoodLook{"bun", "🥯", "", kNoTint, "", true},
    FoodLook{"lattuce", "🥬", "", kNoTint, "", false},
    FoodLook{"salad", "🥗", "", kNoTint, "", false},
    FoodLook{"tomato", "🍅", "", kNoTint, "", false},
    FoodLook{"Asparagus", "🌿", "", kNoTint, "", false},
    FoodLook{"lemon", "🍋", "", kNoTint, "", false},
    FoodLook{"sauce", "🥫", "", kNoTint, "", false},
    FoodLook{"pork", "🐖", "", kNoTint, "", false},
    FoodLook{"patty", "🍔", "", kNoTint, "", false},
    FoodLook{"Icecream", "🍦", "", kNoTint, "", false},
    FoodLook{"cupcake", "🧁", "", kNoTint, "", false},
    FoodLook{"sandwitch", "🥪", "", kNoTint, "", true},
    FoodLook{"cookies", "🍪", "", kNoTint, "", false},
    FoodLook{"fruite", "🍇", "", kNoTint, "", false},
    FoodLook{"pratzel", "🥨", "", kNoTint, "", true},
    FoodLook{"chocolate", "🍫", "", kNoTint, "", false},
    FoodLook{"carimal", "🍯", "", kNoTint, "", false},
    FoodLook{"sprinkel", "🍬", "", kNoTint, "", false},
    FoodLook{"nut", "🥜", "", kNoTint, "", false},
    FoodLook{"pancake", "🥞", "", kNoTint, "", true},
    FoodLook{"topping", "🍓", "", kNoTint, "", false},
    FoodLook{"DrumSticks", "🍖", "", kNoTint, "", false},
    FoodLook{"Donuts", "🍩", "", kNoTint, "", false},
    FoodLook{"brownie", "🥮", "", kNoTint, "", false},
    // Aliases.
    FoodLook{"croissant", "🥐", "", kNoTint, "", false},
    FoodLook{"macaron", "🍡", "", kNoTint, "", false},
    FoodLook{"lettuce", "🥬", "", kNoTint, "", false},
    FoodLook{"cola", "🥤", "", kNoTint, "", false},
    FoodLook{"pretzel", "🥨", "", kNoTint, "", true},
    FoodLook{"caramel", "🍯", "", kNoTint, "", false},
    FoodLook{"icecream", "🍦", "", kNoTint, "", false},
    FoodLook{"donut", "🍩", "", kNoTint, "", false},
    FoodLook{"drumstick", "🍖", "", kNoTint, "", false},
};

// An icon is an emoji plus optional changes, so two names can share one emoji: "music_off" is the
// note of "music" with crossed set, and "dark_smoke" is the puff of "white_smoke" with a dark
// tint.
struct IconEntry {
  std::string_view name;
  std::string_view emoji;
  Rgba tint = kNoTint;
  bool crossed = false;
};

// Partly transparent grey that makes "star_empty" out of the same emoji as "star".
constexpr Rgba kGreyedOut{110, 110, 110, 170};

// DescribePicture searches this table before characters, shapes and foods, so a name added here
// hides the same name in those. That is why "burned" alone is the puff icon and not an item with a
// "Burned" suffix.
const std::array kIcons = {
    IconEntry{"coin", "🪙"},
    IconEntry{"coins", "💰"},
    IconEntry{"gem", "💎"},
    IconEntry{"gems", "💎"},
    IconEntry{"star", "⭐"},
    IconEntry{"star_empty", "⭐", kGreyedOut},
    IconEntry{"lock", "🔒"},
    IconEntry{"unlock", "🔓"},
    IconEntry{"supplies", "📦"},
    IconEntry{"heart", "❤️"},
    IconEntry{"clock", "⏰"},
    IconEntry{"timer", "⏱️"},
    IconEntry{"trophy", "🏆"},
    IconEntry{"medal", "🏅"},
    IconEntry{"gift", "🎁"},
    IconEntry{"settings", "⚙️"},
    IconEntry{"sound", "🔊"},
    IconEntry{"sound_off", "🔇"},
    IconEntry{"music", "🎵"},
    IconEntry{"music_off", "🎵", kNoTint, true},
    IconEntry{"play", "▶️"},
    IconEntry{"pause", "⏸️"},
    IconEntry{"close", "✖️"},
    IconEntry{"back", "⬅️"},
    IconEntry{"home", "🏠"},
    IconEntry{"map", "🗺️"},
    IconEntry{"restaurant", "🏪"},
    IconEntry{"profile", "👤"},
    IconEntry{"xp", "🌟"},
    IconEntry{"sparkle", "✨"},
    IconEntry{"video", "🎬"},
    IconEntry{"check", "✅"},
    IconEntry{"cross", "❌"},
    IconEntry{"hand", "👆"},
    IconEntry{"smoke", "💨"},
    IconEntry{"fire", "🔥"},
    IconEntry{"bin", "🗑️"},
    IconEntry{"info", "ℹ️"},
    IconEntry{"bell", "🔔"},
    IconEntry{"calendar", "📅"},
    IconEntry{"mail", "✉️"},
    IconEntry{"thumbs_up", "👍"},
    IconEntry{"bird", "🐦"},
    IconEntry{"butterfly", "🦋"},
    IconEntry{"car", "🚗"},
    IconEntry{"tree", "🌳"},
    IconEntry{"flower", "🌸"},
    IconEntry{"light", "💡"},
    IconEntry{"confetti", "🎉"},
    IconEntry{"arrow_left", "⬅️"},
    IconEntry{"arrow_right", "➡️"},
    IconEntry{"arrow_up", "⬆️"},
    IconEntry{"arrow_down", "⬇️"},
    IconEntry{"booster_noBurn", "🧯"},
    IconEntry{"booster_speedUp", "👟"},
    IconEntry{"booster_instantCook", "⚡"},
    IconEntry{"booster_noAngery", "😇"},
    IconEntry{"booster_doubleCoins", "🤑"},
    IconEntry{"burned", "💨"},
    IconEntry{"angry", "😠"},
    IconEntry{"happy", "😄"},
    IconEntry{"dustbin", "🗑️"},
    IconEntry{"plate", "🍽️"},
    IconEntry{"white_smoke", "💨"},
    IconEntry{"dark_smoke", "💨", {70, 70, 74, 255}},
    IconEntry{"explosion", "💥"},
};

// One drawn shape by name. Several names may share a Shape and differ in colour, as "stove" and
// "grill" do.
struct ShapeEntry {
  std::string_view name;
  Shape shape;
  Rgba color;
  engine::Vector2 nativeSize;
};

// These colours are shared by the shape defaults and, apart from kSteel, the colour words.
// Changing kButtonOrange therefore changes the plain "button", the word "orange" in names such as
// "panel_orange", and "orange_fill".
constexpr Rgba kCream{250, 238, 214, 255};
constexpr Rgba kButtonOrange{246, 150, 46, 255};
constexpr Rgba kDark{58, 52, 60, 255};
constexpr Rgba kWood{176, 116, 66, 255};
constexpr Rgba kSteel{200, 204, 210, 255};

// A row's colour applies when the name gives none: "panel" is cream, "panel_red" takes red from
// kColours. Names that also stand in kArtAliases, such as "table", reach this table when a colour
// word follows ("table_wood"), because the bare name is already taken by the vector picture.
const std::array kShapes = {
    ShapeEntry{"panel", Shape::Panel, kCream, {900, 600}},
    ShapeEntry{"button", Shape::Button, kButtonOrange, {320, 110}},
    ShapeEntry{"bar", Shape::Bar, kDark, {400, 44}},
    ShapeEntry{"circle", Shape::Circle, {255, 255, 255, 255}, {100, 100}},
    ShapeEntry{"rect", Shape::Rect, {255, 255, 255, 255}, {100, 100}},
    ShapeEntry{"frame", Shape::Frame, {150, 100, 60, 255}, {300, 200}},
    ShapeEntry{"bubble", Shape::Bubble, {255, 255, 255, 255}, {300, 200}},
    ShapeEntry{"wheel", Shape::Wheel, {255, 255, 255, 255}, {600, 600}},
    ShapeEntry{"sunburst", Shape::Sunburst, {255, 225, 120, 255}, {800, 800}},
    ShapeEntry{"stove", Shape::Stove, kDark, {260, 160}},
    ShapeEntry{"grill", Shape::Stove, {92, 80, 76, 255}, {260, 160}},
    ShapeEntry{"fry", Shape::Tray, {150, 156, 166, 255}, {200, 140}},
    ShapeEntry{"pratzeloven", Shape::Stove, {150, 84, 48, 255}, {260, 160}},
    ShapeEntry{"pancakemaker", Shape::Stove, {70, 70, 78, 255}, {260, 160}},
    ShapeEntry{"cookie", Shape::Stove, {178, 110, 60, 255}, {200, 160}},
    ShapeEntry{"counter", Shape::Counter, kWood, {600, 120}},
    ShapeEntry{"table", Shape::Table, kWood, {220, 140}},
    ShapeEntry{"tray", Shape::Tray, kSteel, {200, 120}},
    ShapeEntry{"board", Shape::Board, {222, 180, 120, 255}, {200, 120}},
    ShapeEntry{"floor", Shape::Floor, {214, 190, 160, 255}, {1920, 1080}},
    ShapeEntry{"wall", Shape::Wall, {240, 220, 190, 255}, {1920, 400}},
    ShapeEntry{"storage", Shape::Tray, kSteel, {200, 120}},
    ShapeEntry{"lid", Shape::Tray, {120, 124, 132, 255}, {120, 60}},
    ShapeEntry{"emptyspace", Shape::Tray, {236, 226, 206, 255}, {200, 120}},
};

struct ColourEntry {
  std::string_view name;
  Rgba color;
};

// A colour word is used in three places: after a shape ("button_green"), before "_fill"
// ("red_fill") and alone as a plain rectangle ("black"). A new word works in all three, unless an
// earlier rule, such as a food of the same name, claims it when alone.
const std::array kColours = {
    ColourEntry{"white", {255, 255, 255, 255}}, ColourEntry{"cream", kCream},
    ColourEntry{"grey", {150, 150, 156, 255}},  ColourEntry{"dark", kDark},
    ColourEntry{"black", {20, 20, 24, 255}},    ColourEntry{"red", {220, 60, 52, 255}},
    ColourEntry{"orange", kButtonOrange},       ColourEntry{"yellow", {250, 210, 60, 255}},
    ColourEntry{"green", {84, 180, 72, 255}},   ColourEntry{"blue", {64, 132, 224, 255}},
    ColourEntry{"purple", {150, 90, 200, 255}}, ColourEntry{"pink", {240, 130, 180, 255}},
    ColourEntry{"brown", {130, 84, 50, 255}},   ColourEntry{"wood", kWood},
    ColourEntry{"gold", {240, 190, 40, 255}},
};

// Ten customer looks; passers-by take the same pool from the other end.
const std::array<std::string_view, 10> kCustomerLooks = {"👩",    "👨", "👵", "👴", "👧", "👦", "🧔", "👱‍♀️",
                                                         "🧕", "👲"};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The sizes must be compared first, since std::equal reads as many characters from b as a has.
  // The casts to unsigned char matter for emoji and other non-ASCII bytes, because std::tolower is
  // undefined for negative values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Case matters here, unlike in the name lookups: "eggcooked" has the cooked suffix, while
// "eggCooked" stays whole and becomes an unknown food.
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The result points into the constant kFoods table, so an ItemPiece can keep it for as long as the
// program runs. It is nullptr for an unknown name.
const FoodLook* FindFood(std::string_view name) {
  for (const auto& food : kFoods)
    if (EqualsIgnoreCase(food.name, name)) return &food;
  return nullptr;
}

// Peels the suffixes off one piece of an item id: "eggL2cooked" -> egg, level 2, cooked.
ItemPiece ParsePiece(std::string_view text) {
  ItemPiece piece;
  // Each pass removes one suffix from the end, so they may come in any order. "eggL2cooked" loses
  // "cooked", then "L2", and a third pass finds nothing to peel from "egg" and ends the loop. With
  // two levels the one nearer the food name is peeled last and wins: "eggL2L3" gives level 2.
  for (bool peeled = true; peeled && !text.empty();) {
    peeled = false;
    if (EndsWith(text, "Burned")) {
      piece.burned = true;
      text.remove_suffix(6);
      peeled = true;
    } else if (EndsWith(text, "cooked")) {
      piece.cooked = true;
      text.remove_suffix(6);
      peeled = true;
    } else {
      size_t digits = 0;
      while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[text.size() - 1 - digits]))) ++digits;
      // The digits count as a level when an 'L' stands before them and something is left in front
      // of the 'L'. So "egg2" and a lone "L2" are kept whole as food names. Testing digits against
      // the size first keeps the index in range when the text is all digits.
      if (digits > 0 && digits < text.size() && text[text.size() - 1 - digits] == 'L' && text.size() > digits + 1) {
        // Starts at 0 because from_chars leaves the value alone when the number does not fit an
        // int. The suffix is removed all the same.
        int level = 0;
        std::from_chars(text.data() + text.size() - digits, text.data() + text.size(), level);
        piece.level = level;
        text.remove_suffix(digits + 1);
        peeled = true;
      }
    }
  }
  // The food keeps its spelling from the id, so the warning in SpriteCatalogue::Describe can quote
  // it even when look is nullptr.
  piece.food = std::string(text);
  piece.look = FindFood(text);
  return piece;
}

// "customer7" -> 7; -1 when the name is not the prefix followed by nothing or a number.
int NumberedName(std::string_view name, std::string_view prefix) {
  if (name.size() < prefix.size() || !EqualsIgnoreCase(name.substr(0, prefix.size()), prefix)) return -1;
  std::string_view rest = name.substr(prefix.size());
  // At most one separator is skipped: "customer7", "customer_7" and "customer 7" all give 7, while
  // "customer__7" gives -1.
  if (!rest.empty() && (rest.front() == '_' || rest.front() == ' ')) rest.remove_prefix(1);
  // The bare prefix counts as number 0, so "customer" looks the same as "customer0".
  if (rest.empty()) return 0;
  int n = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
  // The digits must run to the end of the name, so "customer7x" is refused. from_chars accepts a
  // minus sign, hence the test for n >= 0, and ec refuses numbers too large for an int.
  return ec == std::errc() && end == rest.data() + rest.size() && n >= 0 ? n : -1;
}

// Fills in role and emoji and leaves kind to the caller. The staff names must match in full, so
// "waiter2" is not a character, whereas customers and passers-by may carry a number.
bool DescribeCharacter(std::string_view name, PictureSpec& description) {
  const struct {
    std::string_view word;
    Role role;
    std::string_view emoji;
  } fixed[] = {{"waiter", Role::Waiter, "🤵"},
               {"chef", Role::Chef, "🧑‍🍳"},
               {"assistant", Role::Assistant, "👩‍🍳"}};
  for (const auto& f : fixed) {
    if (EqualsIgnoreCase(name, f.word)) {
      description.role = f.role;
      description.emoji = f.emoji;
      return true;
    }
  }
  int n = NumberedName(name, "customer");
  bool passerby = false;
  if (n < 0) {
    n = NumberedName(name, "passerby");
    passerby = true;
  }
  if (n < 0) return false;
  // The number wraps at the size of the look table. "customer12" takes index 2 and "passerby12"
  // takes 10 - 1 - 2 = 7, so equal numbers give a customer and a passer-by different looks.
  const size_t look = passerby ? kCustomerLooks.size() - 1 - static_cast<size_t>(n) % kCustomerLooks.size()
                               : static_cast<size_t>(n) % kCustomerLooks.size();
  description.role = Role::Customer;
  description.emoji = kCustomerLooks[look];
  return true;
}

const ColourEntry* FindColour(std::string_view name) {
  for (const auto& c : kColours)
    if (EqualsIgnoreCase(c.name, name)) return &c;
  return nullptr;
}

bool ContainsIgnoreCase(std::string_view haystack, std::string_view needle) {
  // Adding to i, instead of subtracting the two sizes, avoids unsigned wrap-around when the needle
  // is longer than the haystack. The loop then does not run and the answer is false.
  for (size_t i = 0; i + needle.size() <= haystack.size(); ++i)
    if (EqualsIgnoreCase(haystack.substr(i, needle.size()), needle)) return true;
  return false;
}

// "timer_cook_fill", "timebar_fill", "orange_fill": the moving part of a bar, coloured by what it
// measures (a colour word, burning red, a drink's own colour, else green).
bool DescribeFill(std::string_view name, PictureSpec& description) {
  // The length test refuses a bare "_fill", which has nothing in front to be measured.
  if (!EndsWith(name, "_fill") || name.size() <= 5) return false;
  const std::string_view what = name.substr(0, name.size() - 5);
  description.shape = Shape::Bar;
  description.color = {84, 180, 72, 255};
  // The first branch that fits decides the colour. The colour word comes before the drink, so
  // "orange_fill" uses kButtonOrange and not the juice's tint. Colours and foods must match the
  // whole of what, but "burn" may stand anywhere in it, as in "timer_burn_fill".
  if (const ColourEntry* colour = FindColour(what))
    description.color = colour->color;
  else if (ContainsIgnoreCase(what, "burn"))
    description.color = {220, 60, 52, 255};
  else if (EqualsIgnoreCase(what, "coffee"))
    description.color = {120, 72, 40, 255};
  else if (const FoodLook* food = FindFood(what); food && !(food->tint == kNoTint))
    description.color = food->tint;
  return true;
}

// "stoveL2": an appliance at an upgrade level looks like the appliance.
std::string_view WithoutLevel(std::string_view name) {
  size_t digits = 0;
  while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[name.size() - 1 - digits]))) ++digits;
  // Returns the name unchanged unless it ends in 'L' and digits with something before them:
  // "stoveL2" gives "stove", "stove2" and "L2" stay as they are. DescribeArt relies on this,
  // comparing sizes to learn whether a level was present.
  if (digits == 0 || digits + 1 >= name.size() || name[name.size() - 1 - digits] != 'L') return name;
  return name.substr(0, name.size() - digits - 1);
}

// "timer_cook_bg", "timebar_bg": the empty track behind a fill, a dark disc behind a (radial) timer and
// a dark bar behind a bar.
bool DescribeTrack(std::string_view name, PictureSpec& description) {
  if (!EndsWith(name, "_bg") || name.size() <= 3) return false;
  // "timer" may stand anywhere in the name, so "timer_cook_bg" gets a disc. "timebar_bg" does not
  // contain that word and gets a bar.
  description.shape = ContainsIgnoreCase(name, "timer") ? Shape::Circle : Shape::Bar;
  description.color = {58, 56, 64, 255};
  return true;
}

bool DescribeShape(std::string_view name, PictureSpec& description) {
  // Fills and tracks go first because the code below would split them at the underscore and take
  // "fill" or "bg" for a colour: "bar_fill" would be refused as a bar of unknown colour.
  if (DescribeFill(name, description) || DescribeTrack(name, description)) return true;
  const size_t underscore = name.find('_');
  // With no underscore, find returns npos and substr yields the whole name. The level is taken off
  // the part before the underscore, so "stoveL2_red" is read as a red stove.
  const std::string_view base = WithoutLevel(name.substr(0, underscore));
  for (const auto& s : kShapes) {
    if (!EqualsIgnoreCase(s.name, base)) continue;
    description.shape = s.shape;
    description.color = s.color;
    if (underscore == std::string_view::npos) return true;
    const std::string_view colour = name.substr(underscore + 1);
    for (const auto& c : kColours) {
      if (EqualsIgnoreCase(c.name, colour)) {
        description.color = c.color;
        return true;
      }
    }
    // An unknown word after the underscore means the name is not a shape, and DescribePicture goes
    // on to its later rules. Shape and colour have been written by now, but kind is set by the
    // caller on success, so it does not become a Shape.
    return false;
  }
  return false;
}

// Kitchen names that draw a vector picture of assets/art: furniture by its name, an appliance by its
// upgrade record's name with its level ("stoveL2" is the range with a level-2 badge). Drink and
// ice-cream machines share their names with what they make ("coffeeL1" is the drink): their layouts
// name their level pictures ("art:coffee_machine@1").
struct ArtAlias {
  // An alias name may have two rows, one for the bare name and one for the name with a level:
  // "stove" draws stove_hob and "stoveL2" draws stove_range at level 2. The two flags say which
  // form a row accepts.
  std::string_view name;
  std::string_view file;
  bool bare = true;      // the name alone draws the picture ("stove" alone is one hob)
  bool levelled = true;  // the name may carry "L<n>"
};

const std::array kArtAliases = {
    // Storage spots are plates on a tray, counter spaces a piece of counter; their upgrade groups stand
    // behind them as one counter run that spans every spot the group can open.
    ArtAlias{"storage", "tray", true, false},
    ArtAlias{"storage", "counter_run", false, true},
    ArtAlias{"emptyspace", "counter_space", true, false},
    ArtAlias{"emptyspace", "counter_pair", false, true},
    ArtAlias{"counter", "counter_space", true, false},
    ArtAlias{"seat", "seat_chair", true, false},
    ArtAlias{"chair", "seat_chair", true, false},
    ArtAlias{"table", "dining_table", true, false},
    ArtAlias{"lid", "locked_cover", true, false},
    ArtAlias{"recommended", "upgrade_marker", true, false},
    ArtAlias{"tick", "tick_mark", true, false},  // in a corner: the place it marks stays in sight
    ArtAlias{"coin_pile_small", "coin_pile_small", true, false},
    ArtAlias{"coin_pile_large", "coin_pile_large", true, false},
    // A two-slot appliance: each slot is its hob or plate, the upgraded appliance the range behind both.
    ArtAlias{"stove", "stove_hob", true, false},
    ArtAlias{"stove", "stove_range", false, true},
    ArtAlias{"grill", "grill_plate", true, false},
    ArtAlias{"grill", "stove_range", false, true},
    ArtAlias{"pancakemaker", "pancake_plate", true, false},
    ArtAlias{"pancakemaker", "stove_range", false, true},
    ArtAlias{"fry", "fry_basket", true, false},
    ArtAlias{"fry", "fryer", false, true},
    ArtAlias{"fryer", "fryer"},
    ArtAlias{"oven", "oven"},
};

bool DescribeArt(std::string_view name, PictureSpec& description) {
  // An explicit vector name is tried first. The furniture aliases are consulted when
  // ParseVectorName does not recognise the name.
  std::optional<VectorName> art = ParseVectorName(name);
  if (!art) {
    const std::string_view base = WithoutLevel(name);
    const bool hasLevel = base.size() != name.size();
    for (const auto& alias : kArtAliases) {
      // A row with the right name but the wrong form is skipped, not treated as a failure, so the
      // search can reach the second row for that name. "counterL1" finds no row that accepts a
      // level and falls through to the drawn counter shape.
      if (!EqualsIgnoreCase(alias.name, base) || (hasLevel ? !alias.levelled : !alias.bare)) continue;
      art = VectorName{std::string(alias.file), "", 0};
      // The digits start one past the 'L' that follows the base: in "stoveL2" the base has 5
      // characters, so reading starts at index 6.
      if (hasLevel) std::from_chars(name.data() + base.size() + 1, name.data() + name.size(), art->level);
      break;
    }
  }
  if (!art) return false;
  description.kind = PictureKind::Vector;
  description.art = art->file;
  description.palette = art->palette;
  description.level = art->level;
  return true;
}

}  // namespace

// The order of the tests is part of the naming convention, so moving one can change what existing
// names draw. Vector art comes before shapes, which makes "table" the art picture, and foods come
// before lone colours, which makes "orange" the juice. A name that fits no rule leaves with the
// default kind, Placeholder.
PictureSpec DescribePicture(std::string_view name) {
  PictureSpec description;
  description.name = std::string(name);
  if (name.empty()) return description;
  if (name.starts_with(engine::Pictures::kSpritePrefix)) {
    // Just the name is recorded. The picture itself is looked up when its size is needed, so a
    // description stays usable when the picture is made or replaced later.
    description.kind = PictureKind::Pixels;
    return description;
  }
  if (DescribeArt(name, description)) return description;
  // The length test sends a bare "emoji:" on through the remaining rules, where it ends as a
  // placeholder.
  if (name.starts_with("emoji:") && name.size() > 6) {
    description.kind = PictureKind::Icon;
    description.emoji = std::string(name.substr(6));
    return description;
  }
  for (const auto& icon : kIcons) {
    if (EqualsIgnoreCase(icon.name, name)) {
      description.kind = PictureKind::Icon;
      description.emoji = std::string(icon.emoji);
      description.tint = icon.tint;
      description.crossed = icon.crossed;
      return description;
    }
  }
  if (DescribeCharacter(name, description)) {
    description.kind = PictureKind::Character;
    return description;
  }
  if (DescribeShape(name, description)) {
    description.kind = PictureKind::Shape;
    return description;
  }

  // "cake_piece3": what is left of a food served in pieces, the count shown as its badge.
  if (const size_t piece = name.find("_piece"); piece != std::string_view::npos) {
    if (const FoodLook* food = FindFood(name.substr(0, piece))) {
      int count = 0;
      const std::string_view digits = name.substr(piece + 6);
      // The text after "_piece" must be read to its end, so "cake_piece3x" is not accepted here.
      // "cake_piece" with no number is accepted with a count of 0, since there is nothing left to
      // read.
      if (std::from_chars(digits.data(), digits.data() + digits.size(), count).ptr == digits.data() + digits.size()) {
        description.kind = PictureKind::Item;
        // The count goes into the piece's level field, which is what makes it appear as a badge.
        // The food's name is taken from the table, not from the spelling in the picture name.
        description.pieces.push_back(ItemPiece{std::string(food->name), food, count, false, false});
        return description;
      }
    }
  }

  std::string_view id = name;
  // A "Burned" at the very end belongs to the whole item and is removed before the split, so
  // ParsePiece does not mark the last piece with it. "egg+breadBurned" is a burned item of two
  // unburned pieces, while "eggBurned+bread" has one burned piece.
  if (EndsWith(id, "Burned")) {
    description.burned = true;
    id.remove_suffix(6);
  }
  bool anyKnown = false;
  for (size_t start = 0; start <= id.size();) {
    // At the last piece find returns npos, and min turns that into the end of the id. For
    // "egg+cheese" the pieces are 0 to 3 and 4 to 10, then start becomes 11 and the loop ends.
    // Empty pieces, as in "egg++cheese", are skipped.
    const size_t plus = std::min(id.find('+', start), id.size());
    if (plus > start) {
      description.pieces.push_back(ParsePiece(id.substr(start, plus - start)));
      anyKnown = anyKnown || description.pieces.back().look;
    }
    start = plus + 1;
  }
  // One known food is enough to make the name an item. Unknown pieces stay in the list with a null
  // look, and SpriteCatalogue::Describe logs each of them.
  if (anyKnown) {
    description.kind = PictureKind::Item;
    return description;
  }
  // No piece was a food, so what the item reading left behind is cleared before the name is tried
  // as a colour or returned as a placeholder.
  description.pieces.clear();
  description.burned = false;
  // A colour alone is a plain rectangle of it (after the foods: "orange" is the juice).
  if (const ColourEntry* colour = FindColour(name)) {
    description.kind = PictureKind::Shape;
    description.shape = Shape::Rect;
    description.color = colour->color;
  }
  return description;
}

engine::Vector2 NativeSizeOf(const PictureSpec& description) {
  switch (description.kind) {
    case PictureKind::Item:
      return {100, 100};
    case PictureKind::Character:
      return {180, 220};
    case PictureKind::Icon:
      return {96, 96};
    case PictureKind::Pixels:
      // The description keeps the full name, while Pictures::Find is given the part after the
      // prefix. When no picture of that name is found, the size falls back to 100 by 100.
      if (const auto* picture =
              engine::Pictures::Find(description.name.substr(std::string_view(engine::Pictures::kSpritePrefix).size())))
        return {static_cast<float>(picture->width), static_cast<float>(picture->height)};
      return {100, 100};
    case PictureKind::Shape:
      for (const auto& s : kShapes)
        if (s.shape == description.shape) return s.nativeSize;
      return {100, 100};
    case PictureKind::Vector: {
      const engine::Vector2 size = VectorArt::Shared().NativeSize(description.art);
      // Art without a usable size gets 100 by 100, so a picture is not given a width or height of
      // zero.
      return size.x > 0 && size.y > 0 ? size : engine::Vector2{100, 100};
    }
    case PictureKind::Placeholder:
      return {100, 100};
  }
  return {100, 100};
}

void SpriteCatalogue::RegisterNativeSizes() {
  // Sizes go through DescribePicture, not straight from the table rows, so they follow the same
  // precedence as drawing. "table", listed as a shape, is thus registered with the size of its
  // vector picture.
  auto add = [](std::string_view name) {
    engine::Sprites::SetNativeSize(std::string(name), NativeSizeOf(DescribePicture(name)));
  };
  for (const auto& icon : kIcons) add(icon.name);
  for (const auto& shape : kShapes) {
    add(shape.name);
    // Registers each shape in each colour as well, 24 times 15 names, so a new row in either table
    // adds a whole set of combinations.
    for (const auto& colour : kColours) add(std::string(shape.name) + "_" + std::string(colour.name));
  }
  for (const auto* name : {"customer", "passerby", "waiter", "chef", "assistant"}) add(name);
  // Covers the ten looks, numbers 0 to 9. Higher customer numbers, dishes of several pieces and
  // foods with suffixes are not registered here.
  for (int i = 0; i < 10; ++i) {
    add("customer" + std::to_string(i));
    add("passerby" + std::to_string(i));
  }
  for (const auto& food : kFoods) add(food.name);
  for (const auto& file : VectorArt::Shared().Files()) {
    add("art:" + file);
    for (int level = 1; level <= 4; ++level) add("art:" + file + "@" + std::to_string(level));
  }
  for (const auto& alias : kArtAliases) {
    add(alias.name);
    // The alias flag is part of the loop condition, so a row that takes no level adds just its
    // bare name. Names with two rows are registered twice with the same size.
    for (int level = 1; alias.levelled && level <= 5; ++level)
      add(std::string(alias.name) + "L" + std::to_string(level));
  }
}

// The returned reference stays valid for the catalogue's lifetime: entries are not erased, and an
// unordered_map keeps its elements in place when it grows. The map is filled without a lock, so
// calls must not overlap between threads.
const PictureSpec& SpriteCatalogue::Describe(const std::string& name) {
  auto it = known_.find(name);
  if (it != known_.end()) return it->second;
  PictureSpec description = DescribePicture(name);
  // Warnings are given on the first sight of a name and not on cache hits. Placeholders are cached
  // like any other result, which keeps an unknown name drawn every frame from flooding the log.
  if (description.kind == PictureKind::Placeholder) {
    engine::Debug::LogWarning("Picture '" + name + "' is not in the sprite catalogue; drawing a placeholder");
  } else if (description.kind == PictureKind::Item) {
    for (const auto& piece : description.pieces)
      if (!piece.look)
        engine::Debug::LogWarning("Picture '" + name + "': food '" + piece.food +
                                  "' is unknown; drawing a placeholder piece");
  }
  return known_.emplace(name, std::move(description)).first->second;
}

}  // namespace frontend
