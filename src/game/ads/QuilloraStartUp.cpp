/*
 * Carries the game from the splash to its main menu while the ad networks are prepared. Start
 * begins a main-menu load that is kept from activating and, beside it, the consent flow, whose
 * outcomes lead to a request for Firebase, served by the handler installed in Awake. Firebase
 * set-up is a chain of callbacks: dependency check, defaults, fetch, activation, applying the
 * values. The ends of that chain and the back-up timer meet in StartOpenAdLogic, where the shared
 * canCallStartUpScene flag lets one request through.
 */
#include "game/ads/QuilloraStartUp.h"

#include <string>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/ads/AdLayerServices.h"
#include "game/ads/AdmobOpenAds.h"
#include "game/ads/MaxOpenAds.h"
#include "game/ads/PlaceholderReader.h"
#include "game/ads/Quillora.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/Quillora_AppsFlyer.h"
#include "services/admob/admob.h"
#include "services/consent/consent.h"
#include "services/firebase/app.h"
#include "services/firebase/remote_config.h"

namespace {

constexpr size_t kMinimumRemoteDocument = 50;  // a remote placements document must be longer than this
constexpr const char* kSessionKey = "SDKsessionNumber";
constexpr const char* kBackUpTimer = "FirebaseBackUpTimer";

Quillora& Layer() {
  return *Quillora::Instance();
}
FirebaseManager& Firebase() {
  return FirebaseManager::Instance();
}

const Placeholder* OpenAdsEntry() {
  PlaceholderReader& reader = PlaceholderReader::Instance();
  return reader.getPlceHolderObj(reader.OpenAdPlaceHolder);
}

}  // namespace

void QuilloraStartUp::Awake() {
  Register(this);
  if (Quillora* layer = Quillora::Instance()) layer->setFirebaseInitialization([this] { InitializeFirebase(); });
}

// The installed handler captures this component, so it is taken out first; a later request would
// otherwise call into a destroyed object.
void QuilloraStartUp::OnDestroy() {
  if (Quillora* layer = Quillora::Instance()) layer->setFirebaseInitialization(nullptr);
  Unregister(this);
}

void QuilloraStartUp::Start() {
  engine::SceneManager::AddSceneLoadedListener(
      this, [](engine::Scene& scene) { Layer().log("Scene Loaded: " + scene.name()); });
  StartCoroutine(LoadMainMenuHeld());
  startConsentFlow();
}

// ---- The held main-menu load --------------------------------------------------------------------------

engine::Sequence QuilloraStartUp::LoadMainMenuHeld() {
  co_await engine::NextFrame{};
  // A second load would replace the handle that setMainmenuScene needs to release the first.
  if (SceneSwitchasyncOperation) {
    Layer().log("SceneSwitchasyncOperation is Now Null.");
    co_return;
  }
  SceneSwitchasyncOperation = engine::SceneManager::LoadSceneAsync(Layer().MainMenuSceneName);
  SceneSwitchasyncOperation->allowSceneActivation = false;
  Layer().log("Call sent to load MainMenu");
}

// Needs the handle created by LoadMainMenuHeld, one frame after Start; an earlier call only logs
// and is not remembered.
void QuilloraStartUp::setMainmenuScene() {
  if (!SceneSwitchasyncOperation) {
    Layer().log("SceneSwitchasyncOperation is Null ");
    return;
  }
  SceneSwitchasyncOperation->allowSceneActivation = true;
  Layer().log("Call sent to Show MainMenu ");
}

// ---- Session and launch rule --------------------------------------------------------------------------

void QuilloraStartUp::updateSessionNumber() {
  Quillora& layer = Layer();
  // The stored count wins; the layer's own number is only the default for an absent key. A stored
  // 4 gives session 5, written to both places, and with no key a layer number of 0 gives 1.
  const int session = engine::PlayerPrefs::GetInt(kSessionKey, layer.getSDKsessionNumber()) + 1;
  layer.setSDKsessionNumber(session);
  engine::PlayerPrefs::SetInt(kSessionKey, session);
  layer.log("User Session No is " + std::to_string(session));
}

bool QuilloraStartUp::shouldShowOpenAdsOnStartUpBasedOnSessionNumber() {
  const Placeholder* entry = OpenAdsEntry();
  // The threshold itself counts: with LaunchOpenAdSessionNumber 3, session 2 is refused and
  // session 3 allowed. A missing entry or ShowOnLaunch switched off ends in the same log line.
  if (entry && entry->OpenAd.ShowOnLaunch && Layer().getSDKsessionNumber() >= entry->OpenAd.LaunchOpenAdSessionNumber)
    return true;
  Layer().log("OpenAds are Disabled because of Session Numbers.");
  return false;
}

