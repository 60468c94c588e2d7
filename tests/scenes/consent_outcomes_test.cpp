// Whatever the player answers to the consent form, or whatever goes wrong with it, a fresh game gets
// from the splash to the map; a refusal is passed on to AppLovin MAX as no consent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "game/ads/ServiceSandboxHost.h"
#include "new_process.h"
#include "scenes/build_list.h"
#include "scenes/map_scene.h"
#include "services/sandboxes.h"
#include "support/test_runtime.h"

namespace {

TEST(ConsentOutcomes, EveryAnswerReachesTheMap) {
  struct Case {
    const char* outcome;
    std::vector<std::string> settings;
    bool consent;  // what MAX is told
  } cases[] = {
      {"not required", {"consent.consent_required=false"}, true},
      {"given", {"consent.consent_required=true"}, true},
      {"refused", {"consent.consent_required=true", "consent.player_consents=false"}, false},
      {"no form", {"consent.consent_required=true", "consent.form_available=false"}, false},
  };
  for (const Case& c : cases) {
    NewProcess();
    ServiceSandboxHost::SetCommandLineSettings(c.settings);
    {
      testing_support::TestRuntime t;
      RegisterBuildList();
      engine::SceneManager::LoadScene(0);
      t.advance(20);
      ServiceSandboxHost::SetCommandLineSettings({});
      EXPECT_GE(t.runtime().activeScene()->buildIndex(), kMapSceneIndex) << c.outcome << ": still on the splash";
      EXPECT_TRUE(t.logged("Firebase is ready")) << c.outcome;
      const auto& privacy = ServiceSandboxHost::Instance()->sandboxes().max.privacy();
      ASSERT_TRUE(privacy.hasUserConsent.has_value()) << c.outcome;
      EXPECT_EQ(*privacy.hasUserConsent, c.consent) << c.outcome;
      EXPECT_EQ(t.logged("Can Request Ads: False"), std::string(c.outcome) == "refused") << c.outcome;
    }
  }
  NewProcess();
}

}  // namespace
