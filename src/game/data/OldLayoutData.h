#pragma once
// Records of the old document layout, when the game kept its data in separate documents
// ("MapJson.json", "ShopJson.json", ...). They stay readable so an old install can still be loaded.
#include <string>
#include <vector>

#include "game/data/GameData.h"

// Old shop document: the shop of each restaurant.
struct ShopData {
  std::vector<Restorentshop> restorent;

  template <class V>
  void Fields(V& v) {
    v("restorent", restorent);
  }
  bool operator==(const ShopData&) const = default;
};

// One restaurant of the old map document.
struct RestorentData {
  std::string name;
  std::string discription;
  std::string unlockAt;
  int unlockOnStars = 0;
  bool isUnlocked = false;
  int unlockLevels = 0;
  std::vector<UpdateRequiredOnLevel> updateRequiredOnLevel;
  std::vector<int> starsInLevels;

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("discription", discription);
    v("unlockAt", unlockAt);
    v("unlockOnStars", unlockOnStars);
    v("isUnlocked", isUnlocked);
    v("unlockLevels", unlockLevels);
    v("updateRequiredOnLevel", updateRequiredOnLevel);
    v("starsInLevels", starsInLevels);
  }
  bool operator==(const RestorentData&) const = default;
};

// Old map document.
struct Map {
  std::vector<RestorentData> restorentData;

  template <class V>
  void Fields(V& v) {
    v("restorentData", restorentData);
  }
  bool operator==(const Map&) const = default;
};
