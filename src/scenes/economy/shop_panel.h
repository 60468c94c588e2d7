#pragma once
// The upgrade shops of the map: one panel per restaurant behind its shop sign on the map picture and
// behind the level-info panel's store button.
//
// Node paths (r the restaurant, from 1), under Canvas/ShopPanels/Shop<r>:
//   Frame/{AppliancesTab,FoodTab}                 the two tab headers
//   Frame/{AppliancesPage,FoodPage}/<itemName>    an entry: tap to open its buy pop-up; its child
//                                                 "Recommended" shows on the level's required upgrade
//   Frame/Close                                   closes the shop
//   BuyPopUp/Frame/{Buy,Close}                    the buy pop-up; Frame/CoinsPrice/Value, GemsPrice/Value
//   NotEnoughPanel/Frame/{FreeGems,Close}         too few coins or gems
//   FullUpgradedPanel/Frame/Close                 the item is at its last level
struct MapFeatureSlot;

void InstallUpgradeShops(MapFeatureSlot& slot);
