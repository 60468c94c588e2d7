// emberfold ads-check FILE [--json]: reads a placements document as the ad layer would and reports what
// it sets up and what is wrong with it. Exit status 0 usable, 1 with problems, 2 when it cannot be read.
#include <iostream>
#include <memory>
#include <string>

#include "app/commands.h"
#include "engine/files.h"
#include "game/ads/AdsConfigCheck.h"

void AddAdsCheckCommand(CLI::App& app) {
  struct Options {
    std::string file;
    bool json = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* sub = app.add_subcommand("ads-check", "Check a placements document (AdsConfig) before shipping it");
  sub->add_option("FILE", options->file, "The placements document")->required();
  sub->add_flag("--json", options->json, "Print the report as JSON");
  AddCommand(app, sub, [options] {
    const std::optional<std::string> text = engine::ReadFile(options->file);
    if (!text) {
      std::cerr << "ads-check: cannot read " << options->file << "\n";
      return 2;
    }
    const AdsConfigCheck check = CheckAdsConfig(*text);
    std::cout << (options->json ? AdsConfigCheckJson(check) : FormatAdsConfigCheck(check));
    return check.usable() ? 0 : 1;
  });
}
