/*
 * Puts the daily spin on the map: a SpinWheel component on the map's button with a countdown below
 * it, and a panel holding the wheel, its buttons and the prize pop-up. Installation gives the
 * component its prize pictures, texts and easing curves; MakeWheelPanel, stored in spin->panel,
 * hands it the nodes it works on and ends with OnPanelMade. One sector table feeds both the drawn
 * wedges and the component's prize lists, which keeps the two in step.
 */
#include "scenes/meta/wheel_panel.h"

#include <cmath>
#include <string>

#include "engine/node.h"
#include "engine/ui.h"
#include "game/map/MapFeatures.h"
#include "game/wheel/SpinWheel.h"
#include "game/wheel/StarsAnimation.h"
#include "scenes/map_scene.h"
#include "scenes/widgets.h"

namespace {

using engine::Node;

constexpr float kPi = 3.14159265f;
constexpr float kWheelSize = 620;

struct Sector {
  const char* picture;
  const char* text;
};
// In the order of the wheel's prize table.
constexpr Sector kSectors[] = {{"gem", "3 Gems"},      {"coins", "150 Coins"},     {"supplies", "30 Supplies"},
                               {"coins", "300 Coins"}, {"gem", "5 Gems"},          {"supplies", "10 Supplies"},
                               {"coins", "500 Coins"}, {"supplies", "50 Supplies"}};

// The sectors' prizes on the turning wheel: sector k is the k-th wedge clockwise from the top.
void AddSectorPrizes(Node* wheel) {
  constexpr int count = static_cast<int>(std::size(kSectors));
  const float wedge = 360.0f / count;
  for (int k = 0; k < count; ++k) {
    // The half puts each prize in the middle of its wedge. Eight sectors make wedges of 45
    // degrees, so sector 0 sits at 22.5 and sector 2 at 112.5 degrees.
    const float clockwise = wedge * (static_cast<float>(k) + 0.5f);
    const float a = clockwise * kPi / 180;
    Node* prize = wheel->CreateChild("Sector" + std::to_string(k));
    // Sine gives x and cosine y because the angle starts at the top and runs clockwise: sector 0
    // lands near (76.5, 184.8).
    prize->localPosition = {200 * std::sin(a), 200 * std::cos(a), 0};
    // Positive z turns counter-clockwise, so the minus leans the prize with its wedge, its top
    // pointing away from the hub.
    prize->localEulerAngles.z = -clockwise;
    AddImage(prize, "Picture", kSectors[k].picture, {0, 20, 0}, {80, 80});
    AddLabel(prize, "Amount", kSectors[k].text, {0, -40, 0}, {150, 40}, 24, engine::Color::white(), true);
  }
}

void AddStars(Node* frame) {
  Node* stars = frame->CreateChild("Stars");
  auto* twinkle = stars->AddComponent<StarsAnimation>();
  twinkle->min = 0.1f;
  twinkle->max = 0.4f;
  const engine::Vector3 places[] = {{-450, 330, 0},  {450, 330, 0},  {-470, 20, 0},  {470, 20, 0},
                                    {-420, -250, 0}, {420, -250, 0}, {-300, 400, 0}, {300, 400, 0}};
  for (size_t i = 0; i < std::size(places); ++i)
    AddImage(stars, "Star" + std::to_string(i), "star", places[i], {56, 56});
}

// The wheel panel under `holder`.
void MakeWheelPanel(Node* holder, SpinWheel* spin) {
  Panel panel = AddPanel(holder, "Wheel", {1180, 1000}, kMapPanelLook, "DAILY SPIN");
  spin->dailySpin = panel.root;
  Node* frame = panel.frame;
  AddStars(frame);
  Node* wheel = AddImage(frame, "Wheel", "wheel", {0, 40, 0}, {kWheelSize, kWheelSize});
  spin->spin = wheel;
  AddSectorPrizes(wheel);
  // The pointer hangs on the frame, not on the wheel, so it stays still while the wheel turns; y =
  // 40 + 310 = 350 is the wheel's top edge.
  AddImage(frame, "Pointer", "arrow_down", {0, 40 + kWheelSize / 2, 0}, {90, 90});

  spin->spinBtn =
      AddButton(
          frame, "SpinButton", "button_green", {0, -390, 0}, {320, 100}, [spin] { spin->clickOnSpinbutton(); }, "SPIN")
          ->node();
  // Stands in the same place as the spin button and starts hidden, so the two are alternatives.
  // The blanks in its caption leave room for the video icon.
  Node* video = AddButton(
                    frame, "VideoSpinButton", "button_blue", {0, -390, 0}, {360, 100},
                    [spin] { spin->ShowRewardedVideo(); }, "   SPIN")
                    ->node();
  AddImage(video, "Icon", "video", {-120, 0, 0}, {70, 70});
  video->SetActive(false);
  spin->watchVideoBtn = video;
  Node* timer = AddImage(frame, "Countdown", "bar_dark", {0, -300, 0}, {460, 56});
  AddLabel(timer, "Caption", "Free spin in", {-110, 0, 0}, {220, 56}, 28, engine::Color::white());
  spin->Timer = AddLabel(timer, "Text", "", {110, 0, 0}, {200, 56}, 30, engine::Color::white(), true);
  AddButton(frame, "CloseButton", "close", {540, 450, 0}, {80, 80}, [spin] { spin->clickOnCrossButton(); });

  // The prize pop-up, over the wheel.
  Node* prize = AddImage(panel.root, "Prize", "rect_black", {0, 0, 0}, {1920, 1080}, true);
  // The pop-up hangs on the panel's root, added after the frame, so it covers the wheel, buttons
  // included.
  prize->GetComponent<engine::Image>()->color = {1, 1, 1, 0.4f};
  Node* prizeFrame = AddImage(prize, "Frame", "panel_cream", {0, 0, 0}, {700, 560});
  AddLabel(prizeFrame, "Title", "YOU WON", {0, 200, 0}, {600, 80}, 52, std::nullopt, true);
  AddImage(prizeFrame, "Sunburst", "sunburst", {0, 30, 0}, {320, 320});
  Node* picture = AddImage(prizeFrame, "Picture", "", {0, 30, 0}, {170, 170});
  spin->claimRewardImage = picture->GetComponent<engine::Image>();
  spin->rewardText = AddLabel(prizeFrame, "Text", "", {0, -110, 0}, {600, 60}, 44, std::nullopt, true);
  AddButton(
      prizeFrame, "ClaimButton", "button_green", {0, -200, 0}, {300, 100}, [spin] { spin->giveReward(); }, "CLAIM");
  prize->SetActive(false);
  spin->claimRewardDialogue = prize;
  spin->OnPanelMade();
}

}  // namespace

