#pragma once
// The map scene of map_fixture with the spin wheel, the profile and customization plugged in, driven
// by taps that go through the same hit test as a finger.
#include <string>

#include "game/map/MapFeatures.h"
#include "map_fixture.h"
#include "scenes/bot/tap.h"
#include "scenes/meta/meta_features.h"

class MetaMapTest : public MapSceneTest {
 protected:
  MetaMapTest() { RegisterMetaFeatures(); }
  ~MetaMapTest() override {
    for (MapFeature f : {MapFeature::SpinWheel, MapFeature::Achievements, MapFeature::Customization})
      MapFeatures::Unregister(f);
  }
  // Taps the shown button at `path` like a player; false when a finger could not reach it.
  bool Tap(const std::string& path) { return TapAtPath(rt.runtime().activeScene(), path); }
};
