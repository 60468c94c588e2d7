/*
 * Routes the game's ad, analytics, review and update requests to the component or service that
 * serves them. A show request passes gates such as connectivity, initialisation, an ad already on
 * screen and the session number. The formats configured by the placements document then take their
 * on/off switch and network from its entry. Work asked for through flags (Firebase start-up, the
 * store review, ad revenue) waits for Update, which does it and goes back to sleep. Start has to
 * run before initQuillora, and initQuillora before the full-screen and medium-rectangle shows,
 * which otherwise quit the app. Missing components and services are logged or skipped.
 */
#include "game/ads/Quillora.h"

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "game/ads/AdLayerServices.h"
#include "game/ads/PlaceholderReader.h"
#include "game/ads/QuilloraLog.h"
#include "game/analytics/ByteBrewHelper.h"
#include "services/core/settings.h"
#include "services/platform/platform.h"
#include "services/playstore/app_update.h"

namespace {

constexpr double kOpenAdPauseReleaseSeconds = 15.0;
// Near standstill while the no-internet dialog is open: ten real seconds advance scaled game time
// by one.
constexpr float kNoInternetTimeScale = 0.1f;
// The one status ATTStatusRecieved does not take as an answer from the user.
constexpr int kATTStatusNotDetermined = 100;
constexpr const char* kNotInitialized = "!!!!SDK is not Initialized. Make sure you have called init funtion.!!!";
// Invoke and CancelInvoke must use the same name, or a pending release could not be replaced by a
// later one.
constexpr const char* kReleaseOpenAdPause = "ReleaseOpenAdPause";

PlaceholderReader& Reader() {
  return PlaceholderReader::Instance();
}

}  // namespace

// A registered layer is returned at once. Otherwise the one found in the scenes is claimed here,
// so a caller that comes before Awake still gets a layer. Only a node without a parent is marked
// to survive scene loads.
Quillora* Quillora::Instance() {
  if (!engine::Runtime::Current()) return nullptr;  // tools that read ad documents run without the engine
  if (HasRegistered()) return SingleInstance<Quillora>::Instance();
  Quillora* found = SingleInstance<Quillora>::Instance();
  if (found && ClaimIfFree(found) && !found->node()->parent()) found->node()->DontDestroyOnLoad();
  return found;
}

// ---- Life cycle -------------------------------------------------------------------------------------

void Quillora::Awake() {
  // The same claim as in Instance(), for the usual case where the component wakes before anyone
  // asks for it. A component that fails the claim is not marked to persist, but the rest of Awake
  // still runs for it.
  if (ClaimIfFree(this) && !node()->parent()) node()->DontDestroyOnLoad();
  // The MAX SDK key comes from the run's configuration unless the scene gave its own.
  if (const services::Settings* settings = AdLayerServices::Current().settings) {
    if (ApplovinSDKKey.empty()) ApplovinSDKKey = settings->max.sdkKey;
  }
  lastAdShownTime = engine::Clock::UtcNowMs();
  if (EnableByteBrew) {
    if (ByteBrewHelperObj && !ByteBrewHelperObj->activeSelf()) {
      ByteBrewHelperObj->SetActive(true);
      log("ByteBrew is Enabled.");
    }
    // Catches up when the game registered its function before this point and no helper could take
    // it then. The flag keeps a function that was already handed over from being handed over again
    // here.
    if (byteBrewHelperRemoteFuntion && !callByteBrewRemoteOnce) handOverByteBrewRemote();
  } else {
    log("ByteBrew is Disabled from Quillora Settings.");
  }
}