void InstallSpinWheel(MapFeatureSlot& slot) {
  if (slot.buttons.empty()) return;
  Node* button = slot.buttons[0];
  auto* spin = button->AddComponent<SpinWheel>();
  spin->mSS = slot.map;

  Node* countdown = AddImage(button, "Countdown", "bar_dark", {0, -72, 0}, {170, 36});
  spin->TimerText = AddLabel(countdown, "Text", "", {0, 0, 0}, {170, 36}, 24, engine::Color::white(), true);

  // Entry k of both lists is the k-th wedge drawn by AddSectorPrizes.
  for (const Sector& sector : kSectors) {
    spin->reward.push_back(sector.picture);
    spin->rewardstring.push_back(sector.text);
  }
  // Three ways to slow to a stop: each runs from 0 to 1, quick at first and flat at the end. At x
  // = 0.5 they stand at 0.875, 0.9375 and about 0.71.
  spin->animationCurves = {
      [](float x) { return 1 - std::pow(1 - x, 3.0f); },
      [](float x) { return 1 - std::pow(1 - x, 4.0f); },
      [](float x) { return std::sin(x * kPi / 2); },
  };

  Node* holder = slot.panelRoot;
  holder->SetActive(true);  // a container: the wheel panel inside opens and closes
  spin->panel.Set([holder, spin] { MakeWheelPanel(holder, spin); });
  // The tap goes to ShowSpin alone; the listener itself calls neither Make nor ShowPanle, unlike
  // those of the profile and customization.
  if (auto* open = button->GetComponent<engine::Button>()) open->onClick.AddListener([spin] { spin->ShowSpin(); });
}