// ---- Consent ------------------------------------------------------------------------------------------

void QuilloraStartUp::startConsentFlow() {
  services::consent::ConsentInformation* consent = AdLayerServices::Current().consent;
  if (!consent) {
    Layer().log("Consent service is not available. Starting Firebase.");
    Layer().StartFirebaseInitializations();
    return;
  }
  services::consent::RequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = Layer().isChildDirected;
  // The form is requested only after the information update succeeded. An error in either step is
  // logged and start-up goes on to Firebase, so the flow does not end there.
  consent->requestConsentInfoUpdate(
      parameters, ForComponent(this, [this, consent](const std::optional<services::consent::FormError>& error) {
        if (error) {
          Layer().log("Error in OnConsentInfoUpdated " + error->message);
          Layer().StartFirebaseInitializations();
          return;
        }
        consent->loadAndShowConsentFormIfRequired(
            ForComponent(this, [consent](const std::optional<services::consent::FormError>& formError) {
              if (formError) {
                engine::Debug::LogError(formError->message);
                Layer().StartFirebaseInitializations();
                return;
              }
              const bool canRequestAds = consent->canRequestAds();
              Layer().log("Consent Form Dismissed. Can Request Ads: " + std::string(canRequestAds ? "True" : "False"));
              // A refusal must not hold the player on the splash: no tracking prompt exists on this platform
              // to release the wait, so start-up goes on, and the ad networks are told there is no consent.
              if (!canRequestAds) Layer().log("Consent Refused. Continuing Without Consent to Ads.");
              Layer().StartFirebaseInitializations();
            }));
      }));
}

// ---- Firebase ----------------------------------------------------------------------------------------

void QuilloraStartUp::InitializeFirebase() {
  FirebaseManager& firebase = Firebase();
  firebase.readLTVThresholds();
  // The bundled document, or an empty string if the resource is missing, becomes the AdsConfig
  // default in onDependenciesChecked, so it has to be loaded before the check starts.
  firebase.AdsJson = engine::Resources::LoadText("AdsConfig").value_or("");
  // Armed before the asynchronous work, so a check or fetch still pending after five seconds no
  // longer holds up the ad networks. Not needed once they have been requested.
  if (firebase.canCallStartUpScene) {
    Invoke(
        kBackUpTimer,
        [this] {
          engine::Debug::Log("Firebase Not initialized timely, overriding Firebase.");
          StartOpenAdLogic("Call from Timer Logic");
        },
        kFirebaseBackUpSeconds);
  }
  services::firebase::App* app = AdLayerServices::Current().firebaseApp;
  if (!app) {
    onDependenciesChecked(services::firebase::DependencyStatus::UnavailableMissing);
    return;
  }
  // Answers on a worker thread; the answer is handed to the main thread and handled in a frame.
  app->checkAndFixDependenciesAsync(
      ForComponent(this, [this](services::firebase::DependencyStatus status) { onDependenciesChecked(status); }));
}

void QuilloraStartUp::onDependenciesChecked(services::firebase::DependencyStatus status) {
  FirebaseManager& firebase = Firebase();
  services::firebase::RemoteConfig* remote = AdLayerServices::Current().remoteConfig;
  // Remote configuration is required too: without it even an Available status takes this fallback,
  // which requests the ad networks without fetched values.
  if (status != services::firebase::DependencyStatus::Available || !remote) {
    engine::Debug::LogError("Could not resolve all Firebase dependencies: " +
                            std::string(services::firebase::toString(status)));
    StartOpenAdLogic("Call from Default");
    Layer().isInternetAvailable();
    Quillora_AppsFlyer::Instance()->initAppsFlyer(false);
    return;
  }
  firebase.defaults.clear();
  firebase.defaults["LTVjson_Android"] = firebase.LTVjson;
  firebase.defaults["AdsConfig"] = firebase.AdsJson;
  if (firebase.customRemoteValuesFuntion) {
    firebase.customRemoteValuesFuntion(firebase.defaults);
    Layer().log("Custom Default Values Set.");
  }
  remote->setDefaultsAsync(
      firebase.defaults, ForComponent(this, [this, remote] {
        Firebase()._FirebaseOkToUse = true;
        Layer().log("Firebase is ready");
        remote->fetchAsync(services::firebase::RemoteConfig::kDefaultCacheExpirationSeconds,
                           ForComponent(this, [this, remote](const services::firebase::FetchResult& result) {
                             // A failed fetch skips activation. After activation the returned flag
                             // is ignored, because the fetch result alone decides what onFetchDone
                             // does.
                             if (!result.succeeded) {
                               onFetchDone(result);
                               return;
                             }
                             remote->activateAsync(ForComponent(this, [this, result](bool) { onFetchDone(result); }));
                           }));
      }));
}

