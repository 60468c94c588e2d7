#pragma once
// "MapScene" (build index 2): the map of restaurants with its 300 level slots, the header, the
// level-info panel, the supplies panels, the loading panels of the level scenes and the tutorial pointer.
//
// Node paths the front end, tests and the autoplay bot use (from the scene root "Canvas"):
//   Canvas                         carries MapSelectionScript
//   Canvas/Map                     carries PositionScript (feed it PointerDown/PointerMove/PointerUp)
//   Canvas/Map/Levels/Restaurant<r>/<N>   level button N (global level number) of restaurant r, made
//                                         when the map first shows the restaurant's row
//   Canvas/Header/<XP|Coins|Gems|Supplies|Stars>/Value   the header totals
//   Canvas/LevelInfoPanel/Frame/PlayButton               the level-info panel's play button
#include "scenes/widgets.h"

namespace engine {
class Scene;
}

inline constexpr int kMapSceneIndex = 2;
// Restaurants the map lays out (rows of the slot table).
inline constexpr int kMapRestaurants = 5;

// How the map's pop-ups look, and those of the panels that plug into it: a dark backdrop that blocks
// the map, and a cream frame.
inline const PanelLook kMapPanelLook{"rect_black", {1, 1, 1, 0.55f}, "panel_cream"};

void BuildMapScene(engine::Scene& scene);
