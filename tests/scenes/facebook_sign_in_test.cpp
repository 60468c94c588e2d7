// The Facebook panel of the real map scene against the Facebook stand-in: sign in, the profile shown,
// "fb_linked" on each map opening of a linked account, sign out; a cancelled and a failed login told to
// the player and leaving "FbLogin" at 0.
#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/pictures.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/ads/ServiceSandboxHost.h"
#include "game/engagement/FacebookSignIn.h"
#include "game/map/MapFeatures.h"
#include "map_fixture.h"
#include "scenes/engagement_features.h"
#include "services/sandboxes.h"

namespace {

constexpr const char* kPanel = "Canvas/SignInPanel";

class FacebookSignInTest : public MapSceneTest {
 protected:
  FacebookSignInTest() { RegisterEngagementFeatures(); }
  ~FacebookSignInTest() override {
    MapFeatures::Unregister(MapFeature::Settings);
    MapFeatures::Unregister(MapFeature::FacebookSignIn);
  }
  // The stand-ins on a kept node, as the splash scene has them, with the SDK initialised.
  services::Sandboxes& StartServices(const std::string& login) {
    engine::SceneManager::RegisterScene(0, "Splash", [](engine::Scene& scene) {
      engine::Node* kept = scene.CreateNode("Services");
      kept->AddComponent<ServiceSandboxHost>();
      kept->DontDestroyOnLoad();
    });
    engine::SceneManager::LoadScene(0);
    rt.frame();
    services::Sandboxes& s = ServiceSandboxHost::Instance()->sandboxes();
    s.hub.settings().facebook.login = login;
    s.facebook.init(nullptr);
    rt.advance(1.5);
    return s;
  }
  int Linked(services::Sandboxes& s) {
    return static_cast<int>(s.hub.analytics().events("facebook", "fb_linked").size());
  }
  std::string Panel(const std::string& path) { return std::string(kPanel) + "/Frame/" + path; }
};

TEST_F(FacebookSignInTest, SignInShowsTheProfileEachMapOpeningFetchesItAgainAndSignOutUnlinks) {
  services::Sandboxes& s = StartServices("success");
  OpenMap();
  ASSERT_TRUE(rt.tap("Canvas/FacebookButton"));
  rt.advance(0.2);
  EXPECT_EQ(Text(Panel("Status")), "Signing in...");
  rt.advance(3.0);
  EXPECT_TRUE(Active(Panel("SignedIn")));
  EXPECT_FALSE(Active(Panel("SignedOut")));
  EXPECT_EQ(Text(Panel("SignedIn/Name")), "Sandbox Chef");
  EXPECT_EQ(Text(Panel("SignedIn/Email")), "sandbox.chef@example.com");
  EXPECT_EQ(Text(Panel("SignedIn/Id")), "ID 100000000000001");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FbLogin"), 1);
  EXPECT_EQ(Linked(s), 1);
  auto* avatar = Find(Panel("SignedIn/Avatar"));
  // The stand-in's generated 128 x 128 picture, kept for the run and shown as the avatar.
  const std::string& sprite = avatar->GetComponent<engine::Image>()->sprite;
  ASSERT_TRUE(sprite.starts_with(engine::Pictures::kSpritePrefix));
  const engine::PixelPicture* picture =
      engine::Pictures::Find(sprite.substr(std::string_view(engine::Pictures::kSpritePrefix).size()));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 128);
  EXPECT_EQ(picture->height, 128);
  EXPECT_FALSE(avatar->GetComponent<engine::Button>()->interactable);
  EXPECT_TRUE(rt.logged("Facebook permission: email"));

  OpenMap(3.0);  // the map again: the linked profile is fetched and "fb_linked" sent once more
  EXPECT_EQ(Linked(s), 2);
  ASSERT_TRUE(rt.tap("Canvas/FacebookButton"));
  rt.advance(0.7);
  EXPECT_EQ(Text(Panel("SignedIn/Name")), "Sandbox Chef");
  ASSERT_TRUE(rt.tap(Panel("SignedIn/SignOut")));
  rt.frame();
  EXPECT_TRUE(Active(Panel("SignedOut")));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FbLogin"), 0);
  EXPECT_TRUE(rt.logged("User logged out"));
}

TEST_F(FacebookSignInTest, ACancelledOrFailedLoginIsToldAndLeavesTheAccountUnlinked) {
  const struct {
    const char* login;
    const char* told;
  } cases[] = {{"cancelled", "Sign-in cancelled."}, {"error", "Sign-in failed: The login failed. Please try again."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.login);
    services::Sandboxes& s = StartServices(c.login);
    OpenMap();
    ASSERT_TRUE(rt.tap("Canvas/FacebookButton"));
    rt.advance(3.0);
    EXPECT_EQ(Text(Panel("Status")), c.told);
    EXPECT_TRUE(Active(Panel("SignedOut")));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FbLogin", 0), 0);
    EXPECT_EQ(Linked(s), 0);
    EXPECT_TRUE(rt.logged("User cancelled login"));
  }
}

}  // namespace