void Quillora::Start() {
  // Comes before the assignments below because loading also applies the document's configuration
  // block. For a field that both set, the start-up value assigned here wins.
  Reader().getfromFile();
  log("Start Method Called.");
  SDKStartTime = engine::Clock::UtcNowMs();
  // The total carries on from earlier runs, so a threshold passed in one of them is not reported
  // again by addPendingRevenue.
  previousOnedayAdRevenueCache = engine::PlayerPrefs::GetFloat("userLevelLTV", 0);
  // The listener hears only scenes loaded from now on, so the name has to start out as the splash
  // scene.
  currentActiveSceneName = SplashSceneName;
  engine::SceneManager::AddSceneLoadedListener(this,
                                               [this](engine::Scene& scene) { currentActiveSceneName = scene.name(); });

  // The shipped configuration block takes full effect only after the remote-configuration fetch; until
  // then these run at their start-up values.
  EnableQualityControl = true;
  AdShowingAtTheMoment = false;
  DoubleBannerAds = false;
  EnableNoInternetCheck = false;
  lastAdShownTime = engine::Clock::UtcNowMs();
  UserReviewLevelNo = 3;
  bannerCalledBeforeInit = bannerHideCallSent = bigBannerHideCallSent = bannerBeingShown = BigbannerBeingShown = false;
  enableFirebaseLogs = true;
  // initQuillora has to come after this. A reset that followed it would leave the layer
  // uninitialised, because runOnce stops a second call from setting the flag again.
  AdsSDKInitialized = false;
  adTimerInter = 0;
  EnableForceUpdate = true;
  SDKInitCallSent = false;
  maxWaitToShowOpenAd = 10;
  isTestModeEnabled = OpenAdCheck_BannerBeingShown = OpenAdCheck_BigBannerBeingShown = false;

  // The stored number plus one, so the first run is session 1. The banner methods compare it with
  // StartFromSession: with a value of 3, sessions 1 and 2 are refused and session 3 is the first
  // to show.
  SDKsessionNumber = engine::PlayerPrefs::GetInt("SDKsessionNumber", SDKsessionNumber) + 1;
  engine::PlayerPrefs::SetInt("SDKsessionNumber", SDKsessionNumber);
  log("User Session No is " + std::to_string(SDKsessionNumber));
}

// Each request below wakes the layer; with none left it sleeps (one made while it runs wakes it again).
void Quillora::Update() {
  // Has to be the first step. A handler below may make a new request and wake the layer, and
  // sleeping after that would leave the request waiting.
  SleepUpdates();
  if (StartFirebaseInitialization) {
    // Each flag is cleared before its action runs, so a request the action itself makes is kept
    // for the next frame and not wiped out.
    StartFirebaseInitialization = false;
    if (firebaseInitialization_)
      firebaseInitialization_();
    else
      log("Firebase initialization is not available.");
  }
  if (flg_openGoogleReviewDialog) {
    flg_openGoogleReviewDialog = false;
    if (auto* review = FindAdComponent<StoreReviewPrompt>())
      review->ShowRateUsDialog();
    else
      log("The store review prompt is not available.");
  }
  if (logLTV) {
    logLTV = false;
    addPendingRevenue();
  }
}

void Quillora::OnDestroy() {
  // Gives up the registration so that a later layer can claim it.
  Unregister(this);
}

// ---- Logging -----------------------------------------------------------------------------------------

void Quillora::log(const std::string& message) {
  if (EnableLogs) {
    engine::Debug::Log("Quillora: " + message);
  } else if (logOnce) {
    // Nothing sets this back to true, so turning logs on and off again brings no second notice.
    logOnce = false;
    engine::Debug::Log("Quillora: All Logs are Disabled");
  }
}

void Quillora::LogException(const std::exception* exception, const std::optional<std::string>& message) {
  // Either part may be absent and is then skipped. With neither, nothing is logged.
  if (message) log("Exception Helper Message: " + *message);
  if (exception) log(std::string("Exception: ") + exception->what());
}

// ---- Initialisation ----------------------------------------------------------------------------------

void Quillora::initQuillora(services::admob::AdPosition admobBannerPosition,
                            services::max::AdViewPosition maxBannerPosition, bool /*adaptive*/) {
  // A second call returns before it touches anything, so the banner positions of the first call
  // stay in force.
  if (runOnce) return;
  engine::Debug::Log("SDK VERSION: " + sdkVersion);
  simpleBannerSize_ = services::admob::AdSize::banner();
  admobBannerPosition_ = admobBannerPosition;
  maxBannerPosition_ = maxBannerPosition;
  // The formats get their position and size before the banner request further down can reach them.
  if (auto* admob = FindAdComponent<AdmobBannerFormat>()) {
    admob->CurrentSimpleBannerPosition = admobBannerPosition;
    admob->CurrentSimpleBannerSize = simpleBannerSize_;
  }
  if (auto* max = FindAdComponent<MaxBannerFormat>()) max->CurrentSimpleBannerPosition = maxBannerPosition;

  if (EnableQualityControl) {
    services::platform::QualityControl::create();
    services::platform::QualityControl::start();
    log("QC Started");
  }
  if (auto* review = FindAdComponent<StoreReviewPrompt>()) review->loadData();

  runOnce = true;
  logEventWithStringValueParameter("SDKInfo", "Version", sdkVersion);

  if (EnableForceUpdate)
    startCheckingForAnUpdate();
  else
    log("App Update is Disabled.");

  // Set before the banner below, so that whatever runs during that show already finds the layer
  // initialised.
  AdsSDKInitialized = true;
  SDKInitCallSent = true;

  // ShowBanner records its placement even before initialisation, so a banner asked for early is
  // repeated here for the same placement, but with the positions given to this call.
  if (EnableBannerOnInit || bannerCalledBeforeInit) {
    log("Show Banner Called Before Init.");
    ShowBanner(Placeholder_Banner, simpleBannerSize_, admobBannerPosition_, maxBannerPosition_);
    bannerCalledBeforeInit = false;
    if (SDKInitSuccessCallback) SDKInitSuccessCallback();
  }

  // Only a stored 1 turns the check on; no stored value or any other number leaves it off. It is
  // read after the banner above, which therefore ran under the value held until then.
  EnableNoInternetCheck = engine::PlayerPrefs::GetInt("EnableNoInternetCheck", 0) == 1;
  log("Internet Check Value is " + QuilloraText(EnableNoInternetCheck));
}

