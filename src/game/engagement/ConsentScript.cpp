/*
 * Start moves the daily reminder, then either begins loading at once or leaves the pop-up waiting
 * for a button. Both answers end in Answered, which hides the pop-up, starts the map load and
 * destroys the node. Two stored flags carry the result to later launches.
 */
#include "game/engagement/ConsentScript.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/tween.h"
#include "game/engagement/SCLocalNotification.h"
#include "game/map/AssetsLoadingScript.h"
#include "game/settings/SettingScript.h"

namespace {
constexpr float kTitleSwayDegrees = 1;
constexpr double kTitleSwaySeconds = 0.2;
}  // namespace

engine::Node* ConsentScript::dilog() const {
  return node()->GetChild(0);
}

void ConsentScript::Start() {
  ScheduleDailyReminder();
  // Either flag skips the pop-up: No stores only the first-session flag, and that is enough not to
  // ask again.
  if (engine::PlayerPrefs::GetInt(kConsentAcceptedKey, 0) != 0 ||
      engine::PlayerPrefs::GetInt(kFirstSessionKey, 0) != 0) {
    StartLoading();
    node()->Destroy();
    return;
  }
  if (PrivacyPolicyLink.empty()) PrivacyPolicyLink = TempPrivacyPolicyLink;
  if (!node()->parent()) node()->DontDestroyOnLoad();  // the answer may come after the map has opened
  if (engine::Node* popUp = dilog()) popUp->SetActive(true);
  RotateTitle();
}

void ConsentScript::ScheduleDailyReminder() {
  // Cancelled before the setting is read, so switching notifications off also drops the reminder
  // an earlier launch left pending.
  SCLocalNotification::CancelNotification(kDailyReminderId);
  if (engine::PlayerPrefs::GetInt(SettingScript::kNotificationKey, 1) != 1) return;
  SCLocalNotification::SendNotification(kDailyReminderId, kDailyReminderDelayMs, kReminderTitle, kReminderText);
}

void ConsentScript::RotateTitle() {
  if (!title) return;
  engine::Tween::Rotate(title, {0, 0, kTitleSwayDegrees}, kTitleSwaySeconds)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetUpdate(true);  // sways even while a level behind it is paused
}

void ConsentScript::openPrivacyPolicy() {
  engine::Application::OpenURL(PrivacyPolicyLink);
}

void ConsentScript::Yes() {
  engine::PlayerPrefs::SetInt(kConsentAcceptedKey, 1);
  Answered();
}

void ConsentScript::No() {
  Answered();
}

void ConsentScript::Answered() {
  if (engine::Node* popUp = dilog()) popUp->SetActive(false);
  engine::PlayerPrefs::SetInt(kFirstSessionKey, 1);
  StartLoading();
  node()->Destroy();
}

void ConsentScript::StartLoading() {
  // The predicate has already proved the type, so the static_cast holds, and a null result passes
  // through it. With no loading screen the request is dropped.
  auto* loading = static_cast<AssetsLoadingScript*>(engine::FindFirstComponent(
      [](const engine::Component* c) { return dynamic_cast<const AssetsLoadingScript*>(c) != nullptr; }));
  if (loading) loading->StartLoading();
}
