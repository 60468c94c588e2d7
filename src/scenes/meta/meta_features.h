#pragma once
// Plugs the spin wheel, the profile with its achievements, and restaurant customization into the map.
void RegisterMetaFeatures();
