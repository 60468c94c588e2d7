#pragma once
// The ad layer's format components on the test bed: a placements document built for the test, the
// layer's units, and a "MapScene" the start-up can switch to. Without the start-up component nothing loads
// by itself, so a test asks for exactly the loads it means.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "ad_layer_testbed.h"

namespace format_bed {

// A placements document with every entry and all seven records of each, changed by `patch`.
std::string Document(const std::function<void(nlohmann::json&)>& patch = {});

struct FormatOptions {
  std::string document = Document();
  bool withStartUp = false;  // the start-up sequence too (consent, Firebase, network start-up)
  // Runs while the splash is built, after the components were added.
  std::function<void(engine::Node& layerNode, Quillora&)> build;
};

ad_testbed::BedOptions WithFormats(const FormatOptions& options);

// Advances until `done` holds (true) or `limitSeconds` have passed (false).
bool AdvanceUntil(ad_testbed::AdLayerBed& bed, const std::function<bool()>& done, double limitSeconds = 60);

// Every ad network answers at once-ish and fills; scripts watch to the end.
void ReliableNetworks(services::Settings& settings);

}  // namespace format_bed
