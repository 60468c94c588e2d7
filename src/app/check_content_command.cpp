// emberfold check-content [--assets DIR]: proves that the game data and the kitchen layouts fit
// together (see scenes/content_check.h). One line per problem; exit status 1 when there is any.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/commands.h"
#include "engine/runtime.h"
#include "scenes/content_check.h"

void AddCheckContentCommand(CLI::App& app) {
  auto assets = std::make_shared<std::filesystem::path>();
  CLI::App* sub = app.add_subcommand("check-content", "Check that every level's orders can be made by its kitchen");
  sub->add_option("--assets", *assets, "The assets folder to check (default: the game's own)")
      ->check(CLI::ExistingDirectory);
  AddCommand(app, sub, [assets] {
    // A runtime only to read the text assets; its data folder is a scratch folder. Its debug log goes to
    // stderr: it names each value the game data reader could not take as written.
    engine::RuntimeOptions options;
    options.dataDir =
        std::filesystem::temp_directory_path() / ("emberfold-check-content-" + std::to_string(::getpid()));
    options.assetsDir = *assets;
    options.writeDebugLog = false;
    options.verbose = true;
    std::vector<std::string> problems;
    {
      engine::Runtime runtime(options);
      problems = CheckShippedContent();
    }
    std::error_code ignored;
    std::filesystem::remove_all(options.dataDir, ignored);
    for (const auto& line : problems) std::cout << line << "\n";
    if (problems.empty()) std::cout << "content ok\n";
    return problems.empty() ? 0 : 1;
  });
}
