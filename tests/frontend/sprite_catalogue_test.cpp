/*
 * Checks how picture ids turn into descriptions and how those descriptions look once painted. The
 * tests of names compare DescribePicture's result with tables of expected kinds and pieces and
 * start no runtime. The tests of looks pass a list of ids to one shared helper, which describes
 * and paints each id and then compares the surfaces pair by pair. The last test builds its ids
 * from the game's data file, so a new dish ordered in restaurants 3 to 5 is covered without an
 * edit here.
 */
#include "frontend/sprite_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "build_info.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "engine/sprites.h"
#include "frontend/fonts.h"
#include "frontend/picture_painter.h"
#include "frontend_test_support.h"
#include "game/customers/OrderId.h"
#include "game/data/GameData.h"
#include "support/test_runtime.h"

namespace {

using frontend::DescribePicture;
using frontend::PictureKind;

// Paints every id and expects each picture to be an item, well filled, and clearly different from every
// other: a player can tell each id from every other.
void ExpectAllDifferent(const std::vector<std::string>& ids) {
  // Declared first so that it is destroyed last: the fonts, the painter and the painted surfaces
  // all go before the runtime does.
  testing_support::TestRuntime rt;
  frontend::FontBook fonts;
  frontend::PicturePainter painter(fonts);
  constexpr int kSize = 72;
  std::vector<frontend::SurfacePtr> pictures;
  // An ASSERT in this loop leaves only the helper, so the calling test carries on after it. The
  // comparison further down is then skipped, which matters because it relies on pictures[i]
  // belonging to ids[i].
  for (const auto& id : ids) {
    const auto description = DescribePicture(id);
    ASSERT_EQ(description.kind, PictureKind::Item) << id;
    for (const auto& piece : description.pieces) ASSERT_NE(piece.look, nullptr) << id;
    pictures.push_back(painter.Paint(description, kSize, kSize));
    // The limit is 72 * 72 / 8 = 648, so more than an eighth of the picture's 5184 pixels must
    // differ from fully transparent black.
    EXPECT_GT(frontend_test::CountDiffering(pictures.back().get(), {0, 0, kSize, kSize}, {0, 0, 0, 0}, 0),
              kSize * kSize / 8)
        << id << " is nearly empty";
  }
  // Two pictures count as different when a visible share of their pixels differ clearly.
  auto differingPixels = [&](SDL_Surface* a, SDL_Surface* b) {
    int count = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const auto pa = frontend_test::PixelAt(a, x, y), pb = frontend_test::PixelAt(b, x, y);
        // The distance sums all four channels. A shift of 20 in each of red, green and blue gives
        // exactly 60 and is not counted, while 21 in one of them gives 61 and is. Alpha takes
        // part, so an opaque pixel against a transparent one counts even when their colours match.
        const int d = std::abs(pa.r - pb.r) + std::abs(pa.g - pb.g) + std::abs(pa.b - pb.b) + std::abs(pa.a - pb.a);
        if (d > 60) ++count;
      }
    return count;
  };
  // Starting j at i + 1 compares each pair once and no picture with itself. An id listed twice
  // would still meet its own copy here, so the lists must hold no duplicates.
  for (size_t i = 0; i < ids.size(); ++i)
    for (size_t j = i + 1; j < ids.size(); ++j)
      EXPECT_GT(differingPixels(pictures[i].get(), pictures[j].get()), 20) << ids[i] << " looks like " << ids[j];
}