void Quillora::StartFirebaseInitializations() {
  // The flag alone is not enough: Update puts itself to sleep, so without the wake the request
  // would wait until something else woke the layer.
  StartFirebaseInitialization = true;
  WakeUpdates();
}

void Quillora::ATTStatusRecieved(int status) {
  // Any other status, a refusal included, starts Firebase. While the status is undetermined
  // nothing is requested, and a later call with an answer can still do it.
  if (status != kATTStatusNotDetermined) StartFirebaseInitializations();
  log("ByeBrew Initiated...");
}

bool Quillora::quitBecauseNotInitialized() {
  // A show before initQuillora is a programming error of the host: say so and end the app cleanly.
  log(kNotInitialized);
  engine::Application::Quit();
  // The constant false lets ShowInterestitial return this call directly. Void callers need their
  // own return after it, since asking the app to quit does not leave the calling method.
  return false;
}

// ---- Game-logic hooks --------------------------------------------------------------------------------

void Quillora::setFirebaseRemoteFuntionsForGameLogic(FirebaseManager::DefaultsFunction addDefaults,
                                                     std::function<void()> afterFetch) {
  // Both functions are replaced together, so passing an empty one drops the function that was
  // there before.
  FirebaseManager& firebase = FirebaseManager::Instance();
  firebase.customRemoteValuesFuntion = std::move(addDefaults);
  firebase.setGameLogicRemoteValuesFuntion = std::move(afterFetch);
}

void Quillora::setByteFuntionsForGameLogic(std::function<void()> onRemoteValues) {
  // Stored before either check, so that when no helper exists yet, an Awake that runs later still
  // finds the function and hands it over.
  byteBrewHelperRemoteFuntion = std::move(onRemoteValues);
  if (!ByteBrewHelper::Instance()) {
    log("ByteBerewHelper Instance Was Null. Will Initialize it Later.");
    return;
  }
  if (!EnableByteBrew) {
    log("ByteBrew is Used but it is Disabled from Quillora Settings.");
    return;
  }
  handOverByteBrewRemote();
}

// Marks the function as handed over only once a helper was there to take it; without one the flag
// stays false and Awake may try again. The field is passed and not moved, so the layer keeps its
// function.
void Quillora::handOverByteBrewRemote() {
  ByteBrewHelper* helper = ByteBrewHelper::Instance();
  if (!helper) return;
  callByteBrewRemoteOnce = true;
  helper->setRemoteConfigOnSuccess(byteBrewHelperRemoteFuntion);
  log("ByteBrew Remote is Set.");
}

// ---- Banners -----------------------------------------------------------------------------------------

void Quillora::ShowBanner(Placeholders placement, services::admob::AdSize admobSize,
                          services::admob::AdPosition admobPosition, services::max::AdViewPosition maxPosition) {
  try {
    if (!isInternetAvailable()) {
      log("No Internet to Show Banner Ads");
      return;
    }
    // Kept as a label for the request. It does not choose the entry: every simple banner is
    // configured by the BannerAds entry, whatever the placement. It changes even when one of the
    // checks below refuses the banner.
    Placeholder_Banner = placement;
    const Placeholder* entry = Reader().getPlceHolderObj(Reader().SimpleBannerPlaceHolder);
    if (!entry) {
      log("Banners Json Object is Null. Check JSON");
      return;
    }
    const AdType& banner = entry->SimpleBanner;
    if (!banner.Enabled) {
      log("Banners are Disabled from Json");
      return;
    }
    // The log gives the required session first and the current one second: "3/2" means that
    // session 3 is needed and this is session 2.
    if (SDKsessionNumber < banner.StartFromSession) {
      log("Banners Cannot be Shown Due to Session Number." + std::to_string(banner.StartFromSession) + "/" +
          std::to_string(SDKsessionNumber));
      return;
    }
    // The document decides the network for each call, so a newly adopted document can move the
    // next banner to the other one. Every network other than AdMob goes to MAX, which takes its
    // own position type and no size.
    if (NetworkOfCode(banner.Network) == AdNetwork::Admob) {
      if (auto* admob = FindAdComponent<AdmobBannerFormat>())
        admob->ShowBanner(admobSize, admobPosition, banner.Expandable, banner.Adaptive);
      else
        log("AdMob banners are not available.");
    } else {
      if (auto* max = FindAdComponent<MaxBannerFormat>())
        max->ShowBanner(maxPosition, banner.Adaptive);
      else
        log("MAX banners are not available.");
    }
  } catch (const std::exception& e) {
    // Nothing thrown while showing a banner reaches the game; the request just ends with a log
    // line.
    log(std::string("Exception While Showing Banner ") + e.what());
  }
}

