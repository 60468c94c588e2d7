/*
 * Drives banner requests through the ad layer against simulated networks, with network code 2
 * going to AdMob and code 1 to MAX. Each test builds a bed whose placements document enables both
 * banner kinds, calls show or hide on the layer, and then checks the layer's flags, the banners on
 * the simulated screen or the request handed to the network. Some tests leave out the layer's
 * initialisation or delay it, because a MAX banner asked for too early takes a different path from
 * one asked for afterwards.
 */
#include <gtest/gtest.h>

#include "format_bed.h"
#include "game/ads/AdmobBanners.h"
#include "game/ads/MaxBanners.h"
#include "game/ads/Quillora.h"
#include "services/admob/admob.h"
#include "services/max/max_sdk.h"

namespace {

using format_bed::AdvanceUntil;
using format_bed::Document;
using nlohmann::json;
using services::admob::AdPosition;
using services::max::AdViewPosition;

// Callers pass only the extra fields of the simple banner, such as Expandable; Enabled and Network
// are written over whatever they give. The medium rectangle never receives those extras. The
// network settings live in the bed's services, so they can be tuned only after the bed exists.
std::unique_ptr<ad_testbed::AdLayerBed> BannerBed(int network, json banner = json::object()) {
  banner["Enabled"] = true;
  banner["Network"] = network;
  format_bed::FormatOptions options;
  options.document = Document([&](json& doc) {
    doc["BannerAds"]["SimpleBanner"] = banner;
    doc["BannerAds"]["MedRect"] = {{"Enabled", true}, {"Network", network}};
  });
  auto bed = std::make_unique<ad_testbed::AdLayerBed>(format_bed::WithFormats(options));
  format_bed::ReliableNetworks(bed->services().hub.settings());
  return bed;
}

void InitLayer(Quillora& layer) {
  layer.initQuillora(AdPosition::Top, AdViewPosition::TopCenter, false);
}

// Both hides arrive before a single frame has run, so the loads are still pending when the banners
// are withdrawn. A load that completes later must not bring them back.
TEST(Banners, HideWhileLoadingWinsOnBothNetworks) {
  for (int network : {2, 1}) {
    auto bed = BannerBed(network);
    Quillora& layer = bed->layer();
    InitLayer(layer);
    layer.ShowBanner(Placeholders::Default, services::admob::AdSize::banner(), AdPosition::Top,
                     AdViewPosition::TopCenter);
    layer.showBigBanner(Placeholders::Default, AdPosition::BottomRight, AdViewPosition::BottomRight);
    layer.hideBanner();
    layer.hideBigBanner();
    // Three seconds is far beyond the 0.4 upper latency set for the networks, so any load still on
    // its way would have been answered by now.
    bed->advance(3);
    EXPECT_FALSE(layer.getbannerBeingShown()) << network;
    EXPECT_FALSE(layer.getBigbannerBeingShown()) << network;
    EXPECT_TRUE(bed->services().hub.adScreen().banners().empty()) << network;

    layer.ShowBanner(Placeholders::Default, services::admob::AdSize::banner(), AdPosition::Top,
                     AdViewPosition::TopCenter);
    ASSERT_TRUE(AdvanceUntil(*bed, [&] { return layer.getbannerBeingShown(); })) << network;
    // Exactly one banner: the earlier withdrawn request must not surface beside the new one, and
    // the big banner must stay hidden.
    EXPECT_EQ(bed->services().hub.adScreen().banners().size(), 1u);
  }
}

// An early MAX request is remembered in a flag, and initialisation replays it and clears the flag.
// LevelComplete is used instead of Default so that the last check proves the original placement
// survived the wait.
TEST(Banners, MaxBannerAskedBeforeInitialisationShowsOnceTheLayerIsInitialised) {
  auto bed = BannerBed(1);
  Quillora& layer = bed->layer();
  layer.ShowBanner(Placeholders::LevelComplete, services::admob::AdSize::banner(), AdPosition::Top,
                   AdViewPosition::TopCenter);
  bed->advance(2);
  EXPECT_TRUE(layer.getbannerCalledBeforeInit());
  EXPECT_TRUE(bed->services().hub.adScreen().banners().empty());
  InitLayer(layer);
  EXPECT_TRUE(bed->logged("Show Banner Called Before Init."));
  EXPECT_FALSE(layer.getbannerCalledBeforeInit());
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return layer.getbannerBeingShown(); }));
  EXPECT_EQ(layer.getPlaceholder_Banner(), Placeholders::LevelComplete);
}

// The cases share one bed and the centre comes last, so it also shows that the extra from the
// preceding bottom request is not carried over.
TEST(Banners, CollapsibleAdmobBannerAsksForTheEdgeOfItsPosition) {
  struct Case {
    AdPosition position;
    const char* edge;  // nullptr: no extra
  } cases[] = {{AdPosition::Top, "top"},
               {AdPosition::TopRight, "top"},
               {AdPosition::Bottom, "bottom"},
               {AdPosition::BottomLeft, "bottom"},
               {AdPosition::Center, nullptr}};
  auto bed = BannerBed(2, {{"Expandable", true}});
  Quillora& layer = bed->layer();
  for (const auto& c : cases) {
    layer.ShowBanner(Placeholders::Default, services::admob::AdSize::banner(), c.position, AdViewPosition::TopCenter);
    const auto& extras = AdmobBanners::Instance()->SimpleBannerRequest.extras;
    if (c.edge) {
      ASSERT_TRUE(extras.contains("collapsible"));
      EXPECT_EQ(extras.at("collapsible"), c.edge);
    } else {
      EXPECT_FALSE(extras.contains("collapsible"));
    }
  }
}

TEST(Banners, AdaptiveBannersTakeTheAnchoredSizeOrTheMaxParameter) {
  auto admobBed = BannerBed(2, {{"Adaptive", true}});
  admobBed->layer().ShowBanner(Placeholders::Default, services::admob::AdSize::banner(), AdPosition::Top,
                               AdViewPosition::TopCenter);
  EXPECT_TRUE(AdmobBanners::Instance()->CurrentSimpleBannerSize.adaptive);
  EXPECT_TRUE(admobBed->logged("Showing Adaptive Banner"));
  // The first bed must be gone before the second is built, because components such as AdmobBanners
  // are reached through a single shared instance.
  admobBed.reset();

  auto maxBed = BannerBed(1, {{"Adaptive", true}});
  InitLayer(maxBed->layer());
  maxBed->layer().ShowBanner(Placeholders::Default, services::admob::AdSize::banner(), AdPosition::Top,
                             AdViewPosition::TopCenter);
  // The key is the unit id that WithFormats gives the layer; the state is optional, so it is
  // checked before it is read.
  const auto state = maxBed->services().max.bannerState("max-banner");
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(state->extraParameters.at("adaptive_banner"), "true");
}

}  // namespace
