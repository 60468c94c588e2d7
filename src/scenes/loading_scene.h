#pragma once
// The loading scene (build index 1): a tip and a progress bar while "MapScene" loads. It also holds the
// services kept for the whole run (the data store, the sound manager and the supplies regenerator), so
// they exist before the map needs them.
namespace engine {
class Scene;
}

inline constexpr int kLoadingSceneIndex = 1;

void BuildLoadingScene(engine::Scene& scene);
// Adds the services kept across scene loads; each removes itself when one already runs.
void AddSessionServices(engine::Scene& scene);
// Registers the loading scene (1) and "MapScene" (2). When the build list is still empty (nothing stands
// at 0), also a stand-in splash at 0 that goes straight to the loading scene.
void RegisterMapScenes();
