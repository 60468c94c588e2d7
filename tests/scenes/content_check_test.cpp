// The content checker on the shipped assets and on copies with one fault each.
#include "scenes/content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "build_info.h"
#include "engine/files.h"
#include "support/test_runtime.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped assets that a test may spoil, read by a runtime of its own.
class AssetsCopy {
 public:
  // Every instance copies the whole assets folder into its own temporary directory, so a fault
  // made by one test or case cannot reach another or the shipped files.
  AssetsCopy() { fs::copy(emberfold::build::kAssetsDir, dir_.path() / "assets", fs::copy_options::recursive); }
  // Parses the file, lets `spoil` change it and writes it back; `name` is relative to the assets
  // folder. The ordered JSON type keeps the keys in their written order, so the fault is the only
  // change in content. The function returns void because ASSERT_TRUE needs that, and a failed
  // write leaves only this function, not the calling test.
  void Edit(const std::string& name, const std::function<void(nlohmann::ordered_json&)>& spoil) {
    const fs::path file = dir_.path() / "assets" / name;
    auto j = nlohmann::ordered_json::parse(engine::ReadFile(file).value());
    spoil(j);
    ASSERT_TRUE(engine::WriteFileAtomically(file, j.dump(1)));
  }
  void Remove(const std::string& name) { fs::remove(dir_.path() / "assets" / name); }
  // `CheckShippedContent` takes no folder, so the runtime whose `assetsDir` is the copy has to be
  // alive during the call. Its data folder lies beside the assets, not inside them.
  std::vector<std::string> Check() {
    engine::RuntimeOptions options = testing_support::TestOptions(dir_.path() / "data");
    options.assetsDir = dir_.path() / "assets";
    engine::Runtime runtime(options);
    return CheckShippedContent();
  }

 private:
  testing_support::TempDir dir_;
};

