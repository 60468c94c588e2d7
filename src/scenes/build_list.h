#pragma once
// The game's scenes as the app knows them: the build list registered with the engine, and what the
// back key (Escape on the desktop) does in the scene on screen.

// Registers every scene of the game with engine::SceneManager::RegisterScene, by build index. Needs a
// current engine::Runtime; the app calls it once after creating one.
void RegisterBuildList();

// Escape was pressed (the Android back button): pauses a running level or closes the panel on top.
// The window calls it for every press; the scene on screen decides what it means.
void HandleBackButton();
