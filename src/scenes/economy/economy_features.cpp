/*
 * Registers the functions that build the upgrade shops and the booster row, each under its map
 * feature.
 */
#include "scenes/economy/economy_features.h"

#include "game/map/MapFeatures.h"
#include "scenes/economy/booster_row.h"
#include "scenes/economy/shop_panel.h"

void RegisterEconomyFeatures() {
  MapFeatures::Register(MapFeature::UpgradeShop, InstallUpgradeShops);
  MapFeatures::Register(MapFeature::Boosters, InstallBoosterRow);
}
