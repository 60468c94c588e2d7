// The game's own scenes as a player sees them, drawn with the software renderer: the map reached from a
// fresh game, the first level of restaurant 1 in play, and the picture of every order restaurant 1 can
// ask for. "Drawn" is checked by hiding a node's pictures (or text) and counting what changes inside its
// rectangle, so the checks follow the scenes' layout instead of restating it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/json_record.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "frontend/canvas_view.h"
#include "frontend/fonts.h"
#include "frontend/offscreen_renderer.h"
#include "frontend/picture_painter.h"
#include "frontend/sound_bank.h"
#include "frontend/sprite_catalogue.h"
#include "frontend_test_support.h"
#include "game/customers/CustmerManager.h"
#include "game/customers/CustmersScript.h"
#include "game/customers/OrderId.h"
#include "game/data/GameData.h"
#include "game/data/GameManager.h"
#include "game/data/Order.h"
#include "game/kitchen/ItemsProcessingScript.h"
#include "game/kitchen/MainFoodItem.h"
#include "game/level/EprisodeManager.h"
#include "scenes/build_list.h"
#include "scenes/loading_scene.h"
#include "scenes/map_scene.h"
#include "support/test_runtime.h"

namespace {

constexpr int kWidth = 960, kHeight = 540;  // half the canvas: every unit is half a pixel

frontend::SurfacePtr Copy(SDL_Surface* frame) {
  return frontend::SurfacePtr(SDL_DuplicateSurface(frame));
}

// Pixels that differ clearly (alpha included) between two pictures of one size inside `rect`.
int Changed(SDL_Surface* a, SDL_Surface* b, SDL_Rect rect) {
  int count = 0;
  for (int y = std::max(rect.y, 0); y < std::min(rect.y + rect.h, a->h); ++y)
    for (int x = std::max(rect.x, 0); x < std::min(rect.x + rect.w, a->w); ++x) {
      const auto pa = frontend_test::PixelAt(a, x, y), pb = frontend_test::PixelAt(b, x, y);
      if (std::abs(pa.r - pb.r) + std::abs(pa.g - pb.g) + std::abs(pa.b - pb.b) + std::abs(pa.a - pb.a) > 60) ++count;
    }
  return count;
}

// A fresh game played the way a player starts it: the loading scene opens the map, whose first run
// starts level 1 by itself.
class RealScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetSession();
    frontend::SpriteCatalogue::RegisterNativeSizes();
    frontend::SoundBank::RegisterClipLengths();
    RegisterBuildList();
    if (engine::SceneManager::sceneCountInBuildSettings() <= kMapSceneIndex + 1)
      GTEST_SKIP() << "restaurant 1 has no level scene in the build list";
    engine::SceneManager::LoadScene(kLoadingSceneIndex);
    rt.frame();
    rt.frame();
    ASSERT_TRUE(rt.tap("Consent/PopUp/Frame/Yes"));  // the first run asks for consent
    rt.advance(5.0);
    ASSERT_EQ(rt.runtime().activeScene()->name(), "Restaurant1") << "level 1 did not start by itself";
    renderer = std::make_unique<frontend::OffscreenRenderer>(kWidth, kHeight);
    ASSERT_TRUE(renderer->ok()) << renderer->error();
  }

  engine::Node* Find(const std::string& path) {
    engine::Node* node = rt.runtime().activeScene()->Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node;
  }

  frontend::SurfacePtr Draw() { return Copy(renderer->Render(rt.runtime(), engine::Time::unscaledTime())); }

  // The node's rectangle on the frame, in pixels.
  SDL_Rect RectOf(const engine::Node& node) const {
    const auto view = frontend::CanvasView::Fit(kWidth, kHeight);
    const engine::Vector3 p = node.position(), s = node.lossyScale();
    const float w = std::abs(node.size.x * s.x), h = std::abs(node.size.y * s.y);
    const SDL_FPoint topLeft = view.ToPixels({p.x - w / 2, p.y + h / 2});
    return {static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(w * view.scale),
            static_cast<int>(h * view.scale)};
  }

  // Share of the node's rectangle that its pictures (node and children), or with `text` its own label,
  // put on the frame: what changes when they are hidden.
  double DrawnShare(engine::Node& node, bool text = false) {
    const auto with = Draw();
    std::vector<engine::Component*> hidden;
    if (text) {
      hidden.push_back(node.GetComponent<engine::Label>());
    } else {
      for (engine::Image* image : node.GetComponentsInChildren<engine::Image>())
        if (image->enabled()) hidden.push_back(image);
    }
    for (engine::Component* c : hidden) c->SetEnabled(false);
    const auto without = Draw();
    for (engine::Component* c : hidden) c->SetEnabled(true);
    const SDL_Rect rect = RectOf(node);
    return rect.w * rect.h > 0 ? static_cast<double>(Changed(with.get(), without.get(), rect)) / (rect.w * rect.h) : 0;
  }

  testing_support::TestRuntime rt;
  std::unique_ptr<frontend::OffscreenRenderer> renderer;
};

