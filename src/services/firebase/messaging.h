#pragma once
// Firebase Cloud Messaging: the device's registration token, reported to every subscriber.
#include <functional>
#include <string>

namespace services::firebase {

class Messaging {
 public:
  virtual ~Messaging() = default;
  virtual void onTokenReceived(std::function<void(const std::string& token)> handler) = 0;
};

}  // namespace services::firebase
