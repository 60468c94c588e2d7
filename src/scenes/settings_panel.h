#pragma once
// The settings panel as the map and the level's pause panel show it: a dimmed backdrop with its frame
// (child 0) holding the sound and music rows (mute button, volume bar with "-" and "+"), the
// notification switch, the privacy-policy button, the version and a close button.
//
// Node paths under the panel root:
//   Frame/Sound/{Mute,Down,Up,Bar/Fill}   Frame/Music/{Mute,Down,Up,Bar/Fill}
//   Frame/Notifications/Switch (label "ON"/"OFF")   Frame/Privacy   Frame/Version   Frame/CloseButton
#include <functional>

namespace engine {
class Node;
}
class SettingScript;

// Fills `root` (an empty node, hidden until opened) with the panel and returns its SettingScript.
SettingScript* BuildSettingsPanel(engine::Node* root);
// What a settings button does: opens the panel in `root` (an empty node, hidden until opened), filling it
// the first time: most visits to the map or a level never open the settings.
std::function<void()> OpenSettingsIn(engine::Node* root);

// Where the privacy policy is published.
inline constexpr const char* kPrivacyPolicyLink = "https://sizzlewick.example.com/emberfold/privacy";
