// A restaurant's look: the theme the customization screen chose dresses the room, the seats and their
// tables, and a waiting payment glints; a look document with a fault is refused with the place of the
// fault named, and a restaurant without one opens in the plain look.
#include "scenes/restaurant_look.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/customers/TipScript.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/level/SoundManager.h"
#include "game/waiter/PointScript.h"
#include "scenes/kitchen_builder.h"
#include "scenes/level_scene.h"
#include "scenes/meta/restaurant_themes.h"
#include "support/test_runtime.h"

namespace {

std::string Sprite(engine::Node* node) {
  return node ? node->GetComponent<engine::Image>()->sprite : "(no node)";
}

TEST(RestaurantLook, TheChosenThemeDressesRoomSeatsAndTables) {
  struct Case {
    int stored;  // "Restaurant1FrontTable"; -1: nothing stored
    const char* palette;
  };
  for (const Case c : {Case{-1, "cafe"}, Case{1, "cafe_mint"}, Case{2, "cafe_night"}, Case{7, "cafe"}}) {
    testing_support::TestRuntime t;
    GameManager::ResetSession();
    if (c.stored >= 0) engine::PlayerPrefs::SetInt("Restaurant1FrontTable", c.stored);
    engine::SceneManager::RegisterScene(1, "Boot", [](engine::Scene& scene) {
      scene.CreateNode("GameDataManager")->AddComponent<GameDataManager>();
      scene.CreateNode("SoundManager")->AddComponent<SoundManager>();
    });
    LevelSceneResult level;
    engine::SceneManager::RegisterScene(3, LevelSceneName(1),
                                        [&](engine::Scene& scene) { level = BuildLevelScene(scene, 1); });
    engine::SceneManager::LoadScene(1);
    t.frame();
    engine::SceneManager::LoadScene(3);
    t.frame();
    ASSERT_TRUE(level.scene) << level.error;

    const std::string palette = c.palette;
    engine::Node* room = engine::SceneManager::GetActiveScene()->Find("Room");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(Sprite(room->Find("Wall")), "art:wall_windows~" + palette) << c.stored;
    // The mint theme lays its own floor; the others keep the restaurant's boards.
    EXPECT_EQ(Sprite(room->Find("Floor")),
              palette == "cafe_mint" ? "art:floor_checker_small~cafe_mint" : "art:floor_boardwalk~" + palette);
    for (PointScript* seat : level.scene->kitchen.seats) {
      EXPECT_EQ(Sprite(seat->node()), "art:seat_chair~" + palette);
      engine::Node* table = seat->node()->Find("Table");
      EXPECT_EQ(Sprite(table), "art:dining_table~" + palette);
      // Over the customer seated there (drawn at 22 + seat), under the payment pile lying on it.
      ASSERT_NE(table, nullptr);
      EXPECT_GT(table->sortingOrder, 22 + static_cast<int>(level.scene->kitchen.seats.size()));
      EXPECT_GT(seat->node()->Find("Tip")->sortingOrder, table->sortingOrder);
    }
    EXPECT_LT(room->sortingOrder, kApplianceOrder);  // the room behind the appliances' own pictures
    // The kitchen's counters, trays and ranges are drawn in the theme's colours.
    engine::Node* tray = level.scene->kitchen.root->FindDeep("shelf1");
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->GetComponent<engine::Image>()->palette, palette);

    // A pile that waits to be tapped glints; once collected, the glint goes with it, and the next
    // payment laid on that table glints again.
    engine::Node* seat = level.scene->kitchen.seats.front()->node();
    engine::Node* tip = seat->Find("Tip");
    engine::Image* pile = tip->Find("Pile")->GetComponent<engine::Image>();
    t.frame();
    EXPECT_FALSE(tip->Find("Glint")->activeSelf());
    for (int payment = 1; payment <= 2; ++payment) {
      seat->GetComponent<TipScript>()->SetTipImage(120, 0);
      t.frame();
      EXPECT_TRUE(tip->Find("Glint")->activeSelf()) << "payment " << payment;
      pile->SetEnabled(false);  // what collecting it does to the pile
      t.frame();
      EXPECT_FALSE(tip->Find("Glint")->activeSelf()) << "payment " << payment;
    }
    GameManager::ResetSession();
  }
}

