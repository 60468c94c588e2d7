/*
 * Builds the settings pop-up and connects its controls to one SettingScript. Sliders and the
 * toggle hold the values: the buttons change them, their listeners pass the change to the script,
 * and SliderBar and ToggleLabel are given what they need to show it. OpenSettingsIn wraps this so
 * that the panel is built on the first opening.
 */
#include "scenes/settings_panel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/ui.h"
#include "game/map/MadeOnOpen.h"
#include "game/settings/SettingScript.h"
#include "game/settings/SliderBar.h"
#include "game/settings/ToggleLabel.h"
#include "scenes/engagement_widgets.h"
#include "scenes/widgets.h"

namespace {
using engine::Node;

constexpr float kVolumeStep = 0.1f;
// A row: its name, the mute button, and the volume bar between "-" and "+". The slider moves in tenths.
engine::Slider* AddVolumeRow(Node* frame, const std::string& name, float y, engine::Image** muteButton,
                             std::function<void()> onMute) {
  Node* row = AddChild(frame, name, {0, y, 0});
  // Only the exact name "Sound" gives the sound caption; any other name is labelled as music.
  AddLabel(row, "Name", name == "Sound" ? "SOUND" : "MUSIC", {-390, 0, 0}, {220, 70}, 40, std::nullopt, true);
  *muteButton =
      AddTapButton(row, "Mute", "", {-220, 0, 0}, {100, 100}, std::move(onMute))->node()->GetComponent<engine::Image>();
  auto* slider = row->AddComponent<engine::Slider>();
  Node* bar = AddImage(row, "Bar", "bar_grey", {140, 0, 0}, {360, 36});
  auto* fill = AddImage(bar, "Fill", "bar_green", {0, 0, 0}, {360, 36})->GetComponent<engine::Image>();
  fill->filled = true;
  auto* view = row->AddComponent<SliderBar>();
  view->slider = slider;
  view->fill = fill;
  const auto step = [slider](float by) {
    // Rounding to a whole number of steps keeps float error from piling up and brings odd values
    // back to tenths: 0.34 plus 0.1 is 0.44, which becomes 0.4. The sum is not limited here, so
    // "-" at 0 passes -0.1 to SetValue.
    slider->SetValue(std::round((slider->value() + by) / kVolumeStep) * kVolumeStep);
  };
  AddTapButton(
      row, "Down", "button_blue", {-80, 0, 0}, {90, 90}, [step] { step(-kVolumeStep); }, "-");
  AddTapButton(
      row, "Up", "button_blue", {370, 0, 0}, {90, 90}, [step] { step(kVolumeStep); }, "+");
  return slider;
}

}  // namespace

SettingScript* BuildSettingsPanel(Node* root) {
  Node* frame = MakePopUp(root, {1100, 820}, "SETTINGS");

  auto* settings = root->AddComponent<SettingScript>();
  settings->panel = root;
  settings->soundOnSprite = "sound";
  settings->soundOffSprite = "sound_off";
  settings->musicOnSprite = "music";
  settings->musicOffSprite = "music_off";
  settings->privacyPolicyLink = kPrivacyPolicyLink;

  // The row writes its mute picture straight into soundBtn through the pointer. The lambdas hold
  // the script and read its fields when they run, by which time soundSlider is set.
  settings->soundSlider =
      AddVolumeRow(frame, "Sound", 200, &settings->soundBtn, [settings] { settings->SoundOnOff(); });
  settings->soundSlider->onValueChanged.AddListener(
      [settings](float) { settings->SetSoundVolume(settings->soundSlider); });
  settings->musicSlider = AddVolumeRow(frame, "Music", 60, &settings->musicBtn, [settings] { settings->MusicOnOff(); });
  settings->musicSlider->onValueChanged.AddListener(
      [settings](float) { settings->SetMusicVolume(settings->musicSlider); });

  Node* notifications = AddChild(frame, "Notifications", {0, -80, 0});
  AddLabel(notifications, "Name", "NOTIFICATIONS", {-200, 0, 0}, {440, 70}, 40, std::nullopt, true);
  auto* toggle = notifications->AddComponent<engine::Toggle>();
  settings->NotificationToggle = toggle;
  toggle->onValueChanged.AddListener([settings](bool on) { settings->OnNotificationVlaueChanged(on); });
  // The button flips the toggle and does not call the script itself; the script listens to the
  // toggle.
  engine::Button* flip = AddTapButton(
      notifications, "Switch", "button_green", {220, 0, 0}, {200, 90}, [toggle] { toggle->SetIsOn(!toggle->isOn()); },
      "ON");
  auto* shown = notifications->AddComponent<ToggleLabel>();
  shown->toggle = toggle;
  shown->label = flip->node()->Find("Caption")->GetComponent<engine::Label>();
  shown->picture = flip->node()->GetComponent<engine::Image>();

  AddTapButton(
      frame, "Privacy", "button_blue", {0, -210, 0}, {440, 90}, [settings] { settings->PrivacyPolicyBtnClick(); },
      "PRIVACY POLICY");
  settings->VersionNumber = AddLabel(frame, "Version", "", {0, -320, 0}, {600, 50}, 30);
  AddTapButton(frame, "CloseButton", "close", {500, 360, 0}, {80, 80}, [settings] { settings->Close(); });
  return settings;
}

std::function<void()> OpenSettingsIn(Node* root) {
  struct Settings {
    MadeOnOpen panel;
    SettingScript* script = nullptr;
  };
  // Shared ownership lets copies of the returned function use the same panel and script, so a copy
  // does not build a second one.
  auto settings = std::make_shared<Settings>();
  // The callback is kept inside Settings, so it takes a plain pointer; a shared_ptr here would
  // make Settings own itself and never be freed.
  settings->panel.Set([root, made = settings.get()] { made->script = BuildSettingsPanel(root); });
  return [settings] {
    // Make has to come first: script is null until the build callback has run.
    settings->panel.Make();
    settings->script->Open();
  };
}
