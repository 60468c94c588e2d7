/*
 * Turns stored theme numbers into the pictures each restaurant shows. Build reads the preferences
 * into customRestaurant once; Chosen and Select call it themselves, so they work before Start has
 * run. Select writes the preferences and replaces the cached entry together, which keeps the two
 * in step. List indices count from 0, preference keys from 1.
 */
#include "game/customization/CustomizationManager.h"

#include "engine/node.h"
#include "engine/prefs.h"

namespace {

// The picture of `option`, theme 0's when the list is shorter (a stored choice the catalogue no longer
// has), and none for an empty list.
std::string PictureOf(const std::vector<std::string>& pictures, int option) {
  if (pictures.empty()) return "";
  // With three pictures, options 3 and -1 both give the first one.
  if (option < 0 || option >= static_cast<int>(pictures.size())) return pictures[0];
  return pictures[static_cast<size_t>(option)];
}

}  // namespace

CustomizationManager* CustomizationManager::Instance() {
  return engine::SingleInstance<CustomizationManager>::Instance();
}

std::string CustomizationManager::Key(int restaurant, const std::string& part) {
  return std::string(res) + std::to_string(restaurant) + part;
}

// Restaurant 2 with option 3 gives "Restaurant2Option3".
std::string CustomizationManager::OptionKey(int restaurant, int option) {
  return Key(restaurant, "Option" + std::to_string(option));
}

// The front table's key can stand for the whole theme because Select writes the same number to all
// five parts. A restaurant with nothing stored uses theme 0.
int CustomizationManager::CurrentTheme(int restaurant) {
  return engine::PlayerPrefs::GetInt(Key(restaurant, frontTable), 0);
}

void CustomizationManager::Awake() {
  if (!ClaimOrDestroy(this)) return;
  if (!node()->parent()) node()->DontDestroyOnLoad();
}

void CustomizationManager::Start() {
  Build();
}

void CustomizationManager::OnDestroy() {
  Unregister(this);
}

void CustomizationManager::Build() {
  if (built_) return;
  // Later calls return at once, so the restaurants list must be filled before the first one;
  // changes to it afterwards do not reach customRestaurant.
  built_ = true;
  customRestaurant.clear();
  for (size_t i = 0; i < restaurants.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const RestaurantItems& r = restaurants[i];
    auto theme = [n](const char* part) { return engine::PlayerPrefs::GetInt(Key(n, part), 0); };
    // The values follow the field order of CustomRestaurant. All five are strings, so a swapped
    // pair would still compile and show the wrong picture.
    customRestaurant.push_back({PictureOf(r.backTable, theme(backTable)), PictureOf(r.centerTable, theme(centerTable)),
                                PictureOf(r.frontTable, theme(frontTable)),
                                PictureOf(r.dinningTable, theme(dinningTable)), PictureOf(r.bg, theme(bg))});
  }
}

CustomRestaurant CustomizationManager::Pictures(int index, int option) const {
  if (index < 0 || index >= static_cast<int>(restaurants.size())) return {};
  const RestaurantItems& r = restaurants[static_cast<size_t>(index)];
  return {PictureOf(r.backTable, option), PictureOf(r.centerTable, option), PictureOf(r.frontTable, option),
          PictureOf(r.dinningTable, option), PictureOf(r.bg, option)};
}

void CustomizationManager::Select(int index, int option) {
  // Runs first so that customRestaurant already holds the entry replaced below.
  Build();
  const int n = index + 1;
  for (const char* part : {frontTable, backTable, centerTable, bg, dinningTable})
    engine::PlayerPrefs::SetInt(Key(n, part), option);
  if (index >= 0 && index < static_cast<int>(customRestaurant.size()))
    customRestaurant[static_cast<size_t>(index)] = Pictures(index, option);
}

// The pointer refers to the cached entry itself, so a later Select for the same restaurant changes
// what it shows.
const CustomRestaurant* CustomizationManager::Chosen(int index) {
  Build();
  if (index < 0 || index >= static_cast<int>(customRestaurant.size())) return nullptr;
  return &customRestaurant[static_cast<size_t>(index)];
}
