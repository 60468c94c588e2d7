#pragma once
// The profile's place on the map: the trophy button with its counter, and the profile panel with its
// achievements page (13 rows, those with a reward waiting first) and its statistics page.
//
//   Canvas/AchievementsButton                                   opens the panel; "Counter" badge
//   Canvas/AchievementsPanel/Profile/Frame/Achievements/<id>    a row; "CollectButton" collects
//   Canvas/AchievementsPanel/Profile/Frame/StatisticsTab, AchievementsTab, CloseButton
struct MapFeatureSlot;

void InstallProfile(MapFeatureSlot& slot);
