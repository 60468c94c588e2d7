#pragma once
// The rewarded side offers of a level scene: the offer buttons in the top left corner, the offer dialog
// and the confirmation dialog.
//
// Node paths: Canvas/SideOffers/<type>                      an offer button ("doubleCoins", "serveAll",
//                                                           "noBurn", "fastCook", "freeGems", "freeCoins")
//             Canvas/SideOfferDialog/Frame/{Watch,Close}     watch the video, or decline the offer
//             Canvas/SideOfferDoneDialog/Frame/Ok            after the reward: back to the level
namespace engine {
class Node;
}

void BuildSideOffers(engine::Node* canvas);
