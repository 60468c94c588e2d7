#pragma once
// The first-run consent pop-up and the daily reminder. Every launch moves the reminder (notification
// 1111) to 24 hours after this launch, when the player allows notifications ("Notification", default 1);
// with notifications off it stays cancelled. On the first launch ("ConsentAccepted" and "FirstSession"
// unset) the pop-up shows with the privacy-policy link: its node then stays across scene loads, over
// the map the loading screen opens behind it, until the player answers Yes or No.
#include <string>

#include "engine/component.h"

namespace engine {
class Node;
}

class ConsentScript : public engine::Component {
 public:
  static constexpr int kDailyReminderId = 1111;
  static constexpr int64_t kDailyReminderDelayMs = 86'400'000;  // 24 hours
  static constexpr const char* kReminderTitle = "Emberfold - Sizzlewick restaurant games";
  static constexpr const char* kReminderText = "Chef is waiting for you come back and run your Emberfold";
  static constexpr const char* kConsentAcceptedKey = "ConsentAccepted";
  static constexpr const char* kFirstSessionKey = "FirstSession";

  // Set in the scene.
  std::string PrivacyPolicyLink;
  std::string TempPrivacyPolicyLink;  // used when PrivacyPolicyLink is empty
  engine::Node* title = nullptr;      // sways while the pop-up shows

  // The pop-up's buttons.
  void openPrivacyPolicy();
  void Yes();
  void No();

  // The pop-up: the first child of this component's node.
  engine::Node* dilog() const;

  void Start() override;

 private:
  static void ScheduleDailyReminder();
  void RotateTitle();
  void Answered();
  // Asks the loading screen, when it is still there, to load the map.
  static void StartLoading();
};
