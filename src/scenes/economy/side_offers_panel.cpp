/*
 * Builds the side-offer interface of a level on one canvas: hidden offer buttons, the dialog that
 * presents an offer, and the dialog that confirms the reward. A single SideOffersHandler on the
 * SideOffers node ties them together, holding pointers to the labels and pictures it needs while
 * the buttons only forward to it. A tap leads from an offer button to ClickOnOffer, then from the
 * dialog to ShowRewardedVideo or NotIntrested, and last from the confirmation to
 * CloseVideoCompleteDailouge.
 */
#include "scenes/economy/side_offers_panel.h"

#include <string>

#include "engine/node.h"
#include "engine/ui.h"
#include "game/rewards/SideOffersHandler.h"
#include "scenes/economy/panel_widgets.h"
#include "scenes/widgets.h"

namespace {
using engine::Node;

struct OfferLook {
  OfferType type;
  const char* name;
  const char* sprite;
};
// The order here decides the place on screen: entries 0 to 2 fill the first column from the top, 3
// to 5 the second. The name becomes the button's node name.
constexpr OfferLook kOffers[] = {
    {OfferType::doubleCoins, "doubleCoins", "booster_doubleCoins"},
    {OfferType::serveAll, "serveAll", "bell"},
    {OfferType::noBurn, "noBurn", "booster_noBurn"},
    {OfferType::fastCook, "fastCook", "booster_instantCook"},
    {OfferType::freeGems, "freeGems", "gems"},
    {OfferType::freeCoins, "freeCoins", "coins"},
};
// Two columns of three in the top left corner, clear of the kitchens' sources along the left wall.
constexpr float kX = -895, kColumnStep = 115, kTop = 370, kRowStep = 100, kSize = 72;  // scaled 1.4 when shown
}  // namespace

void BuildSideOffers(Node* canvas) {
  Node* holder = AddChild(canvas, "SideOffers");
  auto* handler = holder->AddComponent<SideOffersHandler>();
  handler->rewardSprites = {"gem", "coins"};
  handler->s = "check";

  PopUp dialog = AddPopUp(canvas, "SideOfferDialog", {900, 620}, "FREE OFFER");
  handler->dialouge = dialog.root;
  handler->coinPanel = AddChild(dialog.frame, "CoinPanel", {0, 40, 0});
  AddImage(handler->coinPanel, "Picture", "booster_doubleCoins", {0, 70, 0}, {150, 150});
  AddLabel(handler->coinPanel, "Text", "WATCH VIDEO \nTO DOUBLE EVERY TIP \nOF THIS LEVEL.", {0, -80, 0}, {760, 150},
           36, std::nullopt, true);
  handler->otherPanel = AddChild(dialog.frame, "OtherPanel", {0, 40, 0});
  // Description, picture and amount start blank, unlike the fixed wording of CoinPanel, and the
  // handler keeps pointers to them.
  handler->discription =
      AddLabel(handler->otherPanel, "Description", "", {0, 70, 0}, {760, 200}, 36, std::nullopt, true);
  handler->rewardImage =
      AddImage(handler->otherPanel, "Reward", "", {-60, -90, 0}, {90, 90})->GetComponent<engine::Image>();
  handler->rewardText = AddLabel(handler->rewardImage->node(), "Amount", "", {120, 0, 0}, {160, 70}, 40);
  AddCaptionButton(
      dialog.frame, "Watch", "button_green", {0, -220, 0}, {320, 100}, [handler] { handler->ShowRewardedVideo(); },
      "WATCH");
  // Derived from the frame so that the button stays in its corner: at 900 by 620 it lands at (400,
  // 260).
  const engine::Vector2 frame = dialog.frame->size;
  AddCaptionButton(dialog.frame, "Close", "close", {frame.x / 2 - 50, frame.y / 2 - 50, 0}, {80, 80},
                   [handler] { handler->NotIntrested(); });

  PopUp done = AddPopUp(canvas, "SideOfferDoneDialog", {800, 480}, "");
  Node* box = AddChild(done.frame, "Box", {0, 60, 0});
  handler->videoCompleteText = AddLabel(box, "Text", "", {0, 0, 0}, {720, 220}, 40, std::nullopt, true);
  AddCaptionButton(
      done.frame, "Ok", "button_green", {0, -150, 0}, {260, 100}, [handler] { handler->CloseVideoCompleteDailouge(); },
      "OK");

  for (size_t i = 0; i < std::size(kOffers); ++i) {
    // Entry 4, freeGems, gets column 1 and row 1, so x = -895 + 115 = -780 and y = 370 - 100 =
    // 270.
    const size_t column = i / 3;  // three offers to a column
    const size_t row = i % 3;
    engine::Button* button =
        AddCaptionButton(holder, kOffers[i].name, kOffers[i].sprite,
                         {kX + kColumnStep * static_cast<float>(column), kTop - kRowStep * static_cast<float>(row), 0},
                         {kSize, kSize}, nullptr);
    AddImage(button->node(), "Video", "video", {24, -24, 0}, {34, 34});
    auto* offer = button->node()->AddComponent<GamePlaySideOffer>();
    offer->offerType = kOffers[i].type;
    button->onClick.AddListener([handler, offer] { handler->ClickOnOffer(offer); });
    // Buttons start inactive, so no offer shows until its node is activated.
    button->node()->SetActive(false);
    handler->sideOffers.push_back(offer);
  }
}
