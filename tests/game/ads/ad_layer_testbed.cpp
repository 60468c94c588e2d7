#include "ad_layer_testbed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <variant>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "game/ads/AdLayerServices.h"
#include "game/ads/PlaceholderReader.h"
#include "game/ads/Quillora.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/Quillora_AppsFlyer.h"

namespace ad_testbed {

std::string FixtureDocument(const std::string& name) {
  // A missing fixture is recorded as a failure but does not stop the test, which goes on with an
  // empty document.
  const auto text = engine::ReadFile(std::filesystem::path(EMBERFOLD_TEST_FIXTURES) / "ads" / name);
  if (!text) ADD_FAILURE() << "missing fixture " << name;
  return text.value_or("");
}

BedOptions Shipping(std::optional<std::string> document) {
  BedOptions options;
  // Replaces the fixture that BedOptions holds by default; with no document the bed writes no
  // AdsConfig.json.
  options.adsConfig = std::move(document);
  return options;
}

void ResetLayerSession() {
  PlaceholderReader::ResetSession();
  FirebaseManager::ResetSession();
  Quillora_AppsFlyer::ResetSession();
  AdLayerServices::Current() = {};
}

AdLayerBed::AdLayerBed(BedOptions options) {
  // Comes before UseSandboxes below, as the reset also clears AdLayerServices::Current().
  ResetLayerSession();
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // runtime starts.
  if (options.adsConfig) std::ofstream(assets_.path() / "AdsConfig.json") << *options.adsConfig;
  engine::RuntimeOptions runtimeOptions = testing_support::TestOptions(data_.path());
  runtimeOptions.assetsDir = assets_.path();

  ::services::HubOptions hubOptions;
  hubOptions.dataFolder = data_.path();
  hubOptions.seed = 7;
  // Service messages join the engine's log under a "services: " prefix; their level is dropped.
  hubOptions.log = [](::services::LogLevel, const std::string& text) { engine::Debug::Log("services: " + text); };
  sandboxes_ = std::make_unique<::services::Sandboxes>(std::move(hubOptions));
  runtime_ = std::make_unique<engine::Runtime>(runtimeOptions);

  AdLayerServices::UseSandboxes(*sandboxes_);

  // The options are captured by copy, so the builder does not depend on the constructor's
  // parameter still being alive.
  engine::SceneManager::RegisterScene(0, "Splash", [this, options](engine::Scene& scene) {
    if (!options.withLayer) return;
    layerNode_ = scene.CreateNode("Quillora");
    layer_ = layerNode_->AddComponent<Quillora>();
    layer_->SplashSceneName = "Splash";
    layer_->MainMenuSceneName = "MapScene";
    // Runs last, so a test can override the scene names set above.
    if (options.build) options.build(scene, *layerNode_, *layer_);
  });
  engine::SceneManager::LoadScene(0);
  frame();
  frame();  // the layer has woken and started
}

AdLayerBed::~AdLayerBed() {
  // The runtime goes first, while the services its components unsubscribe from still exist. The
  // shared state is cleared next, before the services it was pointed at are destroyed.
  runtime_.reset();
  ResetLayerSession();
  sandboxes_.reset();
}

Quillora& AdLayerBed::layer() {
  if (!layer_) ADD_FAILURE() << "the bed has no layer";
  return *layer_;
}

// The tick comes first so that the pump sees this frame's time, and draining last lets work queued
// during the pump run within the same frame.
void AdLayerBed::frame(double step) {
  runtime_->Tick(step);
  sandboxes_->hub.pump(engine::Time::unscaledTime());
  engine::MainThread::Queue()->Drain();  // as the game's service host does after its pump
}

void AdLayerBed::advance(double seconds, double step) {
  // Rounding absorbs floating-point error: 1 second at 1/60 gives 60 frames. A time under half a
  // step gives none.
  const int frames = static_cast<int>(std::lround(seconds / step));
  for (int i = 0; i < frames; ++i) frame(step);
}

std::vector<std::string> AdLayerBed::lines() const {
  std::vector<std::string> out;
  for (const auto& line : runtime_->logLines()) out.push_back(line.text);
  return out;
}

// Counts lines, not occurrences: a line that holds the text twice adds one.
int AdLayerBed::countLogged(std::string_view text) const {
  int n = 0;
  for (const auto& line : runtime_->logLines())
    if (line.text.find(text) != std::string::npos) ++n;
  return n;
}

std::vector<::services::AnalyticsEvent> AdLayerBed::events(std::string_view service, std::string_view name) const {
  return name.empty() ? sandboxes_->hub.analytics().events(service) : sandboxes_->hub.analytics().events(service, name);
}

namespace {
// The pointer leads into the event, so it is valid only while that event lives. Null comes with a
// recorded failure, which lets the callers return a default without reporting again.
const ::services::ParamValue* Find(const ::services::AnalyticsEvent& event, std::string_view name) {
  for (const auto& p : event.params)
    if (p.name == name) return &p.value;
  ADD_FAILURE() << event.event << " has no parameter " << name;
  return nullptr;
}
}  // namespace

std::string TextParam(const ::services::AnalyticsEvent& event, std::string_view name) {
  const auto* value = Find(event, name);
  if (!value) return "";
  if (const auto* text = std::get_if<std::string>(value)) return *text;
  ADD_FAILURE() << name << " of " << event.event << " is not text";
  return "";
}

double NumberParam(const ::services::AnalyticsEvent& event, std::string_view name) {
  const auto* value = Find(event, name);
  if (!value) return 0;
  // Whole and real numbers are both accepted, but a number sent as text is a failure and is not
  // converted.
  if (const auto* whole = std::get_if<std::int64_t>(value)) return static_cast<double>(*whole);
  if (const auto* real = std::get_if<double>(value)) return *real;
  ADD_FAILURE() << name << " of " << event.event << " is not a number";
  return 0;
}

std::vector<std::string> ParamNames(const ::services::AnalyticsEvent& event) {
  std::vector<std::string> names;
  for (const auto& p : event.params) names.push_back(p.name);
  return names;
}

}  // namespace ad_testbed
