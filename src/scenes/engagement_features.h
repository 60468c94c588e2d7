#pragma once
// Plugs the settings panel and the Facebook sign-in panel into the map (MapFeatures). Called once with the
// build list.
void RegisterEngagementFeatures();
