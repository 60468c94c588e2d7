// A kitchen layout document: the key check of the content checker (read as a kitchen and as a dining
// room), the loader, and a level scene built from every layout it accepts.
#include <string>

#include "engine/scene.h"
#include "fuzz_entries.h"
#include "fuzz_session.h"
#include "scenes/kitchen_builder.h"
#include "scenes/kitchen_layout.h"
#include "scenes/layout_keys.h"

namespace fuzz_entries {

namespace {

constexpr int kKitchenScene = 1;
constexpr int kEmptyScene = 2;
const ::KitchenLayout* g_layout = nullptr;  // the layout the kitchen scene builds

void RegisterScenes() {
  static const bool registered = [] {
    engine::SceneManager::RegisterScene(kKitchenScene, "FuzzKitchen", [](engine::Scene& scene) {
      if (g_layout) BuildKitchen(scene, *g_layout);
    });
    engine::SceneManager::RegisterScene(kEmptyScene, "FuzzEmpty", [](engine::Scene&) {});
    return true;
  }();
  (void)registered;
}

}  // namespace

std::string KitchenLayout(std::string_view input) {
  FuzzSession& session = FuzzSession::Get();
  session.Fresh();
  for (const auto& line : UnknownKitchenKeys(input, "fuzz input"))
    if (line.empty()) return "an unknown key was named with an empty line";
  UnknownDiningKeys(input, "fuzz input");
  const KitchenLayoutResult result = ParseKitchenLayout(input, "fuzz input");
  if (!result.layout) return result.error.empty() ? "a layout was refused without a message" : std::string();

  CarriableIds(*result.layout);
  RegisterScenes();
  g_layout = &*result.layout;
  engine::SceneManager::LoadScene(kKitchenScene);
  session.runtime().Advance(0.5, 0.1);
  engine::SceneManager::LoadScene(kEmptyScene);
  session.runtime().Tick(0.1);
  g_layout = nullptr;
  return {};
}

}  // namespace fuzz_entries
