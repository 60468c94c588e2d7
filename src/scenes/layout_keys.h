#pragma once
// The keys the kitchen and dining layout readers know. A misspelt key is otherwise read as absent and
// its default used in silence (a "ProcesingTime" leaves a station instant); the content checker names
// each unknown key with the place it sits in.
#include <string>
#include <string_view>
#include <vector>

// One line per unknown key of a kitchen layout document ("<source>: place \"grill1\" has an unknown key
// \"ProcesingTime\""); empty when every key is known or the text is no JSON object (the reader says so).
std::vector<std::string> UnknownKitchenKeys(std::string_view text, const std::string& source);
// The same for a dining layout document.
std::vector<std::string> UnknownDiningKeys(std::string_view text, const std::string& source);
