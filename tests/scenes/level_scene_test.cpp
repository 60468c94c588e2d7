// The level scene of the first restaurant as shipped: the instruction panel, a customer served through
// the waiter, its payment collected, and the dining layout loader's messages.
#include "scenes/level_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/animation.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/customers/CustmerManager.h"
#include "game/customers/CustmersScript.h"
#include "game/customers/OrderId.h"
#include "game/customers/TipScript.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/level/EprisodeManager.h"
#include "game/level/SoundManager.h"
#include "game/level/TimeText.h"
#include "game/waiter/WaiterScript.h"
#include "scenes/dining_layout.h"
#include "support/test_runtime.h"

namespace {

class LevelSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetSession();
    engine::SceneManager::RegisterScene(1, "Boot", [](engine::Scene& scene) {
      scene.CreateNode("GameDataManager")->AddComponent<GameDataManager>();  // the shipped game data
      scene.CreateNode("SoundManager")->AddComponent<SoundManager>();
    });
    engine::SceneManager::RegisterScene(2, "MapScene", [](engine::Scene& scene) { scene.CreateNode("Map"); });
    engine::SceneManager::RegisterScene(3, LevelSceneName(1),
                                        [this](engine::Scene& scene) { result = BuildLevelScene(scene, 1); });
    // The boot scene has to run first: the lines below need GameDataManager::Instance(), and the
    // level is built from its data.
    engine::SceneManager::LoadScene(1);
    t.frame();
    // These tests play the level itself; its guided first play has tests of its own.
    GameDataManager* store = GameDataManager::Instance();
    store->data.restorent.at(0).eprisode.at(0).isTutorialCompleted = true;
    // Saved as well as set, so that reading the save again keeps the flag. This has to happen
    // before the level scene loads.
    store->SaveJson();
    engine::SceneManager::LoadScene(3);
    t.frame();
    t.frame();
  }
  // The session is a singleton shared by the whole test program, so it must not carry this level's
  // state into the next test.
  void TearDown() override { GameManager::ResetSession(); }

  // Returns an empty string after recording a failure when the path is not found. EXPECT is used
  // because ASSERT works only in functions that return void.
  std::string Text(const std::string& path) {
    engine::Node* node = engine::SceneManager::GetActiveScene()->Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node ? node->GetComponent<engine::Label>()->text : "";
  }

  testing_support::TestRuntime t;
  LevelSceneResult result;
};

TEST_F(LevelSceneTest, ServesACustomerThroughTheWaiterAndCollectsThePayment) {
  ASSERT_TRUE(result.scene) << result.error;
  EprisodeManager* level = result.scene->level;
  EXPECT_EQ(EprisodeManager::Instance(), level);
  EXPECT_NE(engine::SceneManager::GetActiveScene()->Find("PassersBy/Passer0"), nullptr) << "passers-by walk past";
  EXPECT_EQ(level->currentWaiter, result.scene->kitchen.waiter);
  // What the shipped first level asks for.
  const Resturant& cafe = GameDataManager::Instance()->data.restorent.at(0);
  const Eprisode& first = cafe.eprisode.at(0);
  const int seconds = static_cast<int>(first.eprisodeTime);
  // The expected id and price are worked out from the shipped data, so changing the first level's
  // order or prices does not break the test.
  const OrderIdAndPrice dish = BuildOrderId(OrderName(first.custmer.at(0).orders.at(0)), cafe.shop);
  EXPECT_EQ(Text("Canvas/InstructionPanel/Frame/Coins"), "Earn " + std::to_string(first.targetCoins) + " Coins");
  EXPECT_EQ(Text("Canvas/InstructionPanel/Frame/Time"), "Level Time " + TimeText(seconds / 60, seconds % 60));
  EXPECT_EQ(Text("Canvas/InstructionPanel/Frame/Custmers"),
            "Serve " + std::to_string(first.custmer.size()) + " Customers");
  ASSERT_TRUE(t.tap("Canvas/InstructionPanel/Frame/Play"));

  // The very first level of the game seats everyone on seat index 1.
  t.advance(1.2);
  // Nodes are named from 1, so seat index 1 is seat2.
  engine::Node* seat = engine::SceneManager::GetActiveScene()->Find("Kitchen/seat2");
  ASSERT_NE(seat, nullptr);
  CustmersScript* customer = seat->GetComponentInChildren<CustmersScript>();
  ASSERT_NE(customer, nullptr);
  // The wait ends after 600 frames at the latest, so a customer who never orders fails the next
  // assertion instead of hanging the test.
  for (int i = 0; i < 600 && !customer->isOrderPlaced; ++i) t.frame();
  ASSERT_TRUE(customer->isOrderPlaced);
  ASSERT_EQ(customer->orders, (std::vector<std::string>{dish.id}));
  EXPECT_EQ(customer->orderBoxItems.OrderImage[0]->sprite, level->currentWaiter->items.at(dish.id));

  WaiterScript* waiter = level->currentWaiter;
  // The dish is put straight into his hand to skip the cooking. The id and the free flag describe
  // the same hand and have to change together.
  waiter->rightHandItemId = dish.id;
  waiter->isRightHandFree = false;
  ASSERT_TRUE(t.tap("Kitchen/seat2"));
  for (int i = 0; i < 600 && !customer->isOrderComplete; ++i) t.frame();
  ASSERT_TRUE(customer->isOrderComplete) << "the waiter handed the coffee over";
  EXPECT_TRUE(waiter->isRightHandFree);

  TipScript* pile = seat->GetComponent<TipScript>();
  ASSERT_TRUE(pile->istipActive);
  // With a single order, the pile on the table is worth exactly the price of that dish.
  EXPECT_EQ(pile->tipAmount, dish.price);
  ASSERT_TRUE(t.tap("Kitchen/seat2/Tip"));
  t.advance(1);
  EXPECT_EQ(Text("Canvas/Hud/Coins"), std::to_string(dish.price));
  // The counter shows the customers still to be served, so one finished customer takes it down by
  // one.
  EXPECT_EQ(Text("Canvas/Hud/Custmers"), std::to_string(first.custmer.size() - 1));
}

