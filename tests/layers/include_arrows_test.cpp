/*
 * Checks the rules on which layer may include which, first on single pairs of layer and include,
 * then on a scan of a small made-up tree, and last on the real sources. The first two show that
 * the rules and the scanner catch what they should, which gives the empty result of the last one
 * its meaning.
 */
#include "layers/include_arrows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "support/test_runtime.h"

namespace {

TEST(IncludeArrows, EachLayerIncludesOnlyWhatItStandsOn) {
  struct Case {
    const char* layer;
    const char* included;
    bool allowed;
  };
  // The services may not include the engine in general, yet its two shared readers pass. Even app,
  // which may include every layer, is refused SDL. The last two pass because nlohmann is not a
  // layer and build_info.h has no folder at all.
  const Case cases[] = {
      {"engine", "engine/node.h", true},
      {"engine", "game/data/GameData.h", false},
      {"engine", "scenes/widgets.h", false},
      {"engine", "frontend/fonts.h", false},
      {"engine", "services/core/hub.h", false},
      {"services", "engine/log.h", false},
      {"services", "engine/files.h", true},
      {"services", "engine/json_text.h", true},
      {"services", "game/ads/Quillora.h", false},
      {"services", "scenes/map_scene.h", false},
      {"game", "engine/node.h", true},
      {"game", "services/admob/admob.h", true},
      {"game", "scenes/widgets.h", false},
      {"game", "frontend/fonts.h", false},
      {"scenes", "game/map/SetLevels.h", true},
      {"scenes", "SDL2/SDL.h", false},
      {"game", "SDL.h", false},
      {"app", "SDL2/SDL.h", false},
      {"frontend", "SDL2/SDL_ttf.h", true},
      {"frontend", "scenes/build_list.h", true},
      {"engine", "nlohmann/json.hpp", true},
      {"engine", "build_info.h", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(layers::ForbiddenArrow(c.layer, c.included).empty(), c.allowed) << c.layer << " -> " << c.included;
}

TEST(IncludeArrows, AScanNamesTheFileAndLineOfEachForbiddenInclude) {
  testing_support::TempDir dir;
  // The folder is made first because a stream does not create it. The temporary stream closes at
  // the end of its statement, so the text is on disk before the scan.
  const auto write = [&](const char* file, const char* text) {
    std::filesystem::create_directories((dir.path() / file).parent_path());
    std::ofstream(dir.path() / file) << text;
  };
  write("engine/ok.cpp", "#include \"engine/node.h\"\n#include <vector>\n");
  // Spaces around the # do not hide an include, and lines count from 1, hence bad.h:3.
  write("engine/bad.h", "#pragma once\n#include \"engine/node.h\"\n  #  include \"game/data/GameData.h\"\n");
  write("game/bad.cpp", "#include <SDL2/SDL.h>\n// #include \"scenes/x.h\" is a comment\n");
  // Forbidden for game, but the scan reads only .h and .cpp files.
  write("game/notes.txt", "#include \"frontend/fonts.h\"\n");

  // Folders are walked in no fixed order, so the findings are compared without regard to it.
  EXPECT_THAT(
      layers::ForbiddenIncludes(dir.path()),
      testing::UnorderedElementsAre("engine/bad.h:3: includes game/data/GameData.h (engine may not include game)",
                                    "game/bad.cpp:1: includes SDL2/SDL.h (only the front end talks to SDL)"));
}

TEST(IncludeArrows, TheSourceTreeKeepsEveryArrow) {
  EXPECT_THAT(layers::ForbiddenIncludes(EMBERFOLD_SOURCE_SRC_DIR), testing::IsEmpty());
}

}  // namespace
