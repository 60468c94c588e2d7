/*
 * Walks a ConsentSandbox through the consent flow on simulated time and checks where it ends. A
 * table row sets region, form and network in the hub, the consent info is requested, and time is
 * pumped until the callback has run. When the update brought no error the form step follows, and
 * the final status and the permission to request ads are compared with the row.
 */
#include "services/consent/consent_sandbox.h"

#include <gtest/gtest.h>

#include "../hub_fixture.h"

namespace {

using namespace services;
using namespace services::consent;

class ConsentTest : public services_test::HubFixture {};

TEST_F(ConsentTest, TheConsentFlowEndsAsTheRegionAndTheFormAllow) {
  struct Case {
    const char* name;
    bool required;
    bool formAvailable;
    bool offline;
    bool updateFails;
    bool formFails;
    ConsentStatus status;
    bool canRequestAds;
  };
  const Case cases[] = {
      {"not required", false, true, false, false, false, ConsentStatus::NotRequired, true},
      {"required, form answered", true, true, false, false, false, ConsentStatus::Obtained, true},
      {"required, no form", true, false, false, false, true, ConsentStatus::Required, false},
      {"offline", true, true, true, true, false, ConsentStatus::Unknown, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& settings = hub().settings();
    settings.consent.consentRequired = c.required;
    settings.consent.formAvailable = c.formAvailable;
    settings.device.offline = c.offline;
    ConsentSandbox consent(hub());

    // The outer optional tells whether the callback ran, the inner one whether it carried an
    // error, so a present but empty value means success.
    std::optional<std::optional<FormError>> update;
    consent.requestConsentInfoUpdate({true}, [&](const std::optional<FormError>& e) { update = e; });
    advance(1.5);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->has_value(), c.updateFails);
    EXPECT_TRUE(consent.taggedUnderAgeOfConsent());
    // The offline row skips the form step: its status stays Unknown and ads stay forbidden.
    if (!c.updateFails) {
      std::optional<std::optional<FormError>> dismissed;
      consent.loadAndShowConsentFormIfRequired([&](const std::optional<FormError>& e) { dismissed = e; });
      advance(1.5);
      ASSERT_TRUE(dismissed);
      EXPECT_EQ(dismissed->has_value(), c.formFails);
    }
    EXPECT_EQ(consent.consentStatus(), c.status);
    EXPECT_EQ(consent.canRequestAds(), c.canRequestAds);
  }
}

}  // namespace
