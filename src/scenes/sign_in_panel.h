#pragma once
// The map's Facebook panel: signed out, "CONTINUE WITH FACEBOOK"; signed in, the profile (picture, name,
// e-mail, id) and "SIGN OUT"; a status line for what is happening or went wrong.
//
// Node paths under the panel root: Frame/Status, Frame/SignedOut/SignIn,
// Frame/SignedIn/{Avatar,Name,Email,Id,SignOut}, Frame/CloseButton.
namespace engine {
class Node;
}
class FacebookSignIn;

FacebookSignIn* BuildSignInPanel(engine::Node* root);
