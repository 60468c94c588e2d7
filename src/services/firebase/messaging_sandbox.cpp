/*
 * Makes one device token at construction and gives that same token to each subscriber after a
 * random delay. Queued deliveries read it from this object, which must outlive them.
 */
#include "services/firebase/messaging_sandbox.h"

#include <cstdio>

#include "services/firebase/app_sandbox.h"

namespace services::firebase {

MessagingSandbox::MessagingSandbox(ServiceHub& hub) : hub_(hub), random_(hub.random("firebase.messaging")) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random_.next()));
  token_ = std::string("sandbox-fcm-") + digits;
}

void MessagingSandbox::onTokenReceived(std::function<void(const std::string& token)> handler) {
  const auto& latency = hub_.settings().firebase.latency;
  const double delay = random_.uniform(latency.min, latency.max);
  // Checked after the draw, so a refused subscription uses up a random number too.
  if (!usable(hub_) || !handler) return;
  hub_.after(delay, Delivery::MainThread, [this, handler = std::move(handler)] { handler(token_); });
}

}  // namespace services::firebase
