/*
 * Builds the consent pop-up under its own root node and wires its three buttons to the
 * ConsentScript on that root.
 */
#include "scenes/consent_popup.h"

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/engagement/ConsentScript.h"
#include "scenes/engagement_widgets.h"
#include "scenes/settings_panel.h"
#include "scenes/widgets.h"

void AddConsentPopUp(engine::Scene& scene) {
  engine::Node* root = scene.CreateNode("Consent");
  engine::Node* popUp = root->CreateChild("PopUp");
  engine::Node* frame = MakePopUp(popUp, {1200, 700}, "");
  // The component is created before the buttons because their callbacks capture its pointer.
  auto* consent = root->AddComponent<ConsentScript>();
  consent->TempPrivacyPolicyLink = kPrivacyPolicyLink;
  consent->title = AddLabel(frame, "Title", "WELCOME, CHEF!", {0, 250, 0}, {1000, 90}, 60, std::nullopt, true)->node();
  AddLabel(frame, "Text",
           "We keep your progress on this device and may show you ads and reminders. Read how we use your data "
           "in our privacy policy. Do you agree?",
           {0, 70, 0}, {1040, 200}, 36);
  AddTapButton(
      frame, "Privacy", "button_blue", {0, -90, 0}, {440, 90}, [consent] { consent->openPrivacyPolicy(); },
      "PRIVACY POLICY");
  AddTapButton(
      frame, "No", "button_red", {-200, -240, 0}, {300, 100}, [consent] { consent->No(); }, "NO");
  // AnswerConsentLikeAPlayer looks this button up as Frame/Yes below the pop-up, so its name and
  // its place directly in the frame have to stay.
  AddTapButton(
      frame, "Yes", "button_green", {200, -240, 0}, {300, 100}, [consent] { consent->Yes(); }, "YES");
}
