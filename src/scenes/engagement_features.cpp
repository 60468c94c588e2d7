#include "scenes/engagement_features.h"

#include "engine/node.h"
#include "engine/ui.h"
#include "game/map/MapFeatures.h"
#include "game/settings/SettingScript.h"
#include "scenes/settings_panel.h"

namespace {

void InstallSettings(MapFeatureSlot& slot) {
  SettingScript* settings = BuildSettingsPanel(slot.panelRoot);
  for (engine::Node* button : slot.buttons)
    button->GetComponent<engine::Button>()->onClick.AddListener([settings] { settings->Open(); });
}

}  // namespace

void RegisterEngagementFeatures() {
  MapFeatures::Register(MapFeature::Settings, InstallSettings);
}