// Pieces are joined by "+", and each is a food name, then perhaps "L" with a number, then perhaps
// "cooked". "eggL2cooked+breadL1+cheese" gives egg at level 2 cooked, bread at level 1 raw and
// cheese at level 0. Without an "L" part the level is 0, not 1, so "egg" and "eggL1" stay
// distinct.
TEST(SpriteCatalogue, ReadsItemIdsPieceByPiece) {
  struct Case {
    const char* id;
    std::vector<std::tuple<std::string, int, bool, bool>> pieces;  // food, level, cooked, burned
    // A closing "Burned" marks the whole description and not its piece: "eggcookedBurned" expects
    // true here and false in the piece's own burned field.
    bool burned;
  };
  // Foods are expected with the exact spelling and capitals of the id, as "Coke" shows.
  // "chickenL12" makes sure that both digits of a level are read.
  const Case cases[] = {
      {"egg", {{"egg", 0, false, false}}, false},
      {"eggcooked", {{"egg", 0, true, false}}, false},
      {"eggL2cooked", {{"egg", 2, true, false}}, false},
      {"breadL2", {{"bread", 2, false, false}}, false},
      {"eggcookedBurned", {{"egg", 0, true, false}}, true},
      {"eggL2cooked+breadL1+cheese",
       {{"egg", 2, true, false}, {"bread", 1, false, false}, {"cheese", 0, false, false}},
       false},
      {"stakeL3cooked+bun+lattuce",
       {{"stake", 3, true, false}, {"bun", 0, false, false}, {"lattuce", 0, false, false}},
       false},
      {"Coke", {{"Coke", 0, false, false}}, false},
      {"chickenL12", {{"chicken", 12, false, false}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const auto description = DescribePicture(c.id);
    ASSERT_EQ(description.kind, PictureKind::Item);
    EXPECT_EQ(description.burned, c.burned);
    // Must hold before the loop, which indexes both lists with the same i.
    ASSERT_EQ(description.pieces.size(), c.pieces.size());
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      const auto& [food, level, cooked, burned] = c.pieces[i];
      EXPECT_EQ(description.pieces[i].food, food);
      EXPECT_NE(description.pieces[i].look, nullptr);
      EXPECT_EQ(description.pieces[i].level, level);
      EXPECT_EQ(description.pieces[i].cooked, cooked);
      EXPECT_EQ(description.pieces[i].burned, burned);
    }
  }
}

// Near misses stand beside names that match. A numbered name needs a real number, so "customer17"
// is a character but "customerX" a placeholder, and the same goes for "cake_piece3" and
// "art:stove@3". "L2" is a level without a food and gets the placeholder too.
TEST(SpriteCatalogue, KnowsShapesIconsCharactersAndNothingElse) {
  struct Case {
    const char* name;
    PictureKind kind;
  };
  // A shared beginning does not settle the kind: "coin" is an icon but "coin_pile_large" a vector
  // picture, and "stoveL2" is a vector picture although it ends like an item's level.
  const Case cases[] = {
      {"panel", PictureKind::Shape},
      {"button_green", PictureKind::Shape},
      {"bar_dark", PictureKind::Shape},
      {"coin", PictureKind::Icon},
      {"star_empty", PictureKind::Icon},
      {"emoji:🎡", PictureKind::Icon},
      {"booster_noBurn", PictureKind::Icon},
      {"customer", PictureKind::Character},
      {"customer17", PictureKind::Character},
      {"waiter", PictureKind::Character},
      {"chef", PictureKind::Character},
      {"passerby2", PictureKind::Character},
      {"button_plaid", PictureKind::Placeholder},
      {"dragonfruit", PictureKind::Placeholder},
      {"L2", PictureKind::Placeholder},
      {"customerX", PictureKind::Placeholder},
      {"black", PictureKind::Shape},
      {"timer_burn_fill", PictureKind::Shape},
      {"orange_fill", PictureKind::Shape},
      {"storage", PictureKind::Vector},
      {"dustbin", PictureKind::Icon},
      {"seat", PictureKind::Vector},
      {"cake_piece3", PictureKind::Item},
      {"cake_pieceX", PictureKind::Placeholder},
      {"stoveL2", PictureKind::Vector},
      {"emptyspace", PictureKind::Vector},
      {"coffee", PictureKind::Item},
      {"coffeeL2", PictureKind::Item},
      {"coin_pile_large", PictureKind::Vector},
      {"breadL2", PictureKind::Item},
      {"art:floor_checker~cafe", PictureKind::Vector},
      {"art:stove@3", PictureKind::Vector},
      {"art:../GameData", PictureKind::Placeholder},
      {"art:stove@x", PictureKind::Placeholder},
  };
  for (const auto& c : cases) EXPECT_EQ(DescribePicture(c.name).kind, c.kind) << c.name;
}

TEST(SpriteCatalogue, RegistersNativeSizesWithTheEngine) {
  testing_support::TestRuntime rt;  // the vector pictures' sizes come from the assets folder
  // Has to run before the sizes are asked for, since the checks below read them back from the
  // engine and not from the catalogue.
  frontend::SpriteCatalogue::RegisterNativeSizes();
  EXPECT_EQ(engine::Sprites::NativeSize("storage"), (engine::Vector2{130, 110}));
  EXPECT_EQ(engine::Sprites::NativeSize("stoveL2"), (engine::Vector2{250, 170}));
  EXPECT_EQ(engine::Sprites::NativeSize("art:coffee_machine@3"), (engine::Vector2{140, 150}));
  EXPECT_EQ(engine::Sprites::NativeSize("button"), (engine::Vector2{320, 110}));
  EXPECT_EQ(engine::Sprites::NativeSize("waiter"), (engine::Vector2{180, 220}));
  EXPECT_EQ(engine::Sprites::NativeSize("coin"), (engine::Vector2{96, 96}));
}

TEST(SpriteCatalogue, LogsAnUnknownPictureOnceAndDrawsItVisibly) {
  testing_support::TestRuntime rt;
  frontend::SpriteCatalogue catalogue;
  catalogue.Describe("mystery_box");
  catalogue.Describe("mystery_box");
  EXPECT_EQ(rt.countLogged("Picture 'mystery_box' is not in the sprite catalogue"), 1);
  // One known food does not hide an unknown one: the message has to name the failing piece, not
  // the whole id.
  catalogue.Describe("egg+dragonfruit");
  EXPECT_TRUE(rt.logged("food 'dragonfruit' is unknown"));

  frontend::FontBook fonts;
  frontend::PicturePainter painter(fonts);
  auto surface = painter.Paint(catalogue.Describe("mystery_box"), 64, 64);
  // The sample lies at mid height but 12 pixels left of the middle column of the 64-pixel picture,
  // so a change to the placeholder's design can move what it hits.
  const auto centre = frontend_test::PixelAt(surface.get(), 20, 32);
  EXPECT_EQ(centre.a, 255);
  EXPECT_TRUE(frontend_test::Near(centre, {236, 0, 140, 255}))
      << int(centre.r) << "," << int(centre.g) << "," << int(centre.b);
}

// Every item of the breakfast café, with its cooked, burned and upgrade-level variants, has a picture
// of its own: a player can tell each id from every other.
TEST(SpriteCatalogue, BreakfastItemsAllLookDifferent) {
  // These 55 ids make 55 * 54 / 2 = 1485 comparisons. Plain and level 1 forms are both listed, so
  // "eggcooked" and "eggL1cooked" must differ as well.
  const std::vector<std::string> ids = {
      "egg",
      "eggcooked",
      "eggcookedBurned",
      "eggL1cooked",
      "eggL2cooked",
      "eggL3cooked",
      "eggL2cookedBurned",
      "breadL1",
      "breadL2",
      "breadL3",
      "bread",
      "breadcooked",
      "bacon",
      "baconcooked",
      "baconcookedBurned",
      "chicken",
      "chickencooked",
      "chickencookedBurned",
      "turkey",
      "turkeycooked",
      "turkeycookedBurned",
      "sausage",
      "sausagecooked",
      "sausagecookedBurned",
      "cheese",
      "corn",
      "corncooked",
      "corncookedBurned",
      "coffee",
      "coffeeL1",
      "coffeeL2",
      "coffeeL3",
      "orange",
      "orangeL1",
      "orangeL2",
      "pomegranate",
      "pomegranateL1",
      "pomegranateL2",
      "cake",
      "cakeL1",
      "cakeL2",
      "crossiant",
      "macroon",
      "eggcooked+breadL1",
      "eggcooked+breadL2",
      "eggcooked+breadL1+cheese",
      "eggL2cooked+breadL1",
      "baconcooked+breadL1",
      "baconcooked+breadL1+cheese",
      "chickencooked+breadL1",
      "chickencooked+breadL1+cheese",
      "turkeycooked+breadL1",
      "turkeycooked+breadL1+cheese",
      "sausagecooked+breadL1",
      "sausagecooked+breadL1+cheese",
  };
  ExpectAllDifferent(ids);
}

// Every dish ordered in restaurants 3 to 5, with its foods at each upgrade level, has a picture of its
// own among the dishes of its restaurant.
TEST(SpriteCatalogue, DishesOfTheLaterRestaurantsAllLookDifferentAtEveryLevel) {
  GameData data;
  std::string error;
  const auto text = engine::ReadFile(std::string(emberfold::build::kAssetsDir) + "/GameData.json");
  // A missing file stops the condition before Parse runs, so error is still empty then; after a
  // failed parse it carries the parser's message.
  ASSERT_TRUE(text && engine::json::Parse(*text, data, &error)) << error;
  for (int r = 3; r <= 5; ++r) {
    SCOPED_TRACE("restaurant " + std::to_string(r));
    // A copy, because the loop below overwrites the CurrentLevel of its foods.
    Restorentshop shop = data.restorent[static_cast<size_t>(r) - 1].shop;
    std::set<Order> dishes;
    for (const auto& level : data.restorent[static_cast<size_t>(r) - 1].eprisode)
      for (const auto& customer : level.custmer) dishes.insert(customer.orders.begin(), customer.orders.end());
    // A set, because a dish can give the same id in more than one pass. If all its foods have
    // MaxLevel 1, the three passes build one id three times, and the pairwise comparison would
    // fail on the repeats.
    std::set<std::string> ids;
    for (int l = 1; l <= 3; ++l) {
      // Levels are set before the ids are built from the same shop. A food with MaxLevel 2 goes
      // through 1, 2, 2.
      for (auto& food : shop.foodItems) food.CurrentLevel = std::min(l, food.MaxLevel);
      for (Order dish : dishes) ids.insert(BuildOrderId(OrderName(dish), shop).id);
    }
    // All levels of a restaurant go into one comparison, so a dish must also differ from itself at
    // another level. Dishes of different restaurants are not compared.
    ExpectAllDifferent({ids.begin(), ids.end()});
  }
}

}  // namespace
