/*
 * Puts the player's profile on the map: a SetProfileValues component on the trophy button, and a
 * panel with an achievements page and a statistics page. The component and its counter badge exist
 * from installation on, while the panel's nodes are made when the trophy is tapped.
 * MakeProfilePanel writes the labels, rows and gem pictures into the component's fields and calls
 * OnPanelMade once they are all in place.
 */
#include "scenes/meta/profile_panel.h"

#include <string>

#include "engine/node.h"
#include "engine/ui.h"
#include "game/achievements/RowGrid.h"
#include "game/achievements/SetProfileValues.h"
#include "game/map/MapFeatures.h"
#include "game/map/MapSelectionScript.h"
#include "scenes/map_scene.h"
#include "scenes/widgets.h"

namespace {

using engine::Node;

constexpr engine::Vector2 kRowSize{820, 100};

// id becomes the row's node name and icon its picture; left and right are the words handed to the
// profile for either side of the target, as in "Serve" and "customers".
struct Row {
  const char* id;
  const char* icon;
  const char* left;
  const char* right;
};
// In the order of the saved achievements.
constexpr Row kRows[SetProfileValues::kAchievementCount] = {
    {"customers_served", "happy", "Serve", "customers"},
    {"spins", "wheel", "Spin the wheel", "times"},
    {"orders_delivered", "plate", "Deliver", "orders"},
    {"upgrades", "arrow_up", "Buy", "upgrades"},
    {"coins_spent", "coins", "Spend", "coins"},
    {"gems_spent", "gem", "Spend", "gems"},
    {"items_binned", "bin", "Throw", "items in the bin"},
    {"items_burned", "fire", "Burn", "items"},
    {"coins_earned", "coins", "Earn", "coins"},
    {"customers_regular", "customer", "Welcome", "regulars"},
    {"stars", "star", "Collect", "stars"},
    {"supplies_used", "supplies", "Use", "supplies"},
    {"angry_customers", "angry", "Meet", "angry customers"},
};

// A row whose children stand in the positions SetProfileValues reads.
Node* AddRow(Node* list, SetProfileValues* profile, int index) {
  // Children are found by position, so their order here is fixed: Name 0, Description 1, Icon 2,
  // RewardIcon 3, Reward 4, GemStart 5, Progress 6, CollectButton 7, Completed 8. Inside Progress,
  // Fill comes before Value.
  const Row& r = kRows[index];
  Node* row = AddImage(list, r.id, "bar_cream", {0, 0, 0}, kRowSize);
  AddLabel(row, "Name", "", {-120, 24, 0}, {420, 44}, 32, std::nullopt, true);
  AddLabel(row, "Description", "", {-120, -22, 0}, {420, 40}, 24);
  AddImage(row, "Icon", r.icon, {-350, 0, 0}, {80, 80});
  AddImage(row, "RewardIcon", "gem", {110, 24, 0}, {40, 40});
  AddLabel(row, "Reward", "", {155, 24, 0}, {60, 40}, 28, std::nullopt, true);
  AddChild(row, "GemStart", {110, 24, 0});
  Node* bar = AddImage(row, "Progress", "bar_grey", {135, -24, 0}, {190, 28});
  auto* fill = AddImage(bar, "Fill", "bar_green", {0, 0, 0}, {190, 28})->GetComponent<engine::Image>();
  fill->filled = true;
  fill->fillAmount = 0;
  AddLabel(bar, "Value", "", {0, 0, 0}, {190, 28}, 20, engine::Color::white(), true);
  // The button passes on the row's own index, so row i must be entry i of the profile's
  // achievements. It shares its place with the Completed tick, and both start hidden.
  AddButton(
      row, "CollectButton", "button_green", {318, 0, 0}, {172, 72},
      [profile, index] { profile->btnCollectReward(index); }, "COLLECT")
      ->node()
      ->SetActive(false);
  AddImage(row, "Completed", "tick", {318, 0, 0}, {70, 70})->SetActive(false);
  // The three lists grow together, one entry per row, so one index serves them all.
  profile->achievements.push_back(row);
  profile->leftTargetText.push_back(r.left);
  profile->rightTargetText.push_back(r.right);
  return row;
}

// The new label goes back through `text` straight into a field of the profile; the badge itself
// starts hidden.
Node* AddBadge(Node* parent, engine::Vector3 at, engine::Label** text) {
  Node* badge = AddImage(parent, "Counter", "circle_red", at, {50, 50});
  *text = AddLabel(badge, "Text", "0", {0, 0, 0}, {50, 50}, 28, engine::Color::white(), true);
  badge->SetActive(false);
  return badge;
}

void AddStatistics(Node* page, SetProfileValues* p) {
  struct Stat {
    const char* caption;
    engine::Label** value;
  };
  // Each entry holds the address of a label field, which the loop fills with the label it makes.
  // The loop's count of 9 has to match the entries.
  const Stat stats[] = {{"Customers served", &p->customer_served}, {"Coins earned", &p->coins_earned},
                        {"Gems earned", &p->gems_earned},          {"Levels tried", &p->levels_tried},
                        {"Levels failed", &p->levels_failed},      {"Angry customers", &p->angry_customers},
                        {"Items burned", &p->items_burned},        {"Items trashed", &p->items_trashed},
                        {"Customer likes", &p->customer_likes}};
  for (int i = 0; i < 9; ++i) {
    // Lines are 75 apart, from y = 260 down to 260 - 600 = -340, which leaves 11 between bars 64
    // high.
    Node* line = AddImage(page, "Stat" + std::to_string(i + 1), "bar_cream",
                          {0, 260 - 75.0f * static_cast<float>(i), 0}, {900, 64});
    AddLabel(line, "Caption", stats[i].caption, {-180, 0, 0}, {500, 60}, 32);
    *stats[i].value = AddLabel(line, "Value", "0", {300, 0, 0}, {240, 60}, 34, std::nullopt, true);
  }
}

// The profile panel under `holder`, filled with what the profile shows.
void MakeProfilePanel(Node* holder, MapSelectionScript* map, SetProfileValues* profile) {
  Panel panel = AddPanel(holder, "Profile", {1780, 1010}, kMapPanelLook, "PROFILE");
  Node* frame = panel.frame;
  Node* gemsBox = AddImage(frame, "Gems", "bar_cream", {-690, 430, 0}, {240, 70});
  Node* gemIcon = AddImage(gemsBox, "Icon", "gem", {-90, 0, 0}, {60, 60});
  profile->diamondText = AddLabel(gemsBox, "Value", "0", {20, 0, 0}, {160, 60}, 36, std::nullopt, true);
  profile->position2 = gemIcon;

  // The rows are all made at the list's origin; placing them is left to the RowGrid.
  Node* list = AddChild(frame, "Achievements", {0, -40, 0});
  list->AddComponent<RowGrid>();
  for (int i = 0; i < SetProfileValues::kAchievementCount; ++i) AddRow(list, profile, i);
  Node* statistics = AddChild(frame, "Statistics", {0, -40, 0}, false);
  AddStatistics(statistics, profile);

  engine::Button* achievementsTab = AddButton(
      frame, "AchievementsTab", "button_orange", {-260, 340, 0}, {420, 80},
      [list, statistics] {
        list->SetActive(true);
        statistics->SetActive(false);
      },
      "ACHIEVEMENTS");
  AddBadge(achievementsTab->node(), {200, 35, 0}, &profile->notificationInDialogueText);
  AddButton(
      frame, "StatisticsTab", "button_blue", {260, 340, 0}, {420, 80},
      [list, statistics, profile] {
        list->SetActive(false);
        statistics->SetActive(true);
        profile->ClickOnPanelStatusBtn();
      },
      "STATISTICS");
  AddButton(frame, "CloseButton", "close", {840, 455, 0}, {80, 80}, [map, root = panel.root] { map->HidePanel(root); });

  for (int i = 0; i < 5; ++i) {
    Node* gem = AddImage(panel.root, "FlyingGem" + std::to_string(i + 1), "gem", {0, 0, 0}, {60, 60});
    // Scaled to zero, the five gems stay unseen until something gives them a size.
    gem->localScale = {0, 0, 0};
    profile->gems.push_back(gem);
  }
  profile->OnPanelMade();
}

}  // namespace

void InstallProfile(MapFeatureSlot& slot) {
  // Without a trophy button there is nothing to carry the component, so the whole feature is left
  // out.
  if (slot.buttons.empty()) return;
  Node* trophy = slot.buttons[0];
  MapSelectionScript* map = slot.map;
  auto* profile = trophy->AddComponent<SetProfileValues>();
  profile->mSS = map;
  profile->Trophy = trophy;
  profile->StatsButton = trophy;
  profile->trophyImage = "trophy";
  AddBadge(trophy, {42, 42, 0}, &profile->notificationText);

  Node* holder = slot.panelRoot;
  holder->SetActive(true);  // a container: the profile panel inside opens and closes
  profile->panel.Set([holder, map, profile] { MakeProfilePanel(holder, map, profile); });
  if (auto* open = trophy->GetComponent<engine::Button>())
    open->onClick.AddListener([map, profile, holder] {
      // Make comes before GetChild(0), which finds the profile only once it stands under the
      // holder; the component is told of the tap last.
      profile->panel.Make();
      map->ShowPanle(holder->GetChild(0));
      profile->ClickOnStatusBtn();
    });
}
