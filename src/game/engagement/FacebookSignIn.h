#pragma once
// Linking a Facebook account from the map: the login with the read permissions "public_profile" and
// "email", then the player's name and e-mail ("/me?fields=id,name,email") and profile picture
// ("/me/picture?type=square&height=128&width=128"), shown on the sign-in panel's profile; signing out.
// "FbLogin" = 1 once a picture was received: the map then fetches the profile again at each opening
// (and sends "fb_linked" each time). A cancelled or failed login, and a profile that cannot be fetched,
// are told to the player in `status`.
//
// The SDK's answers arrive later; they find the component gone after the map has closed and do nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

class FacebookSignIn : public engine::Component {
 public:
  static constexpr const char* kFbLoginKey = "FbLogin";
  static constexpr const char* kPictureQuery = "/me/picture?type=square&height=128&width=128";
  static constexpr const char* kProfileQuery = "/me?fields=id,name,email";

  std::vector<std::string> perms{"public_profile", "email"};

  // What the player has linked: filled by the answers.
  std::string id_base, fname_base, email_base;
  std::string photo;  // sprite of the received profile picture (engine/pictures.h)

  // Set in the scene.
  engine::Label* status = nullptr;     // what is happening, or what went wrong
  engine::Label* nameLabel = nullptr;  // the signed-in profile
  engine::Label* emailLabel = nullptr;
  engine::Label* idLabel = nullptr;
  engine::Image* avatar = nullptr;        // the profile picture; takes no taps once received
  engine::Node* signedInView = nullptr;   // shown while signed in (profile, sign-out button)
  engine::Node* signedOutView = nullptr;  // shown while signed out (the sign-in button)

  void LogInButton();
  void LogOutButton();
  void GetMailIDButton();
  bool signedIn() const;

  void Start() override;

 private:
  void Show(const std::string& text);
  void ShowViews();
  void FetchProfile();
};
