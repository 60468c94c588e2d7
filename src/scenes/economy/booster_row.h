#pragma once
// The booster row of the map's level-info panel and its buy dialog.
//
// Node paths: Canvas/LevelInfoPanel/Frame/Boosters/<kind>            a booster button ("NOBurn", …)
//             Canvas/LevelInfoPanel/Frame/Boosters/<kind>/Badge/Count  its count ("+" when none)
//             Canvas/LevelInfoPanel/Frame/Boosters/<kind>/Tick         shown while chosen
//             Canvas/BoosterBuyDialog/Frame/{Buy,FreeGems,Close}       one booster for 25 gems
struct MapFeatureSlot;

void InstallBoosterRow(MapFeatureSlot& slot);