void Quillora::showBigBanner(Placeholders placement, services::admob::AdPosition admobPosition,
                             services::max::AdViewPosition maxPosition) {
  try {
    if (!isInternetAvailable()) {
      log("No Internet to Show MRect Banner Ads");
      return;
    }
    Placeholder_BigBanner = placement;
    // Unlike ShowBanner, which an early caller may use, a medium rectangle asked for before
    // initQuillora ends the app.
    if (!AdsSDKInitialized) {
      quitBecauseNotInitialized();
      return;
    }
    // The name leads to the same entry as simple banners, but the MedRect part is read, so the two
    // kinds have separate switches, networks and first sessions.
    const Placeholder* entry = Reader().getPlceHolderObj(Reader().MrectPlaceHolder);
    if (!entry) {
      log("MedRect Json Object is Null. Check JSON");
      return;
    }
    const AdType& rectangle = entry->MedRect;
    if (!rectangle.Enabled) {
      log("MedRect are Disabled from Json");
      return;
    }
    if (SDKsessionNumber < rectangle.StartFromSession) {
      log("MedRect Cannot be Shown Due to Session Number." + std::to_string(rectangle.StartFromSession) + "/" +
          std::to_string(SDKsessionNumber));
      return;
    }
    if (NetworkOfCode(rectangle.Network) == AdNetwork::Admob) {
      if (auto* admob = FindAdComponent<AdmobBannerFormat>())
        admob->showBigBanner(admobPosition);
      else
        log("AdMob medium rectangles are not available.");
    } else {
      if (auto* max = FindAdComponent<MaxBannerFormat>())
        max->showBigBanner(maxPosition);
      else
        log("MAX medium rectangles are not available.");
    }
  } catch (const std::exception& e) {
    log(std::string("Exception While Showing BigBanner ") + e.what());
  }
}

// Tells both networks to hide, because the layer does not remember which one showed the banner,
// and the document may have named another network since.
void Quillora::hideBanner() {
  bannerHideCallSent = true;
  bannerBeingShown = false;
  if (auto* admob = FindAdComponent<AdmobBannerFormat>()) admob->hideBanner();
  if (auto* max = FindAdComponent<MaxBannerFormat>()) max->hideBanner();
}

// Works as hideBanner does, with flags of its own, so hiding the rectangle leaves the state of the
// simple banner alone.
void Quillora::hideBigBanner() {
  bigBannerHideCallSent = true;
  BigbannerBeingShown = false;
  if (auto* admob = FindAdComponent<AdmobBannerFormat>()) admob->hideBigBanner();
  if (auto* max = FindAdComponent<MaxBannerFormat>()) max->hideBigBanner();
}

// ---- Full-screen formats -----------------------------------------------------------------------------

bool Quillora::FullScreenAdIsUp() {
  // Three signs are combined: the shared flag, the interstitial component's own state, and the
  // background node of an app-open ad. A missing component or node counts as not showing.
  auto* interstitials = FindAdComponent<InterstitialFormat>();
  return AdShowingAtTheMoment || (interstitials && interstitials->isShowingAd()) ||
         (OpenAdBG && OpenAdBG->activeSelf());
}

