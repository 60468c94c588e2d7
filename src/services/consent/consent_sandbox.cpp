/*
 * Plays the consent flow on the hub's clock: an update settles the status and form availability,
 * then the form step may turn Required into Obtained, and canRequestAds() reads the outcome. The
 * update must have been delivered before the form step, because a status still Unknown counts as
 * no form needed.
 */
#include "services/consent/consent_sandbox.h"

namespace services::consent {

ConsentSandbox::ConsentSandbox(ServiceHub& hub) : hub_(hub), random_(hub.random("consent")) {}

double ConsentSandbox::latency() {
  const auto& range = hub_.settings().consent.latency;
  return random_.uniform(range.min, range.max);
}

bool ConsentSandbox::canRequestAds() const {
  return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained;
}

void ConsentSandbox::requestConsentInfoUpdate(const RequestParameters& parameters,
                                              std::function<void(const std::optional<FormError>&)> onDone) {
  const double delay = latency();
  underAge_ = parameters.tagForUnderAgeOfConsent;
  // Network state and settings are captured at request time, so changing them during the latency
  // does not alter this answer.
  const bool offline = hub_.offline();
  const auto& settings = hub_.settings().consent;
  const bool required = settings.consentRequired;
  const bool formAvailable = settings.formAvailable;
  hub_.after(delay, Delivery::MainThread, [this, offline, required, formAvailable, onDone = std::move(onDone)] {
    // A failed update leaves the status and form flag as they were, so an earlier NotRequired or
    // Obtained still allows ads.
    if (offline) {
      if (onDone) onDone(FormError{form_error::kNetworkError, "No network connection"});
      return;
    }
    // Consent given earlier in this run stays given.
    if (status_ != ConsentStatus::Obtained) status_ = required ? ConsentStatus::Required : ConsentStatus::NotRequired;
    formAvailable_ = formAvailable;
    if (onDone) onDone(std::nullopt);
  });
}

void ConsentSandbox::loadAndShowConsentFormIfRequired(
    std::function<void(const std::optional<FormError>&)> onDismissed) {
  // Drawn even for the branches that answer with zero delay, which keeps the random stream in step
  // whichever branch runs.
  const double delay = latency();
  if (status_ != ConsentStatus::Required) {
    hub_.after(0.0, Delivery::MainThread, [onDismissed = std::move(onDismissed)] {
      if (onDismissed) onDismissed(std::nullopt);
    });
    return;
  }
  // The status stays Required here, so ads remain disallowed.
  if (!formAvailable_) {
    hub_.after(0.0, Delivery::MainThread, [onDismissed = std::move(onDismissed)] {
      if (onDismissed) onDismissed(FormError{form_error::kFormUnavailable, "No consent form is available"});
    });
    return;
  }
  const bool consents = hub_.settings().consent.playerConsents;
  hub_.after(delay, Delivery::MainThread, [this, consents, onDismissed = std::move(onDismissed)] {
    // A refusal leaves consent required: ads may not be requested, and the form comes again next launch.
    if (consents) status_ = ConsentStatus::Obtained;
    if (onDismissed) onDismissed(std::nullopt);
  });
}

}  // namespace services::consent
