/*
 * Builds the Facebook pop-up with two views at the same place in one frame, one for each sign-in
 * state, and gives both to a FacebookSignIn along with the labels and picture it fills. Button
 * taps go to that component, which is returned to the caller.
 */
#include "scenes/sign_in_panel.h"

#include "engine/node.h"
#include "engine/ui.h"
#include "game/engagement/FacebookSignIn.h"
#include "game/level/PanelAnimationHandler.h"
#include "scenes/engagement_widgets.h"
#include "scenes/widgets.h"

FacebookSignIn* BuildSignInPanel(engine::Node* root) {
  engine::Node* frame = MakePopUp(root, {1000, 720}, "FACEBOOK");
  auto* signIn = root->AddComponent<FacebookSignIn>();
  // The status line hangs on the frame, not on either view, so switching views does not hide it.
  signIn->status = AddLabel(frame, "Status", "", {0, -200, 0}, {900, 60}, 32);

  engine::Node* signedOut = AddChild(frame, "SignedOut", {0, 40, 0});
  AddLabel(signedOut, "Text", "Link your Facebook account to show your profile.", {0, 120, 0}, {900, 60}, 36);
  AddTapButton(
      signedOut, "SignIn", "button_blue", {0, -20, 0}, {560, 110}, [signIn] { signIn->LogInButton(); },
      "CONTINUE WITH FACEBOOK");
  signIn->signedOutView = signedOut;

  engine::Node* signedIn = AddChild(frame, "SignedIn", {0, 40, 0}, false);
  engine::Node* avatar = AddImage(signedIn, "Avatar", "profile", {-300, 60, 0}, {200, 200}, true);
  // The picture is a button as well: tapping it calls GetMailIDButton.
  avatar->AddComponent<engine::Button>()->onClick.AddListener([signIn] { signIn->GetMailIDButton(); });
  signIn->avatar = avatar->GetComponent<engine::Image>();
  signIn->nameLabel = AddLabel(signedIn, "Name", "", {120, 120, 0}, {560, 70}, 48, std::nullopt, true);
  signIn->emailLabel = AddLabel(signedIn, "Email", "", {120, 50, 0}, {560, 50}, 32);
  signIn->idLabel = AddLabel(signedIn, "Id", "", {120, -10, 0}, {560, 50}, 28);
  AddTapButton(
      signedIn, "SignOut", "button_red", {0, -140, 0}, {320, 100}, [signIn] { signIn->LogOutButton(); }, "SIGN OUT");
  signIn->signedInView = signedIn;

  // Closing acts on the panel root alone and does not call signIn.
  AddTapButton(frame, "CloseButton", "close", {450, 310, 0}, {80, 80},
               [root] { PanelAnimationHandler::PanelOnOff(root, false); });
  return signIn;
}
