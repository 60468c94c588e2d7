#include <iostream>
#include <random>

#include "app/options.h"
#include "build_info.h"
#include "engine/log.h"
#include "engine/runtime.h"

int RunGame(const GameOptions& options) {
  std::cout << "Emberfold " << emberfold::build::kVersion << ": running headless (no window front end yet)\n";
  engine::RuntimeOptions runtimeOptions;
  runtimeOptions.dataDir = options.dataDir;
  runtimeOptions.seed = options.seed ? options.seed : static_cast<uint64_t>(std::random_device{}());
  runtimeOptions.verbose = options.verbose;
  runtimeOptions.headless = true;
  engine::Runtime runtime(runtimeOptions);
  engine::Debug::Log("Emberfold " + std::string(emberfold::build::kVersion) + " started headless");
  runtime.Advance(options.seconds.value_or(1.0));
  engine::Debug::Log("Emberfold stopped");
  return 0;
}