// Distance from `p` to the way a -> b -> c.
float OffWay(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c) {
  // Projects p onto the segment and clamps the result to its ends. For a segment from (0, 0) to
  // (10, 0) and p at (13, 4), u is 1.3, clamped to 1, and the distance is measured from (10, 0):
  // 5.
  auto toSegment = [p](engine::Vector3 from, engine::Vector3 to) {
    const engine::Vector3 d = to - from;
    const float length2 = d.x * d.x + d.y * d.y;
    // A segment of length zero has no direction; u stays 0, which avoids the division and measures
    // to its start.
    const float u = length2 > 0 ? std::clamp(((p.x - from.x) * d.x + (p.y - from.y) * d.y) / length2, 0.0f, 1.0f) : 0;
    return engine::Vector3::Distance(p, from + d * u);
  };
  return std::min(toSegment(a, b), toSegment(b, c));
}

// Play moves a customer straight from below the room to the seat and back; the picture walks through
// the nearer doorway on both ways, arrives when the customer does, and leaves in the customer's mood.
// The dish served flies from the waiter's hand to the table while the order already counts as served.
TEST_F(LevelSceneTest, CustomersAreDrawnThroughADoorAndTheServedDishFliesToTheTable) {
  ASSERT_TRUE(result.scene) << result.error;
  ASSERT_TRUE(t.tap("Canvas/InstructionPanel/Frame/Play"));
  engine::Node* seat = engine::SceneManager::GetActiveScene()->Find("Kitchen/seat2");
  ASSERT_NE(seat, nullptr);
  CustmersScript* customer = nullptr;
  for (int i = 0; i < 600 && !customer; ++i) {
    t.frame();
    customer = seat->GetComponentInChildren<CustmersScript>();
  }
  ASSERT_NE(customer, nullptr);
  engine::Node* figure = customer->node();
  const engine::Vector3 place = figure->parent()->position();
  const engine::Vector3 door{-700, -430, 0}, outside{-700, -760, 0};  // the left door of the shipped look
  // Play keeps its straight path in position(), and the detour through the door exists only in
  // drawOffset, so the two are added to get where the figure appears.
  auto drawn = [figure] { return figure->position() + figure->drawOffset; };

  // Larger than any distance in the room, so the first frame replaces it.
  float nearestDoor = 1e9f;
  int walked = 0;
  for (; walked < 600 && customer->isMoveStart; ++walked) {
    EXPECT_LT(OffWay(drawn(), outside, door, place), 2.0f) << "frame " << walked;
    nearestDoor = std::min(nearestDoor, engine::Vector3::Distance(drawn(), door));
    t.frame();
  }
  // Makes sure the loop really watched a walk; with no frames walked, the checks inside it would
  // never have run.
  EXPECT_GT(walked, 30);
  EXPECT_LT(nearestDoor, 15.0f) << "the customer is drawn through the door";
  EXPECT_EQ(figure->localPosition, engine::Vector3{});
  EXPECT_EQ(figure->drawOffset, engine::Vector3{}) << "seated where play has it";

  for (int i = 0; i < 600 && !customer->isOrderPlaced; ++i) t.frame();
  ASSERT_TRUE(customer->isOrderPlaced);
  WaiterScript* waiter = result.scene->level->currentWaiter;
  // A copy, because the order list is emptied when the dish is served while the name is still
  // needed afterwards.
  const std::string dish = customer->orders.at(0);
  waiter->rightHandItemId = dish;
  waiter->isRightHandFree = false;
  ASSERT_TRUE(t.tap("Kitchen/seat2"));
  // Stops on the very frame the hand lets go, so the checks below see the picture still in flight.
  for (int i = 0; i < 600 && waiter->rightHandItemId == dish; ++i) t.frame();
  EXPECT_TRUE(customer->orders.empty()) << "served at the hand-over, not when the picture lands";
  engine::Image* flying =
      engine::SceneManager::GetActiveScene()->Find("Kitchen/RightHandFlight")->GetComponent<engine::Image>();
  EXPECT_EQ(flying->sprite, waiter->items.at(dish));
  EXPECT_TRUE(flying->node()->activeInHierarchy());
  // Half a second is enough for the flight to end: the picture then lies at the table with its
  // scale down to zero.
  t.advance(0.5);
  EXPECT_EQ(flying->node()->position(), seat->Find("Table")->position());
  EXPECT_EQ(flying->node()->localScale, engine::Vector3{}) << "landed and gone";

  for (int i = 0; i < 600 && !customer->isOrderComplete; ++i) t.frame();
  ASSERT_TRUE(customer->isOrderComplete);
  t.frame();
  EXPECT_EQ(customer->sG->AnimationName(), CustmersScript::kWalkHappy);
  // Started afresh for the way out; the value from the way in would already pass the check.
  nearestDoor = 1e9f;
  engine::Vector3 last = drawn();
  for (int i = 0; i < 600 && customer->isMoveStart; ++i) {
    // Taken before the frame is stepped, so after the loop it holds the last place he was drawn
    // while still walking.
    last = drawn();
    // The same way as before with its ends swapped: seat, door, outside.
    EXPECT_LT(OffWay(last, place, door, outside), 2.0f) << "frame " << i;
    nearestDoor = std::min(nearestDoor, engine::Vector3::Distance(last, door));
    t.frame();
  }
  EXPECT_LT(nearestDoor, 15.0f) << "the customer is drawn leaving through the door";
  EXPECT_LT(engine::Vector3::Distance(last, outside), 15.0f);
  EXPECT_FALSE(figure->activeSelf());
}

