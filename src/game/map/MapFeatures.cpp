/*
 * Keeps one installer per feature in a shared map; registering a feature again replaces its
 * installer.
 */
#include "game/map/MapFeatures.h"

#include <map>

namespace {
std::map<MapFeature, MapFeatureInstaller>& Installers() {
  // Built on first use, so registering during static initialisation in another source file works.
  static std::map<MapFeature, MapFeatureInstaller> installers;
  return installers;
}
}  // namespace

void MapFeatures::Register(MapFeature feature, MapFeatureInstaller installer) {
  Installers()[feature] = std::move(installer);
}

void MapFeatures::Unregister(MapFeature feature) {
  Installers().erase(feature);
}

const MapFeatureInstaller* MapFeatures::Find(MapFeature feature) {
  const auto it = Installers().find(feature);
  return it == Installers().end() ? nullptr : &it->second;
}
