#pragma once
// SetFirebaseDefaults: hooks the game into the ad layer's remote configuration. When it first runs it
// registers its defaults function and its after-fetch function with Quillora, and its ByteBrew
// remote-values function.
#include "engine/component.h"
#include "game/analytics/FirebaseManager.h"

class SetFirebaseDefaults : public engine::Component {
 public:
  void Start() override;

  // Adds the game's defaults: "Var`" 1, "Var1" 2, "Var2" 3, "Var3" 4.
  static void setFirebaseRemoteDefaults(FirebaseManager::DefaultsMap& defaults);
  // Runs after every fetch of the ad layer.
  static void fetchFirebaseRemoveValues();
  // ByteBrew reported new remote values; the game reads none of them yet.
  static void BtyeBrewRemoteSuccessMethod() {}
};
