#pragma once
// What the interstitial, rewarded, open-ad and banner components share: the layer's UTC clock, the two
// ad networks of this run, the MAX retry back-off, the list of MAX event subscriptions and a token that keeps network
// callbacks from reaching a component that is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace services::admob {
class MobileAds;
}
namespace services::max {
class MaxSdk;
}

int64_t AdLayerNowMs();
// Seconds (fractional) from a UTC millisecond time to now.
double SecondsSinceMs(int64_t utcMs);

// nullptr when the host gave no such network.
services::admob::MobileAds* AdmobNetwork();
services::max::MaxSdk* MaxNetwork();

// The retry delay after `attempt` failures: 2 to the power of min(6, attempt) seconds
// (2, 4, 8, 16, 32, 64, then 64 for good).
double RetryDelaySeconds(int attempt);

// Network callbacks must not reach a component that is gone: each one captures token() weakly and
// returns when it has expired.
class CallbackGuard {
 public:
  std::weak_ptr<int> token() const { return token_; }

 private:
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

// A component's MAX event subscriptions, dropped together when the component goes.
class MaxSubscriptions {
 public:
  template <class Event>
  void keep(Event& event, int id) {
    unsubscribe_.push_back([&event, id] { event.unsubscribe(id); });
  }
  bool empty() const { return unsubscribe_.empty(); }
  void dropAll() {
    for (auto& unsubscribe : unsubscribe_) unsubscribe();
    unsubscribe_.clear();
  }

 private:
  std::vector<std::function<void()>> unsubscribe_;
};
