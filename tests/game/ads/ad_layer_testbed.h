#pragma once
// A fresh run of the ad layer for one test: a test runtime whose shipped "AdsConfig" is the given
// document, every outside-service stand-in (pointed at by AdLayerServices and pumped after each frame,
// as the app's host does), a splash scene with Quillora on its persistent node, and the layer's
// run-wide objects (placements reader, FirebaseManager, detached AppsFlyer) reset before and after.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime.h"
#include "services/sandboxes.h"
#include "support/test_runtime.h"

class Quillora;
namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace ad_testbed {

// The placements document of the tests (tests/fixtures/ads/AdsConfig.json).
std::string FixtureDocument(const std::string& name = "AdsConfig.json");

struct BedOptions {
  // Text of the shipped "AdsConfig"; nothing ships no asset at all.
  std::optional<std::string> adsConfig = FixtureDocument();
  // Runs while the splash scene is built, after Quillora was added to its node (settings go here).
  std::function<void(engine::Scene&, engine::Node& layerNode, Quillora&)> build;
  bool withLayer = true;
};

// Options that ship `document` (nothing: no asset).
BedOptions Shipping(std::optional<std::string> document);

class AdLayerBed {
 public:
  explicit AdLayerBed(BedOptions options = {});
  ~AdLayerBed();
  AdLayerBed(const AdLayerBed&) = delete;
  AdLayerBed& operator=(const AdLayerBed&) = delete;

  Quillora& layer();
  engine::Node& layerNode() { return *layerNode_; }
  services::Sandboxes& services() { return *sandboxes_; }
  engine::Runtime& runtime() { return *runtime_; }
  const std::filesystem::path& dataDir() const { return data_.path(); }

  // One frame (then the services are pumped), or frames for `seconds` of real time.
  void frame(double step = 1.0 / 60.0);
  void advance(double seconds, double step = 1.0 / 60.0);

  // Log lines, and those that contain `text`.
  std::vector<std::string> lines() const;
  int countLogged(std::string_view text) const;
  bool logged(std::string_view text) const { return countLogged(text) > 0; }
  void clearLog() { runtime_->ClearLog(); }

  // Events the stand-ins received (service "firebase", "bytebrew", "appsflyer", "facebook").
  std::vector<::services::AnalyticsEvent> events(std::string_view service, std::string_view name = {}) const;

 private:
  testing_support::TempDir data_;
  testing_support::TempDir assets_;
  std::unique_ptr<::services::Sandboxes> sandboxes_;  // outlives the runtime: components unsubscribe on destroy
  std::unique_ptr<engine::Runtime> runtime_;
  engine::Node* layerNode_ = nullptr;
  Quillora* layer_ = nullptr;
};

// Resets the layer's run-wide objects, as a new run of the app starts without them.
void ResetLayerSession();

// A value of a parameter of an event (the first one of that name), as text or number.
std::string TextParam(const ::services::AnalyticsEvent& event, std::string_view name);
double NumberParam(const ::services::AnalyticsEvent& event, std::string_view name);
std::vector<std::string> ParamNames(const ::services::AnalyticsEvent& event);

}  // namespace ad_testbed
