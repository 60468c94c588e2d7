#pragma once
// What the AdMob and AppLovin MAX app-open components share: the launch open ad on the splash and the
// resume open ad, validity (4 hours), showing with the banners put away, the close, and the ad-network
// start-up the component of the placements document's open-ad network runs (the splash wait and the
// switch to the main menu). Each network's component supplies its own load, show and events.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/component.h"
#include "game/ads/AdFormatComponents.h"
#include "game/ads/AdFormatSupport.h"

class OpenAdsComponent : public engine::Component, public OpenAdFormat {
 public:
  bool isShowingOpenAd = false;
  bool OpenAdDismissed = false;           // closed or failed to show: OpenAdBG goes away on the next frame
  int64_t loadTime = 0;                   // UTC milliseconds of the current ad's load
  bool openAdIsShownOnceOnStart = false;  // the launch open ad was shown (or is no longer wanted)
  bool CallFromFirebase_StartOpenAdFuntionality = false;  // the start-up request
  bool MaxSDKInitted = false;                             // MAX reported ready (served on the next frame)
  bool AdmobSDKInnit = false;                             // AdMob reported ready (served on the next frame)
  bool shouldSetMainMenu = false;
  bool flg_LoadOpenAd = false;
  bool flg_showOpenAd = false;
  bool flg_temp = false;  // the ad loading or loaded is the launch open ad
  bool endSplashWaitRequested = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  // Sets one of the request flags above for the next Update, waking the component.
  void Raise(bool& request) {
    request = true;
    WakeUpdates();
  }

  virtual void LoadOpenAds() = 0;
  void showOpenAds();
  void checkForOpenAdsOnStateChanged(bool focus) override;
  // A loaded ad younger than 4 hours.
  bool IsOpenAdAvailable();
  // More than 30 s since the last full-screen ad, no open-ad pause, and a session at or after the
  // document's resume session.
  bool shouldShowOpenAdOnAppStateChanged();

 protected:
  virtual bool openAdLoaded() const = 0;
  virtual bool openAdCanShow() const = 0;
  virtual void presentOpenAd() = 0;
  virtual const char* notReadyLine() const = 0;
  virtual void logOpenAdRequest() = 0;
  // The launch open ad is being requested; MAX marks it once it has loaded.
  virtual void markLaunchRequest() = 0;

  // Answers and events shared by both networks.
  void onOpenAdLoaded();
  void onOpenAdLoadFailed(const std::string& message);
  void onOpenAdDisplayed();
  void onOpenAdFailedToShow(const std::string& message);
  // Common part of the close; `launchLine` / `otherLine` are what MAX writes for each case.
  void onOpenAdClosed(const char* launchLine, const char* otherLine);
  void restoreBannersHiddenForAd();
  bool onSplash() const;
  // Ends the splash wait on the next frame (and switches to the main menu).
  void endSplashWait() { Raise(endSplashWaitRequested); }

  // Start-up.
  void initAdmob();
  void initMax(bool declareConsent, bool passDoNotSell);

 private:
  void serveStartUpRequest();
  void onNetworkReady(AdNetwork which);
  void loadAdmobFormats();
  void loadMaxFormats();
  void switchToMainMenu();
  engine::Sequence SplashWait();

  bool launchPath_ = false;
  engine::SequenceHandle splashWait_;
  ServiceSubscriptions sdkSubscriptions_;
};
