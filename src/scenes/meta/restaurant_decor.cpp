/*
 * Adds a level's decorations and gives each picture that follows the theme a SetCustomization
 * naming its element, after seeing to it that the theme catalogue exists.
 */
#include "scenes/meta/restaurant_decor.h"

#include "engine/node.h"
#include "engine/ui.h"
#include "game/customization/SetCustomization.h"
#include "scenes/meta/restaurant_themes.h"
#include "scenes/widgets.h"

namespace {

void Follow(engine::Node* picture, UiType element) {
  picture->AddComponent<SetCustomization>()->uiType = element;
}

}  // namespace

void AddRestaurantDecor(engine::Scene& scene, engine::Node* room, const std::vector<engine::Node*>& seats) {
  AddCustomizationManager(scene);
  // A room without a "Wall", or a seat without a "Table", is passed over; the three table tops are
  // created here and so need no such check.
  if (engine::Node* wall = room->Find("Wall")) Follow(wall, UiType::bg);
  for (engine::Node* seat : seats)
    if (engine::Node* table = seat->Find("Table")) Follow(table, UiType::dinningTable);
  Follow(AddImage(room, "FrontTable", "emoji:🪴", {-860, -390, 0}, {130, 130}), UiType::frontTable);
  Follow(AddImage(room, "CenterTable", "emoji:☕", {0, -330, 0}, {80, 80}), UiType::centerTable);
  Follow(AddImage(room, "BackTable", "emoji:🪴", {860, -390, 0}, {130, 130}), UiType::backTable);
}