// The bubble's order pictures as it shrinks from three open orders to one: centred in the bubble,
// inside it, apart from each other and large enough to read.
TEST_F(LevelSceneTest, OrderPicturesSitCentredInsideTheBubbleForOneToThreeOrders) {
  ASSERT_TRUE(result.scene) << result.error;
  ASSERT_TRUE(t.tap("Canvas/InstructionPanel/Frame/Play"));
  t.advance(1.2);
  CustmersScript* customer =
      engine::SceneManager::GetActiveScene()->Find("Kitchen/seat2")->GetComponentInChildren<CustmersScript>();
  ASSERT_NE(customer, nullptr);
  for (int i = 0; i < 600 && !customer->isOrderPlaced; ++i) t.frame();
  ASSERT_TRUE(customer->isOrderPlaced);
  const std::string dish = customer->orders.at(0);
  // One more than the bubble is to show, as each round completes an order before it measures: 4
  // becomes 3, then 2, then 1.
  customer->orders.assign(4, dish);
  // Kept as long as the order list, with one tip for each order.
  customer->tip.assign(4, 1);

  struct Box {
    float left, right, bottom, top;
  };
  // Takes position as the centre and half the scaled size to each side. The absolute value keeps
  // left below right for a mirrored node: width 100 at scale -0.5 around x 0 gives -25 to 25.
  auto boxOf = [](const engine::Node& n) {
    const engine::Vector3 p = n.position(), s = n.lossyScale();
    const float w = std::abs(n.size.x * s.x) / 2, h = std::abs(n.size.y * s.y) / 2;
    return Box{p.x - w, p.x + w, p.y - h, p.y + h};
  };
  // The counter is unsigned; the loop ends when it reaches 0, before it could wrap around.
  for (size_t open = 3; open >= 1; --open) {
    SCOPED_TRACE(open);
    customer->OnOrderComplete(dish, "");
    t.frame();
    ASSERT_EQ(customer->orders.size(), open);
    const engine::Node& bubble = *customer->orderBoxItems.OrderPanel;
    ASSERT_TRUE(bubble.activeInHierarchy());
    const Box outer = boxOf(bubble);
    std::vector<Box> pictures;
    for (engine::Image* slot : customer->orderBoxItems.OrderImage)
      if (slot->node()->activeInHierarchy()) pictures.push_back(boxOf(*slot->node()));
    ASSERT_EQ(pictures.size(), open);
    // Starts the wrong way round on purpose: the first picture inside the bubble pulls both edges
    // to its own, and later ones widen the span.
    float left = outer.right, right = outer.left;
    for (size_t i = 0; i < pictures.size(); ++i) {
      const Box& a = pictures[i];
      EXPECT_GE(a.left, outer.left);
      EXPECT_LE(a.right, outer.right);
      EXPECT_GE(a.bottom, outer.bottom);
      EXPECT_LE(a.top, outer.top);
      EXPECT_GE(a.right - a.left, 50) << "a picture too small to read";
      left = std::min(left, a.left);
      right = std::max(right, a.right);
      // Compares with the earlier pictures only, so each pair is tested once. Two boxes are apart
      // if they are separated along either axis, and touching edges are allowed.
      for (size_t j = 0; j < i; ++j) {
        const Box& b = pictures[j];
        EXPECT_TRUE(a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom)
            << i << " on " << j;
      }
    }
    // The middle of the whole row is compared with the middle of the bubble, so single pictures
    // may sit off centre.
    EXPECT_NEAR((left + right) / 2, (outer.left + outer.right) / 2, 1.0) << "the pictures are not centred";
  }
}

