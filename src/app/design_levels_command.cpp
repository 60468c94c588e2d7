// emberfold design-levels [--design FILE] [--out FILE] [--check] [--table R]: generates the default game
// data from the level design document. --check compares with the file instead of writing it (exit 1
// when they differ); --table only prints the curve of restaurant R for tuning.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/commands.h"
#include "build_info.h"
#include "engine/files.h"
#include "game/content/LevelDesigner.h"

void AddDesignLevelsCommand(CLI::App& app) {
  struct Options {
    std::filesystem::path design = std::filesystem::path(emberfold::build::kAssetsDir) / "design" / "levels.json";
    std::filesystem::path out = std::filesystem::path(emberfold::build::kAssetsDir) / "GameData.json";
    bool check = false;
    int table = 0;
  };
  auto options = std::make_shared<Options>();
  CLI::App* sub =
      app.add_subcommand("design-levels", "Generate the levels (GameData.json) from the level design document");
  sub->add_option("--design", options->design, "The level design document (default assets/design/levels.json)");
  sub->add_option("--out", options->out, "The game data to write (default assets/GameData.json)");
  sub->add_flag("--check", options->check, "Only compare the generated game data with --out");
  sub->add_option("--table", options->table, "Only print the level curve of this restaurant (from 1)")
      ->check(CLI::PositiveNumber);
  AddCommand(app, sub, [options] {
    const auto design = engine::ReadFile(options->design);
    if (!design) {
      std::cerr << "design-levels: cannot read " << options->design.string() << "\n";
      return 2;
    }
    const LevelDesignResult result = DesignGameData(*design);
    if (!result.data) {
      std::cerr << "design-levels: " << result.error << "\n";
      return 2;
    }
    if (options->table > 0) {  // only prints: the game data is left as it is
      if (options->table > static_cast<int>(result.data->restorent.size())) {
        std::cerr << "design-levels: there is no restaurant " << options->table << "\n";
        return 2;
      }
      for (const auto& line : LevelCurveTable(*result.data, options->table - 1)) std::cout << line << "\n";
      return 0;
    }
    const std::string document = GameDataDocument(*result.data);
    if (options->check) {
      if (engine::ReadFile(options->out) == document) {
        std::cout << options->out.string() << " is what the design generates\n";
        return 0;
      }
      std::cout << options->out.string() << " differs from what the design generates; run emberfold design-levels\n";
      return 1;
    }
    if (!engine::WriteFileAtomically(options->out, document)) {
      std::cerr << "design-levels: cannot write " << options->out.string() << "\n";
      return 2;
    }
    std::cout << "Wrote " << options->out.string() << "\n";
    return 0;
  });
}