TEST_F(RealScenes, TheMapDrawsItsHeaderAndTellsOpenLevelsFromLockedOnes) {
  ASSERT_TRUE(rt.tap("Canvas/Hud/Pause"));
  rt.advance(1.0);
  ASSERT_TRUE(rt.tap("Canvas/PausePanel/Frame/Menu"));
  rt.advance(3.0);
  ASSERT_EQ(rt.runtime().activeScene()->name(), "MapScene");
  // This second visit opens the wheel by itself, and its close starts the achievement tutorial.
  ASSERT_TRUE(rt.tap("Canvas/SpinWheelPanel/Wheel/Frame/CloseButton"));
  rt.advance(1.0);
  ASSERT_TRUE(rt.tap("Canvas/AchievementsButton"));
  rt.advance(1.0);
  ASSERT_TRUE(rt.tap("Canvas/AchievementsPanel/Profile/Frame/CloseButton"));
  rt.advance(1.0);

  for (const char* item : {"XP", "Coins", "Gems", "Supplies", "Stars"}) {
    SCOPED_TRACE(item);
    engine::Node* header = Find(std::string("Canvas/Header/") + item);
    ASSERT_TRUE(header);
    EXPECT_GT(DrawnShare(*header), 0.6);
    engine::Node* value = Find(std::string("Canvas/Header/") + item + "/Value");
    ASSERT_TRUE(value);
    EXPECT_GT(DrawnShare(*value, true), 0.03) << "no text for '" << value->GetComponent<engine::Label>()->text << "'";
  }

  const std::string levels = "Canvas/Map/Levels/Restaurant1/";
  engine::Node* open = Find(levels + "1");
  engine::Node* locked = Find(levels + "2");
  ASSERT_TRUE(open && locked);
  EXPECT_GT(DrawnShare(*open), 0.5);
  EXPECT_GT(DrawnShare(*locked), 0.5);
  EXPECT_GT(DrawnShare(*Find(levels + "1/Number"), true), 0.03);
  // The open button and the locked one do not look alike.
  const auto frame = Draw();
  const SDL_Rect a = RectOf(*open), b = RectOf(*locked);
  const auto centreA = frontend_test::PixelAt(frame.get(), a.x + a.w / 2, a.y + a.h / 4);
  const auto centreB = frontend_test::PixelAt(frame.get(), b.x + b.w / 2, b.y + b.h / 4);
  EXPECT_FALSE(frontend_test::Near(centreA, centreB, 40));
  EXPECT_FALSE(rt.logged("is not in the sprite catalogue"));
}

TEST_F(RealScenes, ALevelInPlayDrawsItsKitchenHudAndTheSeatedCustomersOrder) {
  rt.advance(1.0);
  ASSERT_TRUE(rt.tap("Canvas/InstructionPanel/Frame/Play"));
  EprisodeManager* level = EprisodeManager::Instance();
  ASSERT_TRUE(level && level->custmerManager);
  CustmersScript* seated = nullptr;
  for (double t = 0; t < 40 && !seated; t += 0.5) {
    rt.advance(0.5);
    for (CustmersScript* c : level->custmerManager->Custmers)
      if (!c->orders.empty() && c->orderBoxItems.OrderPanel && c->orderBoxItems.OrderPanel->activeInHierarchy())
        seated = c;
  }
  ASSERT_TRUE(seated) << "no customer showed an order";

  engine::Node* kitchen = Find("Kitchen");
  ASSERT_TRUE(kitchen);
  // Every station and food source the player can tap is drawn at its place (locked ones take no tap).
  int places = 0;
  auto expectDrawn = [&](engine::Node* node) {
    const auto* button = node->GetComponent<engine::Button>();
    if (!node->activeInHierarchy() || !button || !button->enabled()) return;
    ++places;
    EXPECT_GT(DrawnShare(*node), 0.06) << node->name() << " is not drawn where it stands";
  };
  for (auto* station : kitchen->GetComponentsInChildren<ItemsProcessingScript>()) expectDrawn(station->node());
  for (auto* source : kitchen->GetComponentsInChildren<MainFoodItem>()) expectDrawn(source->node());
  EXPECT_GE(places, 3);  // level 1 opens the egg, the bread and the first stove

  for (const char* label : {"Canvas/Hud/Coins", "Canvas/Hud/Timer", "Canvas/Hud/Custmers"}) {
    engine::Node* node = Find(label);
    ASSERT_TRUE(node);
    EXPECT_GT(DrawnShare(*node, true), 0.03) << label;
  }

  EXPECT_GT(DrawnShare(*seated->orderBoxItems.OrderPanel), 0.4);
  // The patience bar is the green the scene tints it, not the dark of an untinted bar.
  ASSERT_TRUE(seated->orderBoxItems.timeBar);
  const auto frame = Draw();
  const SDL_Rect bar = RectOf(*seated->orderBoxItems.timeBar->node());
  const auto patience = frontend_test::PixelAt(frame.get(), bar.x + bar.w / 8, bar.y + bar.h / 2);
  EXPECT_GT(patience.g, patience.r + 40);
  EXPECT_GT(patience.g, patience.b + 40);
  for (size_t i = 0; i < seated->orders.size() && i < seated->orderBoxItems.OrderImage.size(); ++i) {
    engine::Image* slot = seated->orderBoxItems.OrderImage[i];
    SCOPED_TRACE(seated->orders[i]);
    EXPECT_EQ(slot->sprite, level->custmerManager->OrderPicture(seated->orders[i]));
    EXPECT_EQ(frontend::DescribePicture(slot->sprite).kind, frontend::PictureKind::Item);
    EXPECT_GT(DrawnShare(*slot->node()), 0.2);
  }
  EXPECT_FALSE(rt.logged("is not in the sprite catalogue"));
  EXPECT_FALSE(rt.logged("is unknown; drawing a placeholder piece"));
}

