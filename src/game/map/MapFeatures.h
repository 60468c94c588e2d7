#pragma once
// Panels of the map that other parts of the game bring: the upgrade shop, achievements, the spin wheel,
// boosters, customization, settings and the social sign-in. The map scene gives each its button(s) and
// a panel node; a part plugs itself in by registering an installer for its feature. A feature without
// an installer has its buttons hidden, so the map never shows a button that does nothing.
#include <functional>
#include <vector>

namespace engine {
class Node;
}
class MapSelectionScript;

enum class MapFeature { UpgradeShop, Achievements, SpinWheel, Boosters, Customization, Settings, FacebookSignIn };

// What the map offers a feature when the map scene is built.
struct MapFeatureSlot {
  MapFeature feature;
  MapSelectionScript* map = nullptr;
  // The feature's buttons: one per restaurant for the upgrade shop (its sign on the map picture), else one.
  std::vector<engine::Node*> buttons;
  // An empty, hidden node under the map's canvas for the feature's panel(s).
  engine::Node* panelRoot = nullptr;
};

// Builds the feature into the map scene: fills the panel, wires the buttons, and sets the map's hooks
// for it (the shops, the sign-in calls). Runs while the map scene is being built.
using MapFeatureInstaller = std::function<void(MapFeatureSlot&)>;

// The restaurant's upgrade shop as the map uses it.
class RestaurantShop {
 public:
  virtual ~RestaurantShop() = default;
  // Whether the level being opened asks for an upgrade the player does not have yet.
  virtual bool CheckRecomended() = 0;
  // Opens the shop on the recommended item.
  virtual void ShowRecomended() = 0;
  // The shop panel was opened from the map picture.
  virtual void OnStoreOpen() = 0;
};

class MapFeatures {
 public:
  static void Register(MapFeature feature, MapFeatureInstaller installer);
  static void Unregister(MapFeature feature);
  // The installer of a feature, or nullptr.
  static const MapFeatureInstaller* Find(MapFeature feature);
};
