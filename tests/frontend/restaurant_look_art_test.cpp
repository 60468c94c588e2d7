// The shipped looks draw with what the art folder has: every theme names a palette of
// art/palettes.json (an unknown one would silently fall back to the kitchen's colours), every picture
// of the room, the seats and the tables is a drawing there, and every colour word a drawing uses is
// named by the theme's palette or the kitchen's (a word neither names is drawn grey).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/vector_art.h"
#include "scenes/meta/restaurant_themes.h"
#include "scenes/restaurant_look.h"
#include "support/test_runtime.h"

namespace {

// The grey Colored() puts in for a colour word no palette names.
constexpr const char* kUnnamedColour = "#888888";

TEST(RestaurantLookArt, EveryThemeDrawsItsPicturesInANamedPaletteWithEveryColourNamed) {
  testing_support::TestRuntime t;
  frontend::VectorArt& art = frontend::VectorArt::Shared();
  for (int r = 0; r <= ThemedRestaurants(); ++r) {  // 0: the plain look
    const RestaurantLookResult loaded = LoadRestaurantLook(r);
    ASSERT_TRUE(loaded.look) << loaded.error;
    const RestaurantLook& look = *loaded.look;
    for (const LookTheme& theme : look.themes) {
      EXPECT_TRUE(art.HasPalette(theme.palette)) << "restaurant " << r << ", " << theme.name;
      std::vector<std::string> files{look.seat, look.table};
      for (const RoomPicture& picture : look.room) files.push_back(picture.art);
      for (const auto& [id, file] : theme.pictures) files.push_back(file);
      for (const std::string& file : files) {
        const std::string svg = art.Colored(file, theme.palette);
        EXPECT_FALSE(svg.empty()) << "restaurant " << r << ": no drawing " << file;
        EXPECT_EQ(svg.find(kUnnamedColour), std::string::npos)
            << "restaurant " << r << ", " << theme.name << ": " << file << " has a colour no palette names";
      }
    }
  }
}

}  // namespace
