#pragma once
// The consent stand-in: whether the player needs the form and whether a form exists come from the
// settings (consent.*); offline the update fails. A shown form is answered (consent given) by the
// scripted player one latency later.
#include "services/consent/consent.h"
#include "services/core/hub.h"

namespace services::consent {

class ConsentSandbox final : public ConsentInformation {
 public:
  explicit ConsentSandbox(ServiceHub& hub);

  void requestConsentInfoUpdate(const RequestParameters& parameters,
                                std::function<void(const std::optional<FormError>&)> onDone) override;
  void loadAndShowConsentFormIfRequired(std::function<void(const std::optional<FormError>&)> onDismissed) override;
  ConsentStatus consentStatus() const override { return status_; }
  bool canRequestAds() const override;
  bool isConsentFormAvailable() const override { return formAvailable_; }

  // The under-age tag of the last update request.
  bool taggedUnderAgeOfConsent() const { return underAge_; }

 private:
  double latency();

  ServiceHub& hub_;
  Random random_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool formAvailable_ = false;
  bool underAge_ = false;
};

}  // namespace services::consent