// None of the refusals here runs onClosed. The callback is handed on only with the final call to
// the format component, so a caller that waits for it must check the result first.
bool Quillora::ShowInterestitial(Placeholders placement, AdCallback onClosed) {
  try {
    if (!isInternetAvailable()) {
      log("No Internet to Show Inter Ads");
      return false;
    }
    auto* interstitials = FindAdComponent<InterstitialFormat>();
    // A request while a full-screen ad is up neither shows nor uses up a loaded ad, nor changes the
    // placement the ad on screen was shown for.
    if (FullScreenAdIsUp()) {
      log("A Full Screen Ad is Already Showing. No Inter for " + std::string(PlaceholderName(placement)));
      return false;
    }
    Placeholder_Inter = placement;
    log("Trying to show ad for " + std::string(PlaceholderName(placement)));
    if (!AdsSDKInitialized) return quitBecauseNotInitialized();
    if (!interstitials) {
      log("Interstitials are not available.");
      return false;
    }
    return interstitials->ShowInterestitial(std::move(onClosed));
  } catch (const std::exception& e) {
    log(std::string("Exception While Showing Inter ") + e.what());
    return false;
  }
}

// False without an interstitial component as well, so the answer can be used before the scene's
// components exist.
bool Quillora::isInterestitialAvailable(Placeholders placement) {
  auto* interstitials = FindAdComponent<InterstitialFormat>();
  return interstitials && interstitials->isInterestitialReadyToShow(placement);
}

void Quillora::showRewardedVideoAds(Placeholders placement, AdCallback completed, AdCallback failed) {
  try {
    // Comes before the internet check, so a request refused because an ad is up cannot open the
    // no-internet dialog over that ad.
    if (FullScreenAdIsUp()) {  // as for interstitials: the loaded video and the placement stay
      log("A Full Screen Ad is Already Showing. No Rewarded Video for " + std::string(PlaceholderName(placement)));
      if (failed) failed();
      return;
    }
    Placeholder_RV = placement;
    log("Trying to show ad for " + std::string(PlaceholderName(placement)));
    if (!AdsSDKInitialized) {
      quitBecauseNotInitialized();
      return;
    }
    if (!isInternetAvailable()) {
      _ShowAndroidToastMessage("Rewarded Videos are Not Available. Check your Internet Connection.");
      return;
    }
    auto* rewarded = FindAdComponent<RewardedVideoFormat>();
    if (!rewarded) {
      log("RV MANAGER IS NULL.");
      if (failed) failed();
    }
    // The order of the condition matters: without a component the null pointer is never used and
    // the callbacks are not moved, yet the player still gets the message. The same message appears
    // when the component returns false.
    if (!rewarded || !rewarded->showRewardedVideoAds(std::move(completed), std::move(failed)))
      _ShowAndroidToastMessage("Rewarded Videos are Not Available. Check your internet connection.");
  } catch (const std::exception& e) {
    log(std::string("Exception While Showing RVs ") + e.what());
  }
}

bool Quillora::isRewardedVideoAvailable(Placeholders placement) {
  auto* rewarded = FindAdComponent<RewardedVideoFormat>();
  return rewarded && rewarded->isRewardedVideoAdAvailable(placement);
}

void Quillora::showRVInter(Placeholders placement, AdCallback completed, AdCallback failed) {
  try {
    // Recorded ahead of all checks, so it names the last placement asked for, shown or not.
    Placeholder_RVInter = placement;
    if (!AdsSDKInitialized) {
      quitBecauseNotInitialized();
      return;
    }
    if (!isInternetAvailable()) {
      _ShowAndroidToastMessage("Rewarded Videos are Not Available. Check your internet connection.");
      return;
    }
    const Placeholder* entry = Reader().getPlceHolderObj(Reader().RVInterPlaceholder);
    if (!entry || !entry->RVInter.Enabled) {
      log("Rewarded Inters are Nor Admob or They are Not Enabled.");
      return;
    }
    // Only AdMob is served by the rewarded interstitial component. For any other network the
    // request becomes an ordinary rewarded video: both callbacks move on, Placeholder_RV is set as
    // well, and that method makes its own full-screen, initialisation and internet checks.
    if (NetworkOfCode(entry->RVInter.Network) != AdNetwork::Admob) {
      showRewardedVideoAds(placement, std::move(completed), std::move(failed));
      return;
    }
    auto* rewardedInterstitial = FindAdComponent<RewardedInterstitialFormat>();
    if (!rewardedInterstitial) {
      log("Rewarded interstitials are not available.");
      if (failed) failed();
    }
    // As for rewarded videos, the null test guards the call, and both a missing component and a
    // false result end in the message.
    if (!rewardedInterstitial ||
        !rewardedInterstitial->showAdmobRVInter(placement, std::move(completed), std::move(failed)))
      _ShowAndroidToastMessage("Rewarded Videos are Not Available. Check your Internet Connection.");
  } catch (const std::exception& e) {
    log(std::string("Exception While Showing RV Inter ") + e.what());
  }
}

