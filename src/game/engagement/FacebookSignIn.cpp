/*
 * Sign-in runs as a chain of SDK callbacks: initialisation when needed, the login, then one
 * request for the profile and one for the picture. The answers fill the id, name, e-mail and photo
 * fields. ShowViews copies the first three to the labels but takes the choice of view from the
 * SDK's login state, so it has to run again after either changes.
 */
#include "game/engagement/FacebookSignIn.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/pictures.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "game/ads/AdLayerServices.h"
#include "game/ads/ServiceCallbacks.h"
#include "services/facebook/facebook.h"

namespace {

services::facebook::Facebook* Sdk() {
  return AdLayerServices::Current().facebook;
}

// Gives "" for a missing key or a value that is not a string. With {"id":"7","email":null} the id
// is "7" and the e-mail "", so an account that shares no address just shows an empty label.
std::string Field(const nlohmann::json& answer, const char* key) {
  const auto it = answer.find(key);
  return it != answer.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

void FacebookSignIn::Start() {
  ShowViews();
}

bool FacebookSignIn::signedIn() const {
  const auto* sdk = Sdk();
  return sdk && sdk->isLoggedIn();
}

void FacebookSignIn::Show(const std::string& text) {
  if (status) status->text = text;
}

void FacebookSignIn::ShowViews() {
  const bool in = signedIn();
  if (signedInView) signedInView->SetActive(in);
  if (signedOutView) signedOutView->SetActive(!in);
  if (nameLabel) nameLabel->text = fname_base;
  if (emailLabel) emailLabel->text = email_base;
  if (idLabel) idLabel->text = id_base.empty() ? "" : "ID " + id_base;
}

void FacebookSignIn::LogInButton() {
  auto* sdk = Sdk();
  if (!sdk) {
    Show("Facebook is not available on this device.");
    return;
  }
  Show("Signing in...");
  if (!sdk->isInitialized()) {  // a tap before the SDK finished starting: log in once it has
    sdk->init(ForComponent(this, [this] {
      // Goes on only if the start succeeded; without this check a failed start would call init
      // again from its own answer, over and over.
      if (Sdk() && Sdk()->isInitialized()) LogInButton();
    }));
    return;
  }
  sdk->logInWithReadPermissions(
      perms, ForComponent(this, [this](const services::facebook::LoginResult& result) {
        auto* facebook = Sdk();
        if (result.accessToken && facebook && facebook->isLoggedIn()) {
          const auto token = facebook->currentAccessToken();
          if (!token) {
            engine::Debug::LogError("Facebook: logged in without an access token");
            return;
          }
          engine::Debug::Log("Facebook user id: " + token->userId);
          for (const std::string& permission : token->permissions)
            engine::Debug::Log("Facebook permission: " + permission);
          // Taken from the token before the profile is requested, so the id can be shown even if
          // that request fails.
          id_base = token->userId;
          GetMailIDButton();
          return;
        }
        engine::Debug::Log("User cancelled login");
        Show(result.cancelled ? "Sign-in cancelled." : "Sign-in failed: " + result.error + ". Please try again.");
        ShowViews();
      }));
}

// The order matters: ShowViews comes last because it asks the SDK for the login state and copies
// the fields, so an earlier call would bring back the old name and view. The avatar's button is
// enabled again because a received picture had disabled it.
void FacebookSignIn::LogOutButton() {
  if (auto* sdk = Sdk()) sdk->logOut();
  engine::Debug::Log("User logged out");
  engine::PlayerPrefs::SetInt(kFbLoginKey, 0);
  id_base.clear();
  fname_base.clear();
  email_base.clear();
  photo.clear();
  if (avatar) {
    avatar->sprite = "profile";
    if (auto* button = avatar->node()->GetComponent<engine::Button>()) button->interactable = true;
  }
  Show("Signed out.");
  ShowViews();
}

// Neither answer handler relies on the other having run, so the profile and the picture may arrive
// in either order, and one can fail without holding back the other.
void FacebookSignIn::GetMailIDButton() {
  auto* sdk = Sdk();
  if (!sdk) return;
  if (sdk->isInitialized()) sdk->logAppEvent("fb_linked");
  FetchProfile();
  sdk->api(kPictureQuery, services::facebook::HttpMethod::Get,
           ForComponent(this, [this](const services::facebook::GraphResult& result) {
             if (!result.texture) return;  // no picture: nothing changes
             const auto& texture = *result.texture;
             const std::string name = "facebook " + texture.url;
             if (!engine::Pictures::Put(name, {texture.width, texture.height, texture.rgba})) {
               engine::Debug::LogWarning("Facebook: the profile picture's pixels do not match its size");
               return;
             }
             // Written only after the pixels were accepted, so a missing or mismatched picture
             // leaves the stored flag as it was.
             engine::PlayerPrefs::SetInt(kFbLoginKey, 1);
             photo = engine::Pictures::SpriteName(name);
             if (avatar) {
               avatar->sprite = photo;
               if (auto* button = avatar->node()->GetComponent<engine::Button>()) button->interactable = false;
             }
           }));
}

// Needs a Facebook service to be present, since the pointer is used without a check here;
// GetMailIDButton makes that check before calling.
void FacebookSignIn::FetchProfile() {
  Sdk()->api(kProfileQuery, services::facebook::HttpMethod::Get,
             ForComponent(this, [this](const services::facebook::GraphResult& result) {
               if (!result.error.empty()) {
                 Show("Your Facebook profile could not be loaded: " + result.error);
                 ShowViews();
                 return;
               }
               // With exceptions turned off, malformed text yields a value that is not an object,
               // and the fields keep what they had, including the id from the token. A valid
               // object replaces all three, so a field absent from it becomes empty.
               const auto answer = nlohmann::json::parse(result.rawResult, nullptr, false);
               if (answer.is_object()) {
                 id_base = Field(answer, "id");
                 fname_base = Field(answer, "name");
                 email_base = Field(answer, "email");
               }
               Show("Signed in with Facebook.");
               ShowViews();
             }));
}
