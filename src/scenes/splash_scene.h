#pragma once
// The splash scene (build index 0): the ad layer's persistent node (Quillora with its format,
// start-up, analytics and service components, all kept across scene loads) and the loading strip shown
// while a launch open ad may come. The layer loads the loading scene (build index 1) held back and lets
// it in when the launch open ad has shown or failed, or when the wait has run out.
#include <string_view>

namespace engine {
class Scene;
}

inline constexpr std::string_view kSplashSceneName = "Splash";
inline constexpr std::string_view kMainMenuSceneName = "Loading";

void BuildSplashScene(engine::Scene& scene);