bool Quillora::isRewardedInterestitialAvailble() {
  auto* rewardedInterstitial = FindAdComponent<RewardedInterstitialFormat>();
  return rewardedInterstitial && rewardedInterstitial->isAdReady();
}

void Quillora::enabelRVInterAds() {
  if (RVInterObj) RVInterObj->SetActive(true);
}

// ---- Analytics ---------------------------------------------------------------------------------------

void Quillora::logEvent(const std::string& name) {
  FirebaseManager::Instance().logEvent(name);
}

void Quillora::logEventWithStringValueParameter(const std::string& name, const std::optional<std::string>& parameter,
                                                const std::string& value) {
  FirebaseManager::Instance().logEventWithStringValueParameter(name, parameter, value);
}

void Quillora::logEventWithIntValueParameter(const std::string& name, const std::optional<std::string>& parameter,
                                             int value) {
  FirebaseManager::Instance().logEventWithIntValueParameter(name, parameter, value);
}

void Quillora::logLevelProgression(FirebaseManager::LevelStatus status, FirebaseManager::LevelType type,
                                   int levelNumber, FirebaseManager::LevelFailReason reason) {
  FirebaseManager::Instance().logLevelProgression(status, type, levelNumber, reason);
}

void Quillora::logPowerUpUsage(FirebaseManager::PowerUpNames standard, const std::string& gameName) {
  FirebaseManager::Instance().logPowerUpUsage(standard, gameName);
}

void Quillora::updateUserLevelLTV(double value, const std::string& adFormat) {
  AdRevenueByFormat = value;
  AdFormat = adFormat;
  logLTV = true;
  WakeUpdates();
}

// Adds the pending amount to the stored total and reports each threshold that this addition
// crosses. With a previous total of 0.40, an addition of 0.25 and thresholds of 0.30, 0.50, 0.60,
// 0.80 and 1.00, the total becomes 0.65: 0.30 was passed earlier and is skipped, 0.50 and 0.60 are
// reported, and the last two wait.
void Quillora::addPendingRevenue() {
  FirebaseManager& firebase = FirebaseManager::Instance();
  const double previous = previousOnedayAdRevenueCache;
  const double value = AdRevenueByFormat;
  userLevelLTV = previous + value;
  // Saved at float precision, while the running total is a double. The next run may therefore
  // start from a value that differs in the last digits.
  engine::PlayerPrefs::SetFloat("userLevelLTV", static_cast<float>(userLevelLTV));
  // Lowest threshold first, so one large payment reports every threshold it passes in rising order.
  const std::pair<double, const char*> thresholds[] = {{firebase.LtvDay1Top50, "AdLTV_OneDay_Top50Percent"},
                                                       {firebase.LtvDay1Top40, "AdLTV_OneDay_Top40Percent"},
                                                       {firebase.LtvDay1Top30, "AdLTV_OneDay_Top30Percent"},
                                                       {firebase.LtvDay1Top20, "AdLTV_OneDay_Top20Percent"},
                                                       {firebase.LtvDay1Top10, "AdLTV_OneDay_Top10Percent"}};
  for (const auto& [threshold, name] : thresholds) {
    // Reaching a threshold exactly counts as crossing it. Going from 0.40 to 0.50 reports a
    // threshold of 0.50; the next addition starts at 0.50, which is no longer below it, so it is
    // not reported twice.
    if (!(previous < threshold && userLevelLTV >= threshold)) continue;
    // Set before sending, so it names the last threshold crossed whether or not Firebase accepted
    // the event.
    thresholdEventName = name;
    if (firebase.sendFirebaseEvent(name, {{"value", userLevelLTV}, {"Format", AdFormat}}))
      log("LTV Logged: " + QuilloraText(userLevelLTV) + ": With Event: : " + name);
    else
      log("Firebase not Working.");
  }
  log("*** " + QuilloraText(previous) + " : " + QuilloraText(value) + " : " + QuilloraText(userLevelLTV));
  // The new total is the starting point of the next addition. Without this step the same
  // thresholds would be crossed again.
  previousOnedayAdRevenueCache = userLevelLTV;
}

// ---- Remote values -----------------------------------------------------------------------------------

int64_t Quillora::getRemoteLong(const std::string& key, int64_t fallback) {
  return FirebaseManager::Instance().getRemoteLong(key, fallback);
}
bool Quillora::getRemoteValuebool(const std::string& key, bool fallback) {
  return FirebaseManager::Instance().getRemoteValuebool(key, fallback);
}
double Quillora::getValueDouble(const std::string& key, double fallback) {
  return FirebaseManager::Instance().getValueDouble(key, fallback);
}
std::string Quillora::getValueString(const std::string& key, const std::string& fallback) {
  return FirebaseManager::Instance().getValueString(key, fallback);
}