// Each line ends with a newline, the last one included, and an empty list gives an empty string.
// Comparing the whole result with one line plus "\n" thus proves that there was exactly one
// problem.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST(ContentCheck, ShippedContentIsSound) {
  testing_support::TestRuntime t;
  const auto problems = CheckShippedContent();
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// Each case makes one edit and expects one piece of text in the report. Other lines may appear
// too, and some texts stop early, such as "on levels 1-", so that the last level stays open.
// Indices in the edits count from 0 but levels in the messages from 1: `eprisode[17]` is level 18.
TEST(ContentCheck, NamesTheFaultOfASpoiltCopy) {
  const struct {
    const char* what;
    const char* file;
    std::function<void(nlohmann::ordered_json&)> spoil;
    const char* expected;
  } cases[] = {
      {"broken order chain", "kitchens/restaurant1.json",
       [](auto& j) {
         for (auto& a : j["appliances"])
           if (a["id"] == "toaster") a["stations"][0]["OpprationOnId"].erase(0);  // no more egg on toast
       },
       "restaurant 1: egg_bread (eggcooked+breadL1) cannot be made in the kitchen on levels 1-"},
      {"dish before its food unlocks", "GameData.json",
       [](auto& j) { j["restorent"][0]["eprisode"][0]["custmer"][0]["orders"][0] = 9; },
       "restaurant 1: bacon_bread_cheese is ordered before \"bacon\" unlocks on level 6 on level 1"},
      {"a customer with four dishes", "GameData.json",
       [](auto& j) {
         // Four dishes exceed the limit of 3, yet the report is about a value that does not read
         // back as written; the dish-count message is what the empty list in the next case brings.
         j["restorent"][0]["eprisode"][2]["custmer"][0]["orders"] = {0, 0, 1, 1};
       },
       "GameData: 1 value(s) do not read as written"},
      {"a customer without a dish", "GameData.json",
       [](auto& j) { j["restorent"][0]["eprisode"][2]["custmer"][0]["orders"] = nlohmann::ordered_json::array(); },
       "restaurant 1: a customer orders 1 to 3 dishes on level 3"},
      {"unknown required upgrade", "GameData.json",
       [](auto& j) { j["restorent"][1]["eprisode"][3]["updateRequiredOnLevel"]["name"] = "oven"; },
       "restaurant 2: required upgrade \"oven\" level 2 names no appliance of the shop on level 4"},
      {"missing price", "GameData.json",
       [](auto& j) { j["restorent"][0]["shop"]["appliances"][0]["buyPrice"].erase(3); },
       "restaurant 1 appliance \"stove\": 3 prices for 4 levels"},
      {"standing point off the rectangle", "kitchens/restaurant2.json",
       [](auto& j) {
         j["seats"][0]["locationPoints"][0]["position"] = {-450, -260};
       },
       "kitchens/restaurant2: place \"seat1\" field \"locationPoints[0]\": (-450, -260) is not on a side"},
      {"new item without a tutorial", "tutorials/restaurant1.json", [](auto& j) { j["levels"].erase(1); },
       "tutorials/restaurant1 level 2: brings a new item but has no tutorial"},
      {"tutorial on a level without a new item", "tutorials/restaurant2.json",
       [](auto& j) { j["levels"][1]["level"] = 2; },
       "tutorials/restaurant2 level 2: has a tutorial but brings no new item"},
      {"step at a station the kitchen lacks", "tutorials/restaurant2.json",
       [](auto& j) { j["levels"][0]["tutorialsteps"][0]["steps"][1]["id"] = "stove"; },
       "tutorials/restaurant2 level 1: step 2 points at \"stove\": the kitchen has no station of that name on that "
       "level"},
      {"step at a source before it unlocks", "tutorials/restaurant1.json",
       [](auto& j) { j["levels"][0]["tutorialsteps"][0]["steps"][0]["id"] = "bacon"; },
       "tutorials/restaurant1 level 1: step 1 points at \"bacon\": the kitchen has no food source of that name on that "
       "level"},
      {"unreadable step", "tutorials/restaurant1.json",
       [](auto& j) { j["levels"][0]["tutorialsteps"][0]["stepsCount"] = 9; },
       "tutorials/restaurant1: levels[0].tutorialsteps[0].stepsCount: expected a whole number from 1 to 6"},
      {"broken order chain in restaurant 3", "kitchens/restaurant3.json",
       [](auto& j) {
         // Overwriting the first accepted item takes the carimal pratzel away from the nut bowl,
         // so nothing can add the nut to `pratzelL1cooked+carimal` any more.
         for (auto& a : j["appliances"])
           if (a["id"] == "nutBowl") a["stations"][0]["OpprationOnId"][0] = "pratzelL{1-3}cooked+chocolate";
       },
       "restaurant 3: pratzel_carimal_nut (pratzelL1cooked+carimal+nut) cannot be made in the kitchen on levels 16-"},
      {"misspelt station key", "kitchens/restaurant2.json",
       [](auto& j) {
         // `grill` is a reference, so the rename reaches the document. The value is copied to the
         // misspelt key before the right key is erased, which would otherwise lose it.
         auto& grill = j["appliances"][2]["stations"][0];
         grill["ProcesingTime"] = grill["ProcessingTime"];
         grill.erase("ProcessingTime");
       },
       "kitchens/restaurant2: station \"grill1\" has an unknown key \"ProcesingTime\""},
      {"level layout of another appliance", "kitchens/restaurant1.json",
       [](auto& j) {
         // `applianceNo` counts from 0 while the message counts from 1, so the 5 written here is
         // reported as appliance 6.
         for (auto& a : j["appliances"])
           if (a["id"] == "orangeJuicer") a["levelLayout"]["applianceNo"] = 5;
       },
       "restaurant 1 kitchen appliance \"orangeJuicer\": its level layout reads appliance 6 of the shop, which is not "
       "\"orange\""},
      {"tutorial serving a dish the first customer does not order", "GameData.json",
       [](auto& j) { j["restorent"][0]["eprisode"][17]["custmer"][0]["orders"].erase(1); },
       "tutorials/restaurant1 level 18: the script serves 2 dishes, the level's first customer orders 1"},
      {"misspelt key of a station whose id is a number", "kitchens/restaurant2.json",
       [](auto& j) {
         auto& grill = j["appliances"][2]["stations"][0];
         // The id becomes a JSON number, and the message must still name the station, as "7". The
         // correct time key stays in place here, so the extra key alone has to be noticed.
         grill["id"] = 7;
         grill["ProcesingTime"] = 1;
       },
       "kitchens/restaurant2: station \"7\" has an unknown key \"ProcesingTime\""},
      {"misspelt dining key", "dining/restaurant4.json", [](auto& j) { j["bubble"]["scal"] = 1; },
       "dining/restaurant4: the bubble has an unknown key \"scal\""},
  };
  for (const auto& c : cases) {
    AssetsCopy copy;
    copy.Edit(c.file, c.spoil);
    // The joined report is also printed on failure, which shows what the checker said instead of
    // the expected text.
    const std::string report = Joined(copy.Check());
    EXPECT_NE(report.find(c.expected), std::string::npos) << c.what << ":\n" << report;
  }
}

// A misspelt key that every dish depends on is one line about the key, not one per dish it spoils.
TEST(ContentCheck, AMisspeltKeyIsTheOnlyLineOfItsKitchen) {
  AssetsCopy copy;
  copy.Edit("kitchens/restaurant1.json", [](auto& j) {
    auto& toaster = j["appliances"][6]["stations"][0];
    // Guards the fixed index 6 above: if the appliances were reordered, the edit would otherwise
    // spoil another station. The assertion leaves only the lambda, so the comparison at the end of
    // the test still runs.
    ASSERT_EQ(toaster["id"], "bread");
    toaster["OpprationOnIds"] = toaster["OpprationOnId"];
    toaster.erase("OpprationOnId");
  });
  // Full equality, unlike the substring search in the table, makes a further line about any dish
  // that needs the toaster fail the test.
  EXPECT_EQ(Joined(copy.Check()), "kitchens/restaurant1: station \"bread\" has an unknown key \"OpprationOnIds\"\n");
}

TEST(ContentCheck, ARestaurantWithoutAKitchenFails) {
  AssetsCopy copy;
  // The kitchen file goes while restaurant 5 keeps its levels in GameData.json, and that mismatch
  // has to come out as a single line.
  copy.Remove("kitchens/restaurant5.json");
  EXPECT_EQ(Joined(copy.Check()), "kitchens/restaurant5: missing; restaurant 5 has levels but no kitchen\n");
}

}  // namespace