// Every item id restaurant 1's levels order, with the food levels a player can own (each upgradable
// food at each of its levels, in every combination), built by the game's own order-id code from the
// shipped game data: each has a picture of its own, made only of known foods.
TEST(RealSceneItems, EveryOrderOfRestaurantOneHasItsOwnPictureAtEveryUpgradeLevel) {
  testing_support::TestRuntime rt;
  const auto text = engine::Resources::LoadText("GameData");
  ASSERT_TRUE(text);
  GameData data;
  std::string error;
  ASSERT_TRUE(engine::json::Parse(*text, data, &error)) << error;
  ASSERT_FALSE(data.restorent.empty());
  const Resturant& restaurant = data.restorent[0];

  std::set<std::string> orderNames;
  for (const Eprisode& level : restaurant.eprisode)
    for (const Custmer& customer : level.custmer)
      for (Order order : customer.orders) orderNames.insert(std::string(OrderName(order)));
  ASSERT_GE(orderNames.size(), 10u);

  std::vector<size_t> upgradable;
  for (size_t i = 0; i < restaurant.shop.foodItems.size(); ++i)
    if (restaurant.shop.foodItems[i].isUpdateAble) upgradable.push_back(i);
  ASSERT_FALSE(upgradable.empty()) << "restaurant 1 has no upgradable food";

  // Every combination of owned levels, counted like an odometer.
  std::set<std::string> ids;
  Restorentshop shop = restaurant.shop;
  for (size_t i : upgradable) shop.foodItems[i].CurrentLevel = 1;
  for (bool more = true; more;) {
    for (const std::string& name : orderNames) ids.insert(BuildOrderId(name, shop).id);
    more = false;
    for (size_t i : upgradable) {
      FoodItems& food = shop.foodItems[i];
      if (food.CurrentLevel < food.MaxLevel) {
        ++food.CurrentLevel;
        more = true;
        break;
      }
      food.CurrentLevel = 1;
    }
  }
  ASSERT_GT(ids.size(), orderNames.size()) << "upgrade levels change no order id";

  frontend::FontBook fonts;
  frontend::PicturePainter painter(fonts);
  constexpr int kSize = 72;
  std::vector<std::string> list(ids.begin(), ids.end());
  std::vector<frontend::SurfacePtr> pictures;
  for (const std::string& id : list) {
    const auto description = frontend::DescribePicture(id);
    ASSERT_EQ(description.kind, frontend::PictureKind::Item) << id;
    for (const auto& piece : description.pieces) ASSERT_NE(piece.look, nullptr) << id << ": " << piece.food;
    pictures.push_back(painter.Paint(description, kSize, kSize));
  }
  for (size_t i = 0; i < list.size(); ++i)
    for (size_t j = i + 1; j < list.size(); ++j)
      EXPECT_GT(Changed(pictures[i].get(), pictures[j].get(), {0, 0, kSize, kSize}), 20)
          << list[i] << " looks like " << list[j];
}

}  // namespace