// ---- Review prompt -----------------------------------------------------------------------------------

bool Quillora::ShowRateUsDialog(int currentLevel) {
  auto* review = FindAdComponent<StoreReviewPrompt>();
  // A missing prompt component is treated like a disabled one, and this applies to the game's own
  // dialog too.
  if (!review || !review->EnableInAppReview) {
    log("Review System is Disabled.");
    return false;
  }
  log("Review System is Enabled. Starting Review Logic.");
  // Any value but 0 counts as reviewed. This method only reads the mark; setUserReviewValue writes
  // it.
  if (engine::PlayerPrefs::GetInt("userhasreviewed", 0) != 0) {
    log("Cannot Show Review, Already done by User.");
    return false;
  }
  // The level must match exactly. With the start-up value of 3, level 3 opens a dialog, while
  // levels 2 and 4 do not.
  if (currentLevel != UserReviewLevelNo) {
    log("Level Not Matched.Rating Dialog will not be shown." + std::to_string(currentLevel) + "/" +
        std::to_string(UserReviewLevelNo));
    return false;
  }
  log("Level Matched.Trying to Show Rating Dialog");
  // With the bypass on, the store's prompt opens directly; otherwise the game's dialog node is
  // switched on.
  if (byPassCutomRateUsDialog)
    review->ShowRateUsDialog();
  else if (RateUsDialog)
    RateUsDialog->SetActive(true);
  return true;
}

void Quillora::setUserReviewValue(int value) {
  // Storing 0 makes ShowRateUsDialog willing to ask again.
  engine::PlayerPrefs::SetInt("userhasreviewed", value);
}

// ---- Internet check ----------------------------------------------------------------------------------

bool Quillora::isInternetAvailable() {
  if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
    log("Network Aavailable.");
    return true;
  }
  // Nothing sets this flag again, so going offline repeatedly reports the event once for this
  // layer object.
  if (logNoInternetOnceOnly) {
    logNoInternetOnceOnly = false;
    logEvent("NoInternetConnection");
  }
  // The result means "go ahead", not "connected": with the check switched off, an offline device
  // also gets true, and callers carry on with their request.
  if (!EnableNoInternetCheck) {
    log("No Internet Dialog is Disabled.");
    return true;
  }
  // A false result comes with side effects: the dialog opens and the game slows down until
  // disableNoInternetDialog is called. Use this method where a request is about to be made, not as
  // a plain query.
  if (NoInternetDialog) NoInternetDialog->SetActive(true);
  engine::Time::SetTimeScale(kNoInternetTimeScale);
  return false;
}

void Quillora::disableNoInternetDialog() {
  // The scale becomes 1 whatever it was before the dialog opened.
  engine::Time::SetTimeScale(1);
  if (NoInternetDialog) NoInternetDialog->SetActive(false);
}

void Quillora::_ShowAndroidToastMessage(const std::string& message) {
  if (auto* platform = AdLayerServices::Current().platform)
    platform->showToast(message, services::platform::ToastLength::Short);
}

// ---- Focus and the open-ad pause ---------------------------------------------------------------------

void Quillora::OnApplicationFocus(bool focused) {
  if (!focused) log("The App is in Bckground");
  // Served on losing focus as well as on gaining it, whichever comes first after the click. The
  // release is delayed, so a player who returns five seconds after leaving still meets a pause
  // that was set, and no open ad appears on that return.
  if (isBannerClicked) {
    isBannerClicked = false;
    enableOpenAdsWhichWereTemporarilyPaused();
  }
  if (!focused) return;
  log("The App is No Longer in Bckground");
  // Initialisation is tested without a log line; only the pause is explained in the log.
  if (!AdsSDKInitialized || pauseOpenAds) {
    if (pauseOpenAds) log("Cannot Show Open Ads because they are Temporarily Disabled.");
    return;
  }
  log("Show OpenAds on State Changed.");
  const Placeholder* entry = Reader().getPlceHolderObj(Reader().OpenAdPlaceHolder);
  if (!entry) {
    log("OpenAds OnResume Json Object is Null. Check JSON");
    return;
  }
  if (!entry->OpenAd.ShowOnResume) {
    log("OpenAds OnResume are Disabled from Json");
    return;
  }
  const AdNetwork network = NetworkOfCode(entry->OpenAd.Network);
  // Each open-ad component serves one network, so the search has to match the network the document
  // names and not take the first component it finds.
  auto* openAds = FindAdComponent<OpenAdFormat>([network](const OpenAdFormat& c) { return c.network() == network; });
  if (openAds)
    openAds->checkForOpenAdsOnStateChanged(true);
  else
    log("Open ads are not available.");
}

