/*
 * Drives a FacebookSandbox through initialisation, login, app events and Graph requests on the
 * hub's simulated clock. The helpers start a request, pump 1.5 seconds and hand back what the
 * callback received, so the tests read as if the calls were synchronous. Login outcome, network
 * state and profile come from the hub's settings, which the tests change between calls. Profile
 * and picture requests need a login first.
 */
#include "services/facebook/facebook_sandbox.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../hub_fixture.h"

namespace {

using namespace services;
using namespace services::facebook;

class FacebookTest : public services_test::HubFixture {
 protected:
  void initialise() {
    facebook_.init({});
    advance(1.5);
  }

  LoginResult logIn() {
    std::optional<LoginResult> result;
    facebook_.logInWithReadPermissions({"public_profile", "email"}, [&](const LoginResult& r) { result = r; });
    advance(1.5);
    // A failed EXPECT lets the helper go on, and the fallback below then avoids reading an empty
    // optional. ASSERT cannot be used here because the function returns a value.
    EXPECT_TRUE(result);
    return result.value_or(LoginResult{});
  }

  GraphResult graph(const std::string& query) {
    std::optional<GraphResult> result;
    facebook_.api(query, HttpMethod::Get, [&](const GraphResult& r) { result = r; });
    advance(1.5);
    EXPECT_TRUE(result);
    return result.value_or(GraphResult{"no answer", "", {}});
  }

  // The base class is built first, so hub() can already be called here, and this member is
  // destroyed before the hub it was given.
  FacebookSandbox facebook_{hub()};
};

TEST_F(FacebookTest, AppEventsCountOnceInitialised) {
  facebook_.logAppEvent("fb_linked");
  initialise();
  ASSERT_TRUE(facebook_.isInitialized());
  facebook_.activateApp();
  facebook_.logAppEvent("fb_linked");
  const auto events = hub().analytics().events("facebook");
  // Of the three calls two are recorded: the event logged before initialisation is dropped.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].event, "fb_mobile_activate_app");
  EXPECT_EQ(events[1].event, "fb_linked");
}

TEST_F(FacebookTest, TheLoginAnswersAsTheSettingsSay) {
  initialise();
  struct Case {
    const char* login;
    bool offline;
    bool token;
    bool cancelled;
  };
  // The successful row has to come last: the earlier rows expect nobody to be logged in, and the
  // token is read after the loop.
  for (const auto& c : {Case{"cancelled", false, false, true}, Case{"error", false, false, false},
                        Case{"success", true, false, false}, Case{"success", false, true, false}}) {
    SCOPED_TRACE(std::string(c.login) + (c.offline ? " offline" : ""));
    hub().settings().facebook.login = c.login;
    hub().settings().device.offline = c.offline;
    const auto result = logIn();
    EXPECT_EQ(result.accessToken.has_value(), c.token);
    EXPECT_EQ(result.cancelled, c.cancelled);
    // Cancelling is not an error, so the error text is empty both for a login and for a cancelled
    // one.
    EXPECT_EQ(result.error.empty(), c.token || c.cancelled);
    EXPECT_EQ(facebook_.isLoggedIn(), c.token);
  }
  EXPECT_EQ(facebook_.currentAccessToken()->permissions, (std::vector<std::string>{"public_profile", "email"}));
  EXPECT_EQ(facebook_.currentAccessToken()->userId, hub().settings().facebook.userId);
}

TEST_F(FacebookTest, GraphRequestsAnswerWithTheTestProfile) {
  initialise();
  EXPECT_FALSE(graph("/me?fields=name").error.empty());  // not logged in

  logIn();
  const auto me = graph("/me?fields=id,name,email");
  ASSERT_TRUE(me.error.empty()) << me.error;
  const auto profile = nlohmann::json::parse(me.rawResult);
  EXPECT_EQ(profile["name"], "Sandbox Chef");
  EXPECT_EQ(profile["email"], "sandbox.chef@example.com");
  EXPECT_FALSE(me.texture);

  const auto picture = graph("/me/picture?type=square&height=128&width=128");
  ASSERT_TRUE(picture.texture);
  EXPECT_EQ(picture.texture->width, 128);
  EXPECT_EQ(picture.texture->height, 128);
  EXPECT_EQ(picture.texture->url, hub().settings().facebook.pictureUrl);
  // Four bytes a pixel: 128 x 128 x 4 = 65536.
  ASSERT_EQ(picture.texture->rgba.size(), 128u * 128u * 4u);

  EXPECT_NE(graph("/me?fields=birthday").error.find("nonexisting field"), std::string::npos);
  EXPECT_NE(graph("/me/friends").error.find("Unsupported path"), std::string::npos);
  facebook_.logOut();
  EXPECT_FALSE(facebook_.isLoggedIn());
}

// The picture is drawn from the user id: the same profile always gets the same one, another profile
// another; a size asked beyond the largest gets the largest.
TEST_F(FacebookTest, TheProfilePictureIsGeneratedFromTheUserId) {
  initialise();
  logIn();
  const auto first = graph("/me/picture?width=64&height=64");
  const auto again = graph("/me/picture?width=64&height=64");
  hub().settings().facebook.userId = "100000000000002";
  // The new user id is followed by another login, so that the next picture belongs to the new
  // profile.
  logIn();
  const auto other = graph("/me/picture?width=64&height=64");
  ASSERT_TRUE(first.texture && again.texture && other.texture);
  EXPECT_EQ(first.texture->rgba, again.texture->rgba);
  EXPECT_NE(first.texture->rgba, other.texture->rgba);
  const auto huge = graph("/me/picture?width=100000&height=3");
  ASSERT_TRUE(huge.texture);
  // The width is cut from 100000 to 1024 while the height of 3 is kept, which gives 1024 x 3 x 4 =
  // 12288 bytes.
  EXPECT_EQ(huge.texture->width, 1024);
  EXPECT_EQ(huge.texture->rgba.size(), 1024u * 3u * 4u);
}

}  // namespace
