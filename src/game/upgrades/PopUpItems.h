#pragma once
// The buy pop-up of an upgrade: its widgets, set by the scene builder. The map's upgrade shop and the
// level's required-upgrade offer share this layout and the way it is filled (FillBuyPopUp).
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Animator;
class Button;
class Image;
class Label;
class Node;
}  // namespace engine
struct Appliances;
struct FoodItems;

class PopUpItems : public engine::Component {
 public:
  engine::Image* item = nullptr;  // picture of the level being bought
  engine::Label* name = nullptr;
  engine::Label* coins = nullptr;     // coins price; its parent node moves between pos1 and pos2
  engine::Label* diamonds = nullptr;  // gems price; its parent node is shown only for a gems price
  engine::Label* dis = nullptr;       // what the next level changes
  engine::Label* barName = nullptr;
  engine::Image* fillbarUper = nullptr;
  engine::Image* fillBar = nullptr;
  engine::Animator* barAnim = nullptr;  // states "arrow" and "arrow2"
  engine::Button* updateBtn = nullptr;
  engine::Vector3 pos1, pos2;       // local positions of the coins price
  engine::Label* cCoins = nullptr;  // the player's coins
  engine::Label* cGems = nullptr;   // the player's gems
  engine::Node* notEnoughtPanel = nullptr;
  engine::Label* notEnoughtPanelText = nullptr;
};

// Fills the bar, texts, arrow state and price labels for a record at owned level `level`, as the shop's
// buy pop-up shows the step to level + 1. Returns the arrow state to play ("" for none).
std::string FillBuyPopUp(PopUpItems& popUp, const FoodItems& food, int level);
std::string FillBuyPopUp(PopUpItems& popUp, const Appliances& appliance, int level);

// The not-enough text for a price the player cannot pay ("" when both are enough).
std::string NotEnoughResourcesText(int coinsShort, int gemsShort);
