#pragma once
// The readers of outside text, each wrapped as one function from raw bytes to findings. A fuzz program
// (fuzz/<target>_fuzz.cpp) feeds them libFuzzer's inputs; the robustness tests replay every input kept
// in fuzz/regressions/ and fuzz/corpus/ through the same functions, so a fixed fault stays covered in
// the ordinary test suite.
//
// Crashes and sanitizer reports speak for themselves. An entry also checks what its reader promises
// (a saved game the store wrote reads back the same, a preference file survives a save) and returns
// the broken promise as text; "" means the reader kept every promise for that input.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fuzz_entries {

using Entry = std::string (*)(std::string_view input);

struct Target {
  std::string_view name;  // the folder name under fuzz/corpus/ and fuzz/regressions/
  Entry entry;
};

std::string SavedGame(std::string_view input);         // GameData.json through the data store
std::string Prefs(std::string_view input);             // prefs.json as the engine loads and saves it
std::string AdsConfigAsset(std::string_view input);    // the shipped placements document
std::string AdsConfigRemote(std::string_view input);   // the placements document as the remote value
std::string Thresholds(std::string_view input);        // the ad-revenue thresholds document
std::string RemoteValues(std::string_view input);      // remote_config.json as the server's values
std::string KitchenLayout(std::string_view input);     // a kitchen layout
std::string ServicesSettings(std::string_view input);  // services.json
std::string Notifications(std::string_view input);     // notifications.json
std::string TutorialScripts(std::string_view input);   // a restaurant's tutorial scripts
std::string RestaurantLook(std::string_view input);    // a restaurant's look and themes
std::string Recording(std::string_view input);         // a session recording played back by `replay`

// Every target, in the order above.
std::span<const Target> Targets();

// What a fuzz program does with one input: runs the entry and aborts, with the finding on stderr, when
// it returns one (libFuzzer then keeps the input as a crash).
int RunOrAbort(Entry entry, const uint8_t* data, size_t size);

}  // namespace fuzz_entries
