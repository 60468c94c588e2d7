#pragma once
// The Cloud Messaging stand-in: every subscriber gets the device token one Firebase latency after it
// subscribes, on the main thread. Without Firebase dependencies no token comes.
#include <string>

#include "services/core/hub.h"
#include "services/firebase/messaging.h"

namespace services::firebase {

class MessagingSandbox final : public Messaging {
 public:
  explicit MessagingSandbox(ServiceHub& hub);
  void onTokenReceived(std::function<void(const std::string& token)> handler) override;
  const std::string& token() const { return token_; }

 private:
  ServiceHub& hub_;
  Random random_;
  std::string token_;
};

}  // namespace services::firebase
