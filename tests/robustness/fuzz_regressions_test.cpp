// Replays every input the fuzz targets keep (the seeds in fuzz/corpus/<target>/ and the inputs that once
// found a fault, in fuzz/regressions/<target>/) through the same entry functions, so the readers' fixes
// stay covered by the ordinary (and the sanitizer) test run.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/files.h"
#include "entries/fuzz_entries.h"

namespace {

const std::filesystem::path kFuzzDir = EMBERFOLD_FUZZ_DIR;

TEST(FuzzRegressions, EveryKeptInputPassesItsReader) {
  int replayed = 0;
  for (const fuzz_entries::Target& target : fuzz_entries::Targets()) {
    for (const char* folder : {"corpus", "regressions"}) {
      const auto dir = kFuzzDir / folder / target.name;
      if (!std::filesystem::is_directory(dir)) continue;
      for (const auto& file : std::filesystem::directory_iterator(dir)) {
        SCOPED_TRACE(file.path().string());
        const auto bytes = engine::ReadFile(file.path());
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(target.entry(*bytes), "");
        ++replayed;
      }
    }
  }
  EXPECT_GT(replayed, 0);
}

// Every fuzz program has its entry in the table and a seed corpus, and every kept folder belongs to one.
TEST(FuzzRegressions, EveryTargetHasSeedsAndEveryFolderATarget) {
  std::set<std::string> names;
  for (const fuzz_entries::Target& target : fuzz_entries::Targets()) {
    names.emplace(target.name);
    EXPECT_TRUE(std::filesystem::exists(kFuzzDir / (std::string(target.name) + "_fuzz.cpp"))) << target.name;
    EXPECT_FALSE(std::filesystem::is_empty(kFuzzDir / "corpus" / target.name)) << target.name;
  }
  for (const char* folder : {"corpus", "regressions"})
    for (const auto& dir : std::filesystem::directory_iterator(kFuzzDir / folder))
      EXPECT_TRUE(names.contains(dir.path().filename().string())) << dir.path();
}

}  // namespace
