#pragma once
// The user-messaging (consent) service that AdMob's consent flow uses: update the consent information,
// load and show the consent form when one is required, and say whether ads may be requested.
#include <functional>
#include <optional>
#include <string>

namespace services::consent {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

struct RequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

namespace form_error {
inline constexpr int kNetworkError = 2;
inline constexpr int kFormUnavailable = 3;
}  // namespace form_error

struct FormError {
  int errorCode;
  std::string message;
};

class ConsentInformation {
 public:
  virtual ~ConsentInformation() = default;
  // Answers on the main thread; no error means the status is known.
  virtual void requestConsentInfoUpdate(const RequestParameters& parameters,
                                        std::function<void(const std::optional<FormError>&)> onDone) = 0;
  // Shows the form when the status is Required; answers when the player has dismissed it (at once when
  // no form was needed).
  virtual void loadAndShowConsentFormIfRequired(std::function<void(const std::optional<FormError>&)> onDismissed) = 0;
  virtual ConsentStatus consentStatus() const = 0;
  virtual bool canRequestAds() const = 0;
  virtual bool isConsentFormAvailable() const = 0;
};

}  // namespace services::consent
