/*
 * Pairs three map features with their installers, each of which is given a slot carrying the map,
 * its buttons and panel root.
 */
#include "scenes/meta/meta_features.h"

#include "game/map/MapFeatures.h"
#include "scenes/meta/customization_panel.h"
#include "scenes/meta/profile_panel.h"
#include "scenes/meta/wheel_panel.h"

void RegisterMetaFeatures() {
  MapFeatures::Register(MapFeature::SpinWheel, InstallSpinWheel);
  MapFeatures::Register(MapFeature::Achievements, InstallProfile);
  MapFeatures::Register(MapFeature::Customization, InstallCustomization);
}
