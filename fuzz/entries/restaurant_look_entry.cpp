// A restaurant's look document: the loader, and every picture name of a look it accepts.
#include <string>

#include "fuzz_entries.h"
#include "fuzz_session.h"
#include "scenes/restaurant_look.h"

namespace fuzz_entries {

std::string RestaurantLook(std::string_view input) {
  FuzzSession::Get().Fresh();
  const RestaurantLookResult result = ParseRestaurantLook(input, "fuzz input");
  if (!result.look) return result.error.empty() ? "a look was refused without a message" : std::string();
  const ::RestaurantLook& look = *result.look;
  if (look.themes.empty()) return "a look was accepted without a theme";
  for (const LookTheme& theme : look.themes)
    for (const RoomPicture& picture : look.room)
      if (LookPicture(picture.art, theme.palette).empty()) return "a room picture has no name";
  return "";
}

}  // namespace fuzz_entries
