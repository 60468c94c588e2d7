#pragma once
// The Facebook stand-in. Initialisation takes one latency; the login dialog answers as the settings say
// (facebook.login) with the settings' test profile; Graph requests for "/me" and "/me/picture" answer
// from that profile. App events of an initialised SDK go to the analytics log as service "facebook";
// activateApp() sends "fb_mobile_activate_app". Answers arrive on the main thread.
#include "services/core/hub.h"
#include "services/facebook/facebook.h"

namespace services::facebook {

class FacebookSandbox final : public Facebook {
 public:
  static constexpr const char* kService = "facebook";

  explicit FacebookSandbox(ServiceHub& hub);

  void init(std::function<void()> onInitComplete) override;
  bool isInitialized() const override { return initialized_; }
  void activateApp() override;
  void logAppEvent(const std::string& name, const Params& params = {}) override;
  void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const LoginResult&)> onResult) override;
  void logOut() override { token_.reset(); }
  bool isLoggedIn() const override { return token_.has_value(); }
  std::optional<AccessToken> currentAccessToken() const override { return token_; }
  void api(const std::string& query, HttpMethod method, std::function<void(const GraphResult&)> onResult) override;

 private:
  double latency();
  GraphResult answerGraph(const std::string& query) const;

  ServiceHub& hub_;
  Random random_;
  bool initialized_ = false;
  std::optional<AccessToken> token_;
};

}  // namespace services::facebook
