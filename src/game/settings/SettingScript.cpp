/*
 * Moves the player's choices between the panel's controls, the stored preferences and the sound
 * manager. Start and Open both go through ShowChoices, which fills in the controls; the change
 * handlers carry input the other way. Volumes and mutes are handed to the sound manager, while the
 * notification choice is written to the preferences here.
 */
#include "game/settings/SettingScript.h"

#include "engine/application.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/data/GameConstants.h"
#include "game/engagement/SCLocalNotification.h"
#include "game/level/PanelAnimationHandler.h"
#include "game/level/SoundManager.h"

namespace {
// The sliders show full volume when nothing is stored (the sound manager applies its own defaults).
constexpr float kSliderDefault = 1.0f;
}  // namespace

void SettingScript::Start() {
  ShowChoices();
}

void SettingScript::ShowChoices() {
  // Set without notifying, so that filling in the panel does not count as a change by the player.
  // A missing key reads as 1, which is on.
  if (NotificationToggle)
    NotificationToggle->SetIsOnWithoutNotify(engine::PlayerPrefs::GetInt(kNotificationKey, 1) == 1);
  if (musicSlider)
    musicSlider->SetValueWithoutNotify(engine::PlayerPrefs::GetFloat(GameConstants::musicVolume, kSliderDefault));
  if (soundSlider)
    soundSlider->SetValueWithoutNotify(engine::PlayerPrefs::GetFloat(GameConstants::soundVolume, kSliderDefault));
  if (VersionNumber) VersionNumber->text = "Version " + engine::Application::version();
  // The mute buttons show the state they switch away from, as the sound manager holds it now.
  const SoundManager* sound = SoundManager::Instance();
  // Without a sound manager the button gets its "on" picture. The picture matters beyond looks,
  // because SoundOnOff reads it back as the current state.
  if (soundBtn) soundBtn->sprite = sound && sound->isSoundOff ? soundOffSprite : soundOnSprite;
  if (musicBtn) musicBtn->sprite = sound && sound->isMusicOff ? musicOffSprite : musicOnSprite;
}

void SettingScript::OnNotificationVlaueChanged(bool value) {
  engine::PlayerPrefs::SetInt(kNotificationKey, value ? 1 : 0);
  // Switching off also clears notifications; switching on only stores the choice.
  if (!value) SCLocalNotification::ClearNotifications();
}

void SettingScript::SetSoundVolume(engine::Slider* slider) {
  if (SoundManager* sound = SoundManager::Instance(); sound && slider) sound->SetGameSoundVolume(slider->value());
}

void SettingScript::SetMusicVolume(engine::Slider* slider) {
  if (SoundManager* sound = SoundManager::Instance(); sound && slider) sound->SetGameMusicVolume(slider->value());
}

void SettingScript::SoundOnOff() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound || !soundBtn) return;
  // The picture on the button decides the direction: unless it is the "off" one, the press mutes.
  // A muted button therefore gives mute = false and gets the "on" picture back.
  const bool mute = soundBtn->sprite != soundOffSprite;
  sound->SoundOnOff(mute);
  soundBtn->sprite = mute ? soundOffSprite : soundOnSprite;
}

void SettingScript::MusicOnOff() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound || !musicBtn) return;
  const bool mute = musicBtn->sprite != musicOffSprite;
  sound->MusicOnOff(mute);
  musicBtn->sprite = mute ? musicOffSprite : musicOnSprite;
}

void SettingScript::PrivacyPolicyBtnClick() {
  if (!privacyPolicyLink.empty()) engine::Application::OpenURL(privacyPolicyLink);
}

// The pop runs in game time; over a paused level (time scale 0) the panel shows and hides at once.
void SettingScript::Open() {
  if (!panel) return;
  // Refreshed before the panel appears, since volumes or mutes may have changed since it was last
  // filled in.
  ShowChoices();
  if (engine::Time::timeScale() == 0)
    panel->SetActive(true);
  else
    PanelAnimationHandler::PanelOnOff(panel, true);
}

void SettingScript::Close() {
  if (!panel) return;
  if (engine::Time::timeScale() == 0)
    panel->SetActive(false);
  else
    PanelAnimationHandler::PanelOnOff(panel, false);
}

bool SettingScript::isOpen() const {
  // A panel that is active itself but sits under a hidden parent counts as closed.
  return panel && panel->activeInHierarchy();
}

bool SettingScript::CloseOpenPanel() {
  // The cast down is valid because the predicate accepts only a SettingScript; a null result stays
  // null and is caught below.
  auto* open = static_cast<SettingScript*>(engine::FindFirstComponent([](const engine::Component* c) {
    const auto* settings = dynamic_cast<const SettingScript*>(c);
    return settings && settings->isOpen();
  }));
  if (!open) return false;
  open->Close();
  return true;
}