void Quillora::pauseOpenAdsTemporarily() {
  pauseOpenAds = true;
  log("Temporary OpenAds Paused Enabled");
}

void Quillora::enableOpenAdsWhichWereTemporarilyPaused() {
  log("Call sent to Enable Temporary OpenAds Paused");
  // Restarts the waiting time. With releases at second 0 and second 10, the pause ends at second
  // 25 and not at 15.
  CancelInvoke(kReleaseOpenAdPause);
  Invoke(
      kReleaseOpenAdPause,
      [this] {
        pauseOpenAds = false;
        log("Temporary OpenAds Paused Disabled");
      },
      kOpenAdPauseReleaseSeconds);
}

// Answers with the document's ShowOnResume switch, the same one OnApplicationFocus tests. Without
// a document the answer is false.
bool Quillora::getShowMultipleOpenAds() {
  const Placeholder* entry = Reader().getPlceHolderObj(Reader().OpenAdPlaceHolder);
  if (!entry) {
    log("OpenAd Json Object is Null. Check JSON");
    return false;
  }
  if (!entry->OpenAd.ShowOnResume) {
    log("OpenAds are Disabled on Resume from Json");
    return false;
  }
  return true;
}

// ---- In-app update -----------------------------------------------------------------------------------

void Quillora::startCheckingForAnUpdate() {
  auto* updates = AdLayerServices::Current().appUpdate;
  if (!updates) {
    log("App Update is not available.");
    return;
  }
  using services::playstore::AppUpdateErrorCode;
  // The answer may arrive after the component is gone, so the callback is tied to its lifetime by
  // ForComponent. The service is held as a plain pointer and has to outlive the request.
  updates->getAppUpdateInfo(ForComponent(
      this, [this, updates](AppUpdateErrorCode error, std::optional<services::playstore::AppUpdateInfo> info) {
        // Both tests are needed, because the information is dereferenced below and may be absent.
        if (error != AppUpdateErrorCode::NoError || !info) {
          log("App Update Check Failed with Error: " + std::string(services::playstore::toString(error)));
          return;
        }
        const services::playstore::AppUpdateOptions options{services::playstore::AppUpdateType::Flexible, false};
        if (!info->isUpdateTypeAllowed(options.type)) {
          log("No App Update Available.");
          return;
        }
        log("App Update Check is Successful.Starting Update Logic with Staneless Days: " +
            std::to_string(info->clientVersionStalenessDays) + " and Priroty: " + std::to_string(info->updatePriority));
        auto operation = updates->startUpdate(*info, options);
        log("App Update Started.");
        // The store's update dialog can take the focus from the app. Without the pause, its
        // closing would look like a return to the game and OnApplicationFocus could show an open
        // ad. WatchUpdate ends the pause.
        pauseOpenAdsTemporarily();
        StartCoroutine(WatchUpdate(std::move(operation)));
      }));
}

// Checks the operation once per frame. The shared pointer is taken by value so that the operation
// stays alive between frames. A null operation counts as finished at once.
engine::Sequence Quillora::WatchUpdate(std::shared_ptr<const services::playstore::AppUpdateOperation> operation) {
  while (operation && !operation->isDone()) co_await engine::NextFrame{};
  log("App Update Finished.");
  // Comes before every exit below, so the pause taken in startCheckingForAnUpdate is released
  // whether the update succeeded, failed or never had an operation.
  enableOpenAdsWhichWereTemporarilyPaused();
  if (!operation) co_return;
  using services::playstore::AppUpdateErrorCode;
  if (operation->status() == services::playstore::AppUpdateStatus::Failed) {
    log("Update Failed with Error: " + std::string(services::playstore::toString(operation->error())));
    co_return;
  }
  // Looked up again because many frames may have passed since the update started, and the service
  // may no longer be there.
  auto* updates = AdLayerServices::Current().appUpdate;
  if (!updates) co_return;
  // Installing is a separate step for a flexible update: until this call, the finished download is
  // not applied.
  updates->completeUpdate(ForComponent(this, [this](AppUpdateErrorCode error) {
    if (error != AppUpdateErrorCode::NoError)
      log("Update Failed with Error: " + std::string(services::playstore::toString(error)));
  }));
}