TEST(DiningLayout, ShippedRestaurantLoadsAndBadDocumentsAreNamed) {
  // The runtime lives only inside the lambda, so the returned layout has to stand on its own once
  // it is gone.
  const DiningLayoutResult shipped = [] {
    testing_support::TestRuntime t;
    return LoadDiningLayout(1);
  }();
  ASSERT_TRUE(shipped.layout) << shipped.error;
  EXPECT_FALSE(shipped.layout->figures.empty());

  // Each document is paired with its full message, which begins with the name passed to the
  // parser, here d, and then names the faulty field. The last one has -1 coins, outside the range
  // 0 to 100.
  const std::pair<const char*, const char*> bad[] = {
      {"[]", "d: not a JSON object"},
      {R"({"restaurant": 1})", "d: \"figures\" is missing"},
      {R"({"restaurant": 1, "figures": []})", "d: \"figures\" must list at least one figure"},
      {R"({"restaurant": 1, "figures": [{"look": "customer0", "start": [1]}]})",
       "d: figures[0].start: expected [x, y]"},
      {R"({"restaurant": 1, "figures": [{"look": "c", "start": [1, 2]}], "pile": {"small": "s", "large": "l",
          "coin": "c", "coins": -1, "offset": [0, 0]}})",
       "d: pile.coins must be a whole number from 0 to 100"},
  };
  for (const auto& [text, message] : bad) {
    const DiningLayoutResult r = ParseDiningLayout(text, "d");
    EXPECT_FALSE(r.layout) << text;
    EXPECT_EQ(r.error, message);
  }
  // Loading by number needs a runtime again, whereas the documents above are parsed from plain
  // text without one.
  testing_support::TestRuntime t;
  EXPECT_EQ(LoadDiningLayout(9).error, "dining/restaurant9: no such text asset");
}

}  // namespace
