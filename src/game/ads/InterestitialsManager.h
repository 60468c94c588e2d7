#pragma once
// InterestitialsManager: keeps one AdMob interstitial and the two AppLovin MAX interstitial units loaded
// as far as the placements document asks, shows the one the placement names (after the spacing since the
// last full-screen ad), serves the double ad (the second MAX unit straight after the first), retries
// failed MAX loads and shows with a back-off, and runs the optional ad-break timer.
#include <memory>
#include <optional>

#include "engine/component.h"
#include "game/ads/AdFormatComponents.h"
#include "game/ads/AdFormatSupport.h"
#include "game/ads/AdsConfigDocument.h"

class InterestitialsManager : public engine::Component,
                              public engine::SingleInstance<InterestitialsManager>,
                              public InterstitialFormat {
 public:
  AdCallback InterAdClosedCallBack;  // runs when the shown interstitial closes
  int retryAttempt = 0;              // MAX failures (loads and shows) in this process; never reset
  std::shared_ptr<services::admob::InterstitialAd> AdmobInterestitialAd;
  bool interAdClosed = false;  // an AdMob interstitial closed; its callback runs on the next frame
  double retryDelay = 0;
  bool AdmobAdAvailable = false;           // an AdMob interstitial is requested or loaded
  bool MaxAdAvailable = false;             // the first MAX unit is requested for the first time or loaded
  bool DoubleAdAvailable = false;          // the second MAX unit is loaded
  bool showDoubleAd = false;               // the next show is the second half of a double ad
  std::optional<Placeholder> interTemp;    // entry of the current request's placement
  bool tempBoolForTimeCheckInter = false;  // the last result of the time check

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool ShowInterestitial(AdCallback onClosed) override;
  bool isInterestitialReadyToShow(Placeholders placement) override;
  bool isShowingAd() const override { return showing_; }
  // More than `adTimerInter` seconds have passed since the last full-screen ad (strictly).
  bool canShowInterBecauseOfTimeCheck();

  void loadInterestitials();
  void loadAdmobInterAd();
  // The first MAX load, once MAX reports ready.
  void loadMaxAd();

  // Ad break: runs `callback` every AdBreakTimer scaled seconds (once with runOnlyOnce) while the
  // layer's EnableAdBreak is on. The game's function decides whether to show an ad.
  void setAdBreakCallBack(AdCallback callback, bool runOnlyOnce);
  void stopAdBreakLogic();

 private:
  enum class MaxUnit { First, Second, Other };
  MaxUnit unitOf(const std::string& adUnitId) const;
  void attachAdmobHandlers(const std::shared_ptr<services::admob::InterstitialAd>& ad);
  void subscribeMax();
  void scheduleReload();
  void onMaxHidden(const std::string& adUnitId);
  engine::Sequence AdBreakTimer(bool runOnlyOnce);

  // Shows an ad of this request: its placement decides what follows it (the double ad).
  void showing();
  void shown();  // the ad on screen closed or failed to show

  ServiceSubscriptions maxSubscriptions_;
  bool showing_ = false;
  Placeholders shownPlacement_ = Placeholders::Default;
  AdCallback adBreakCallBack;
  engine::SequenceHandle adBreakTimer_;
};