TEST(RestaurantLook, FaultyDocumentsAreRefusedByNameAndAMissingOneIsThePlainLook) {
  const std::string room = R"("room": [{"id": "Wall", "art": "wall_windows", "position": [0, 0], "size": [10, 10]}])";
  const std::string table = R"(, "seat": "c", "table": {"art": "t", "offset": [0, 0], "size": [1, 1]})";
  const std::pair<std::string, const char*> bad[] = {
      {"[]", "l: not a JSON object"},
      {R"({"restaurant": 0})", "l: \"restaurant\" must be a number from 1"},
      {R"({"restaurant": 1, "themes": []})", "l: \"themes\" must list at least one theme"},
      {R"({"restaurant": 1, "themes": [{"name": "A"}]})", "l: themes[0]: \"palette\" is missing"},
      {R"({"restaurant": 1, "themes": [{"name": "A", "palette": "p", "pictures": {"Wall": 3}}]})",
       "l: themes[0].Wall: expected a non-empty text"},
      {R"({"restaurant": 1, "themes": [{"name": "A", "palette": "p"}], "room": [{"id": "W", "art": "a",
          "position": [0, 0], "size": [0, 10]}]})",
       "l: room[0].size: expected a width and height from 1 to 10000"},
      {R"({"restaurant": 1, "themes": [{"name": "A", "palette": "p"}], )" + room +
           R"(, "seat": "c", "table": {"art": "t", "offset": [0]}})",
       "l: table.offset: expected [x, y]"},
      {R"({"restaurant": 1, "themes": [{"name": "A", "palette": "p"}], )" + room + table + R"(, "doors": 3})",
       "l: \"doors\" must be a list of doorways"},
      {R"({"restaurant": 1, "themes": [{"name": "A", "palette": "p"}], )" + room + table +
           R"(, "doors": [{"at": [0, 0]}]})",
       "l: doors[0]: \"outside\" is missing"},
  };
  for (const auto& [text, message] : bad) {
    const RestaurantLookResult r = ParseRestaurantLook(text, "l");
    EXPECT_FALSE(r.look) << text;
    EXPECT_EQ(r.error, message);
  }
  // A restaurant without a look of its own opens in the plain one, with a warning.
  testing_support::TestRuntime t;
  const RestaurantLookResult plain = LoadRestaurantLook(9);
  ASSERT_TRUE(plain.look) << plain.error;
  EXPECT_EQ(plain.look->restaurant, 9);
  EXPECT_EQ(plain.look->themes.front().palette, "kitchen");
  EXPECT_TRUE(t.logged("Look: looks/restaurant9 is missing; restaurant 9 uses looks/default"));
}

// Each restaurant the customization screen decorates has a look of its own whose themes are the
// screen's, in order: the screen's preview shows the wall and tables the level scene will wear, each
// theme in a palette of its own, and the doorways stay where the customers' walk expects them.
TEST(RestaurantLook, EveryDecoratedRestaurantWearsItsOwnLookInTheScreensThemes) {
  testing_support::TestRuntime t;
  const RestaurantLookResult plain = LoadRestaurantLook(0);
  ASSERT_TRUE(plain.look) << plain.error;
  for (int r = 1; r <= ThemedRestaurants(); ++r) {
    const RestaurantLookResult loaded = LoadRestaurantLook(r);
    ASSERT_TRUE(loaded.look) << loaded.error;
    const RestaurantLook& look = *loaded.look;
    EXPECT_FALSE(t.logged("Look: looks/restaurant" + std::to_string(r) + " is missing")) << r;
    const std::vector<RestaurantTheme>& themes = RestaurantThemes(r);
    ASSERT_EQ(look.themes.size(), themes.size()) << r;
    std::set<std::string> palettes;
    for (size_t k = 0; k < themes.size(); ++k) {
      const LookTheme& theme = look.themes[k];
      EXPECT_EQ(theme.name, themes[k].name) << r;
      EXPECT_TRUE(palettes.insert(theme.palette).second) << theme.name << " repeats a palette";
      std::string wall = "(no wall)";
      for (const RoomPicture& picture : look.room)
        if (picture.id == "Wall") wall = picture.art;
      for (const auto& [id, art] : theme.pictures)
        if (id == "Wall") wall = art;
      EXPECT_EQ(themes[k].bg, LookPicture(wall, theme.palette)) << theme.name;
      EXPECT_EQ(themes[k].dinningTable, LookPicture(look.table, theme.palette)) << theme.name;
    }
    ASSERT_EQ(look.doors.size(), plain.look->doors.size()) << r;
    for (size_t d = 0; d < look.doors.size(); ++d) {
      EXPECT_EQ(look.doors[d].at, plain.look->doors[d].at) << r;
      EXPECT_EQ(look.doors[d].outside, plain.look->doors[d].outside) << r;
    }
  }
}

}  // namespace
