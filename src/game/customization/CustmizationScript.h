#pragma once
// The customization screen: page through a restaurant's themes, buy one for coins and gems, or put an
// owned (or free) one in use. It opens on the restaurant of the level tapped on the map in this visit,
// else on the newest unlocked restaurant, and returns to the map through a loading panel.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "game/data/GameData.h"

namespace engine {
class Image;
class Label;
struct AsyncOperation;
}  // namespace engine

// A theme's page and its price (coins 0: free).
struct Option {
  engine::Node* panel = nullptr;
  BuyPrice buyPrice;
};

// One restaurant's page and its themes.
struct RestaurantPanels {
  engine::Node* mainPanel = nullptr;
  std::vector<Option> options;
};

class CustmizationScript : public engine::Component {
 public:
  // Set in the scene.
  std::vector<RestaurantPanels> restaurantTabs;
  engine::Node* buyBtn = nullptr;
  engine::Node* selectBtn = nullptr;
  engine::Label* priceText = nullptr;
  engine::Label* CoinsText = nullptr;
  engine::Node* notEnoughtCoinsPanel = nullptr;
  std::vector<engine::Node*> loadingPanel;  // per restaurant
  std::vector<engine::Image*> FillBar;      // per restaurant

  int currentRestaurant = 0;  // 0-based
  int currentOption = 0;
  int lastSelectedOption = 0;

  // The screen's start-up: the restaurant, its theme in use, the coins.
  void OpenScreen();
  void ChangeOption(bool isNext);
  void BuyOption();
  void SelectOption();
  void PanelOff(engine::Node* panel);
  void BackToMapScene();

  void Update() override;

 private:
  RestaurantPanels* Tab();
  void ShowOption();

  std::shared_ptr<engine::AsyncOperation> async;
};
