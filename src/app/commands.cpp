/*
 * Pairs each subcommand with its runner in one process-wide list; once the command line is parsed,
 * the first one chosen runs and gives the exit status.
 */
#include "app/commands.h"

#include <vector>

namespace {
struct Registered {
  CLI::App* sub;
  CommandRunner run;
};
std::vector<Registered>& Registry() {
  static std::vector<Registered> registry;
  return registry;
}
}  // namespace

void AddCommand(CLI::App& /*app*/, CLI::App* sub, CommandRunner run) {
  Registry().push_back({sub, std::move(run)});
}

std::optional<int> RunChosenCommand() {
  for (const auto& r : Registry())
    if (r.sub->parsed()) return r.run();
  return std::nullopt;
}