void QuilloraStartUp::onFetchDone(const services::firebase::FetchResult& result) {
  if (result.succeeded) {
    applyFetchedValues();
  } else {
    Layer().log("Firebase fetch failed: " + result.error);
    StartOpenAdLogic("Call from Default");
  }
  Layer().isInternetAvailable();
  // Read again because applyFetchedValues may have replaced LTVjson since the first read in
  // InitializeFirebase.
  Firebase().readLTVThresholds();
}

void QuilloraStartUp::applyFetchedValues() {
  Quillora& layer = Layer();
  FirebaseManager& firebase = Firebase();
  const services::firebase::RemoteConfig* remote = AdLayerServices::Current().remoteConfig;
  firebase.AdsJson = remote->getValue("AdsConfig").stringValue();
  // AdsJson has already taken the fetched text, but the reader gets it only above the limit: 50
  // bytes are held back, 51 are passed on. The configuration block is applied in either case.
  if (firebase.AdsJson.size() > kMinimumRemoteDocument) PlaceholderReader::Instance().setRemoteJson(firebase.AdsJson);
  PlaceholderReader::Instance().applyConfigBlockAfterFetch();
  firebase.LTVjson = remote->getValue("LTVjson_Android").stringValue();
  engine::PlayerPrefs::SetInt("EnableNoInternetCheck", layer.getEnableNoInternetCheck() ? 1 : 0);
  engine::PlayerPrefs::Save();
  if (firebase.setGameLogicRemoteValuesFuntion) firebase.setGameLogicRemoteValuesFuntion();
  // Done after the configuration block is applied and before StartOpenAdLogic below, so the test
  // units are in place when this function requests the networks.
  if (layer.getisTestModeEnabled()) {
    namespace admob = services::admob;
    layer.AdmobOpenAdID = admob::kTestAppOpenUnit;
    layer.AdmobBannerID = admob::kTestBannerUnit;
    layer.AdmobBigBannerID = admob::kTestBannerUnit;
    layer.AdmobInterID = admob::kTestInterstitialUnit;
    layer.AdmobRVideoID = admob::kTestRewardedUnit;
    layer.AdmobRVInterID = admob::kTestRewardedInterstitialUnit;
  }
  // Moves the last-shown time back by one interval, with seconds turned into milliseconds: a timer
  // of 30 lowers it by 30000. The cast comes before the multiplication so that the product is
  // computed in 64 bits.
  layer.setlastAdShownTime(layer.getlastAdShownTime() - static_cast<int64_t>(layer.getadTimerInter()) * 1000);
  layer.log("Setting LAST at Fetch Complete.");
  Quillora_AppsFlyer::Instance()->initAppsFlyer(true);
  StartOpenAdLogic("Call from Default");
}

// ---- Ad-network start-up ------------------------------------------------------------------------------

void QuilloraStartUp::StartOpenAdLogic(const std::string& caller) {
  FirebaseManager& firebase = Firebase();
  if (!firebase.canCallStartUpScene) {
    Layer().log("Cannot Call StartOpenAdLogic because of the check.: " + caller);
    return;
  }
  const Placeholder* entry = OpenAdsEntry();
  OpenAdsComponent* openAds = nullptr;
  // A missing entry, like a network other than AdMob, selects MAX.
  if (entry && entry->OpenAd.Network == kNetworkAdmob)
    openAds = AdmobOpenAds::Instance();
  else
    openAds = MaxOpenAds::Instance();
  // The start-up flag stays set on this path, so a later caller can try again, and the main menu
  // is released so that the player is not held on the splash.
  if (!openAds) {
    Layer().log("Open-ad component is missing; the ad networks cannot start: " + caller);
    setMainmenuScene();
    return;
  }
  openAds->Raise(openAds->CallFromFirebase_StartOpenAdFuntionality);
  // Cleared only after the request was raised; later callers, such as a fetch that finishes after
  // the timer, stop at the check above.
  firebase.canCallStartUpScene = false;
  // The back-up timer has nothing left to start.
  CancelInvoke(kBackUpTimer);
  Layer().log("StartOpenAdLogic: " + caller);
}
