#pragma once
// Plugs the economy's map panels into the map scene: the upgrade shops and the booster row of the
// level-info panel.
void RegisterEconomyFeatures();
