/*
 * Pages through one restaurant's themes and buys or applies them. OpenScreen must run first: it
 * reloads the store and sets the restaurant and theme that the other steps share. ChangeOption
 * moves currentOption and decides which button shows; BuyOption pays, records ownership and ends
 * in SelectOption, which hands the choice to CustomizationManager. BackToMapScene starts a scene
 * load whose handle Update then polls for the loading bar. Indices here count from 0, while
 * preference keys and CurrentRestorent count from 1.
 */
#include "game/customization/CustmizationScript.h"

#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/ads/Quillora.h"
#include "game/customization/CustomizationManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/level/PanelAnimationHandler.h"

namespace {

void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

// The bounds check gives nullptr for a restaurant without a tab, so callers test the result before
// using it. The pointer goes into restaurantTabs and holds only while that list is not resized.
RestaurantPanels* CustmizationScript::Tab() {
  if (currentRestaurant < 0 || currentRestaurant >= static_cast<int>(restaurantTabs.size())) return nullptr;
  return &restaurantTabs[static_cast<size_t>(currentRestaurant)];
}

void CustmizationScript::OpenScreen() {
  auto* store = GameDataManager::Instance();
  if (!store) return;
  store->LoadJson();
  const std::vector<Resturant>& records = store->data.restorent;
  if (GameManager::Instance().iSLevelBtnClicked) {
    currentRestaurant = GameManager::Instance().CurrentRestorent - 1;
  } else {
    currentRestaurant = 0;
    // Searches from the end, so the highest unlocked index wins: with restaurants 0 and 1 unlocked
    // out of four, it stops at 1. If none is unlocked, index 0 stays.
    for (int i = static_cast<int>(records.size()) - 1; i >= 0; --i)
      if (records[static_cast<size_t>(i)].isUnlocked) {
        currentRestaurant = i;
        break;
      }
  }
  for (RestaurantPanels& tab : restaurantTabs) SetShown(tab.mainPanel, false);
  currentOption = CustomizationManager::CurrentTheme(currentRestaurant + 1);
  if (RestaurantPanels* tab = Tab()) {
    // The theme number comes from the preferences and may lie outside this tab's list; theme 0
    // then replaces it before it is used as an index.
    if (currentOption < 0 || currentOption >= static_cast<int>(tab->options.size())) currentOption = 0;
    SetShown(tab->mainPanel, true);
    for (const Option& option : tab->options) SetShown(option.panel, false);
    if (!tab->options.empty()) SetShown(tab->options[static_cast<size_t>(currentOption)].panel, true);
  }
  // The theme shown on opening counts as the one in use, which is why both buttons start hidden.
  lastSelectedOption = currentOption;
  SetShown(buyBtn, false);
  SetShown(selectBtn, false);
  if (CoinsText) CoinsText->text = std::to_string(store->data.playerData.stats.currentCoins);
}

void CustmizationScript::ChangeOption(bool isNext) {
  RestaurantPanels* tab = Tab();
  if (!tab || tab->options.empty()) return;
  const int count = static_cast<int>(tab->options.size());
  // Wraps at both ends. With 3 themes, going back from 0 gives -1 % 3 = -1, then +3 makes 2; going
  // forward from 2 gives 3 % 3 = 0. Adding count is needed because % keeps the negative sign in
  // C++.
  currentOption = ((isNext ? currentOption + 1 : currentOption - 1) % count + count) % count;
  for (const Option& option : tab->options) SetShown(option.panel, false);
  const Option& shown = tab->options[static_cast<size_t>(currentOption)];
  SetShown(shown.panel, true);
  const bool bought =
      engine::PlayerPrefs::GetInt(CustomizationManager::OptionKey(currentRestaurant + 1, currentOption), 0) == 1;
  // The theme in use comes first, since it needs neither button even if it was never bought.
  if (currentOption == lastSelectedOption) {
    SetShown(buyBtn, false);
    SetShown(selectBtn, false);
  } else if (!bought && shown.buyPrice.coins > 0) {
    SetShown(buyBtn, true);
    if (priceText) priceText->text = std::to_string(shown.buyPrice.coins);
    SetShown(selectBtn, false);
  } else {
    SetShown(selectBtn, true);
    SetShown(buyBtn, false);
  }
}

void CustmizationScript::BuyOption() {
  RestaurantPanels* tab = Tab();
  auto* store = GameDataManager::Instance();
  if (!tab || !store || currentOption >= static_cast<int>(tab->options.size())) return;
  const BuyPrice price = tab->options[static_cast<size_t>(currentOption)].buyPrice;
  bool paid = false;
  // Both balances are checked before either is reduced, so a purchase that lacks one currency
  // takes nothing. With 500 coins and 1 gem, a price of 300 coins and 2 gems leaves paid false and
  // both balances as they were.
  store->Change([&](GameData& d) {
    Stats& stats = d.playerData.stats;
    paid = stats.currentCoins >= price.coins && stats.currentJems >= price.daimonds;
    if (!paid) return;
    stats.currentCoins -= price.coins;
    stats.currentJems -= price.daimonds;
  });
  if (!paid) {
    PanelAnimationHandler::PanelOnOff(notEnoughtCoinsPanel, true, 0);
    return;
  }
  if (CoinsText) CoinsText->text = std::to_string(store->data.playerData.stats.currentCoins);
  // Ownership is stored under the same key ChangeOption reads, so the theme offers selection
  // instead of a price when paged to later.
  engine::PlayerPrefs::SetInt(CustomizationManager::OptionKey(currentRestaurant + 1, currentOption), 1);
  SelectOption();
}

void CustmizationScript::SelectOption() {
  if (CustomizationManager* manager = CustomizationManager::Instance())
    manager->Select(currentRestaurant, currentOption);
  SetShown(buyBtn, false);
  SetShown(selectBtn, false);
  // Moves the in-use mark, so ChangeOption hides both buttons on this theme from now on.
  lastSelectedOption = currentOption;
}

void CustmizationScript::PanelOff(engine::Node* /*panel*/) {
  PanelAnimationHandler::PanelOnOff(notEnoughtCoinsPanel, false, 0);
}

void CustmizationScript::BackToMapScene() {
  if (async) return;  // already on its way
  // A CurrentRestorent of 0 gives -1, which becomes a huge size_t, so the single upper-bound test
  // also rejects it.
  const auto r = static_cast<size_t>(GameManager::Instance().CurrentRestorent - 1);
  if (r < loadingPanel.size()) SetShown(loadingPanel[r], true);
  if (auto* ads = Quillora::Instance()) ads->ShowInterestitial(Quillora::Placeholders::GamePlay, nullptr);
  async = engine::SceneManager::LoadSceneAsync("MapScene");
}

void CustmizationScript::Update() {
  if (!async) return;
  const auto r = static_cast<size_t>(GameManager::Instance().CurrentRestorent - 1);
  // Progress from 0.9 up is drawn as a full bar; below that the value is used directly, so 0.5
  // fills half.
  if (r < FillBar.size() && FillBar[r]) FillBar[r]->fillAmount = async->progress >= 0.9f ? 1.0f : async->progress;
}
