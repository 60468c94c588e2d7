#pragma once
// The restaurants' decoration themes: per restaurant the pictures of every theme (the catalogue) and the
// pictures of the theme in use. One instance lives for the whole run, so every level scene of a
// restaurant shows the pictures chosen on the customization screen.
//
// Preferences, with n the restaurant number from 1: "Restaurant" n "FrontTable" (also read as the
// restaurant's theme), "BackTable", "CenterTable", "DinningTable", "BG" (theme of each element), and
// "Restaurant" n "Option" k (1 once theme k was bought).
#include <string>
#include <vector>

#include "engine/component.h"

// One restaurant's pictures, by theme.
struct RestaurantItems {
  std::vector<std::string> backTable;
  std::vector<std::string> centerTable;
  std::vector<std::string> frontTable;
  std::vector<std::string> dinningTable;
  std::vector<std::string> bg;
};

// The pictures one restaurant shows now.
struct CustomRestaurant {
  std::string backTable;
  std::string centerTable;
  std::string frontTable;
  std::string dinningTable;
  std::string bg;
};

class CustomizationManager : public engine::Component, public engine::SingleInstance<CustomizationManager> {
 public:
  // Key parts of the preferences.
  static constexpr const char* frontTable = "FrontTable";
  static constexpr const char* backTable = "BackTable";
  static constexpr const char* centerTable = "CenterTable";
  static constexpr const char* dinningTable = "DinningTable";
  static constexpr const char* bg = "BG";
  static constexpr const char* res = "Restaurant";

  static CustomizationManager* Instance();

  // Set in the scene: the catalogue, by 0-based restaurant.
  std::vector<RestaurantItems> restaurants;
  // Built at the first run: the pictures in use, by 0-based restaurant.
  std::vector<CustomRestaurant> customRestaurant;

  // "Restaurant" n part, for restaurant n from 1.
  static std::string Key(int restaurant, const std::string& part);
  // "Restaurant" n "Option" k.
  static std::string OptionKey(int restaurant, int option);
  // The theme restaurant n (from 1) uses.
  static int CurrentTheme(int restaurant);

  // Puts theme `option` of restaurant `index` (0-based) in use: its five preferences and pictures.
  void Select(int index, int option);
  // Option `option` of restaurant `index` (0-based), each element's picture (theme 0 past a short list).
  CustomRestaurant Pictures(int index, int option) const;
  // The pictures restaurant `index` (0-based) shows, or nullptr when it has no themes.
  const CustomRestaurant* Chosen(int index);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Reads the choices once per run (at the first run, or at the first question before it).
  void Build();
  bool built_ = false;
};
