#include "scenes/engagement_features.h"

#include "engine/node.h"
#include "engine/ui.h"
#include "game/engagement/FacebookSignIn.h"
#include "game/level/PanelAnimationHandler.h"
#include "game/map/MapFeatures.h"
#include "game/map/MapSelectionScript.h"
#include "scenes/settings_panel.h"
#include "scenes/sign_in_panel.h"

namespace {

void InstallSettings(MapFeatureSlot& slot) {
  const auto open = OpenSettingsIn(slot.panelRoot);
  for (engine::Node* button : slot.buttons) button->GetComponent<engine::Button>()->onClick.AddListener(open);
}

// The map's Facebook button opens the panel and, signed out, starts the login at once; a linked
// account is fetched again whenever the map opens.
void InstallSignIn(MapFeatureSlot& slot) {
  FacebookSignIn* signIn = BuildSignInPanel(slot.panelRoot);
  engine::Node* panel = slot.panelRoot;
  slot.map->facebookLogIn = [signIn, panel] {
    PanelAnimationHandler::PanelOnOff(panel, true);
    if (!signIn->signedIn()) signIn->LogInButton();
  };
  slot.map->facebookGetMailId = [signIn] { signIn->GetMailIDButton(); };
}

}  // namespace

void RegisterEngagementFeatures() {
  MapFeatures::Register(MapFeature::Settings, InstallSettings);
  MapFeatures::Register(MapFeature::FacebookSignIn, InstallSignIn);
}
