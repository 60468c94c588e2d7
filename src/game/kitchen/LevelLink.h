#pragma once
// What the kitchen reads from and reports to the level it runs in. A kitchen without a level controller
// (a kitchen on its own, as in a workshop scene) counts as playing and never ended.
class EprisodeManager;

EprisodeManager* LevelController();
// The level's play has started (its instruction panel was closed).
bool IsGamePlayStarted();
// The end panels are being shown.
bool IsLevelEnded();
