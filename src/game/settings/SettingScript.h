#pragma once
// The settings panel: the notification switch, the sound and music volume sliders, the sound and music
// mute buttons, the app version and the privacy-policy link. Choices go to the preferences
// ("Notification", "SoundVolume", "MusicVolume") and to the running sound manager at once; the mute
// states live in the sound manager for the run only.
//
// The same panel serves the map and the level's pause panel. Escape (the back button) closes the one
// that is open: CloseOpenPanel().
#include <string>

#include "engine/component.h"

namespace engine {
class Image;
class Label;
class Node;
class Slider;
class Toggle;
}  // namespace engine

class SettingScript : public engine::Component {
 public:
  static constexpr const char* kNotificationKey = "Notification";

  // Set in the scene.
  engine::Node* panel = nullptr;  // the panel opened and closed with the panel pop
  engine::Image* soundBtn = nullptr;
  engine::Image* musicBtn = nullptr;
  engine::Slider* soundSlider = nullptr;
  engine::Slider* musicSlider = nullptr;
  std::string soundOnSprite, soundOffSprite, musicOnSprite, musicOffSprite;
  engine::Toggle* NotificationToggle = nullptr;
  engine::Label* VersionNumber = nullptr;
  std::string privacyPolicyLink;

  void OnNotificationVlaueChanged(bool value);
  void SetSoundVolume(engine::Slider* slider);
  void SetMusicVolume(engine::Slider* slider);
  void SoundOnOff();
  void MusicOnOff();
  void PrivacyPolicyBtnClick();

  // Opens and closes `panel`; opening shows the choices as they stand now.
  void Open();
  void Close();
  bool isOpen() const;
  // Closes the settings panel that is open in the loaded scenes; false when none is.
  static bool CloseOpenPanel();

  void Start() override;

 private:
  void ShowChoices();
};
