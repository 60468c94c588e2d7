/*
 * Holds the ads configuration and answers lookups of its placement entries. A document comes from
 * the bundled file or from remote text, is parsed, and replaces the stored one only if parsing
 * succeeds. The config entry is then pushed into Quillora, the review prompt and FirebaseManager:
 * at once for the file, but through a separate applyConfigBlockAfterFetch call for remote text.
 */
#include "game/ads/PlaceholderReader.h"

#include <memory>

#include "engine/application.h"
#include "game/ads/AdFormatComponents.h"
#include "game/ads/Quillora.h"
#include "game/ads/QuilloraLog.h"
#include "game/analytics/FirebaseManager.h"

namespace {

// Owns the single reader; being a local static, it exists from the first call on.
std::unique_ptr<PlaceholderReader>& Slot() {
  static std::unique_ptr<PlaceholderReader> instance;
  return instance;
}

}  // namespace

PlaceholderReader& PlaceholderReader::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new PlaceholderReader());
  return *slot;
}

// Destroys the reader, so references from Instance must not be kept across this call. The next
// Instance call builds a fresh one without a document.
void PlaceholderReader::ResetSession() {
  Slot().reset();
}

void PlaceholderReader::adopt(Root root) {
  _root = std::move(root);
  // Reads the stored copy, because the argument has just been moved from.
  AddFrom(*_root);
}

// A missing or unreadable file leaves the current document and settings as they were.
void PlaceholderReader::getfromFile() {
  const std::optional<std::string> text = engine::Resources::LoadText(jsonFileName);
  if (!text) return;
  std::optional<Root> parsed = ParseAdsConfig(*text);
  if (!parsed) return;
  adopt(std::move(*parsed));
  applyConfigBlock();
}

void PlaceholderReader::setRemoteJson(const std::string& text) {
  // Text below the minimum length is ignored without a log line, before any parsing.
  if (text.size() < kMinimumRemoteLength) return;
  std::string error;
  std::optional<Root> parsed = ParseAdsConfig(text, &error);
  if (!parsed) {
    QuilloraLog("The remote Ads JSON cannot be used (" + error + "). Keeping the current one.");
    return;
  }
  // Replaces the document but does not push its settings; applyConfigBlockAfterFetch does that.
  adopt(std::move(*parsed));
}

// Finds a placement's entry, falling back to Default when it is missing or incomplete. The result
// can still be null, with no document or no Default entry, so callers must check it.
const Placeholder* PlaceholderReader::getPlceHolderObj(Placeholders placement) {
  if (!_root) return nullptr;
  const std::string_view name = PlaceholderName(placement);
  const Placeholder* entry = _root->entry(name);
  if (entry && entry->complete()) return entry;
  QuilloraLog(
      "There is an issue with yout Ads JSON please verify it if it contains all the placeholders. Meanwhile "
      "returning Default Placeholder: Exception is " +
      std::string(entry ? "the entry " + std::string(name) + " lacks one of its records"
                        : "the entry " + std::string(name) + " is missing"));
  return _root->entry(Placeholders::Default);
}

// Lookup for the special entries. Unlike the placement lookup it has no Default fallback and does
// not test for completeness; an unknown name gives null.
const Placeholder* PlaceholderReader::getPlceHolderObj(std::string_view name) {
  if (!_root) return nullptr;
  // Both banner kinds share one entry, so asking for the medium rectangle returns the simple
  // banner's record.
  if (name == SimpleBannerPlaceHolder || name == MrectPlaceHolder) return _root->entry(SimpleBannerPlaceHolder);
  if (name == OpenAdPlaceHolder || name == RVInterPlaceholder || name == ConfigName) return _root->entry(name);
  return nullptr;
}

void PlaceholderReader::applyConfigBlock() {
  const Placeholder* configs = getPlceHolderObj(ConfigName);
  // Without a config entry the receivers keep their present settings.
  if (!configs) return;
  const AdType& config = configs->Config;
  // Each receiver is looked up on its own, so a missing Quillora or review prompt does not stop
  // the others from being set.
  if (Quillora* layer = Quillora::Instance()) {
    layer->setEnableLogs(config.SDKEnableLogs);
    layer->setDoubleBannerAds(config.SDKDoubleBannerAds);
    layer->setEnableQualityControl(config.SDKEnableQualityControl);
    layer->setadTimerInter(config.SDK_adTimerInter);
    layer->setenableFirebaseLogs(config.SDKEnableFirebaseLogs);
    layer->setmaxWaitToShowOpenAd(static_cast<float>(config.SDKmaxWaitToShowOpenAd));
    layer->setUserReviewLevelNo(config.UserReviewLevelNo);
    layer->setisTestModeEnabled(config.SDKTestMode);
    layer->setEnableNoInternetCheck(config.SDKEnableNoInternetCheck);
    layer->setLogAFExtraEvents(config.LogAFExtraEvents);
    layer->setEnableAdBreak(config.SDKEnableAdBreak);
    layer->setAdBreakTimer(config.SDKAdBreakTimer);
    layer->setbyPassCutomRateUsDialog(config.byPassCutomRateUsDialog);
    layer->setEnableForceUpdate(config.SDKEnableForceUpdate);
  }
  if (auto* review = FindAdComponent<StoreReviewPrompt>()) review->EnableInAppReview = config.SDKEnableInAppReview;
  FirebaseManager& firebase = FirebaseManager::Instance();
  firebase.logAdRequests = config.LogAdRequests;
  firebase.logBannerAdData = config.LogBannerAdData;
}

// Run this after setRemoteJson. If the remote text was refused, it applies the earlier document
// again.
void PlaceholderReader::applyConfigBlockAfterFetch() {
  applyConfigBlock();
  QuilloraLog(configSummary());
}

// Reads the values back from the live objects and not from the document, so the line shows what is
// in force. Without a review prompt, EnableReview is reported as false.
std::string PlaceholderReader::configSummary() {
  const Quillora* layer = Quillora::Instance();
  if (!layer) return "FirebaseFetchData:Complete: no Quillora in the scene";
  const auto* review = FindAdComponent<StoreReviewPrompt>();
  const FirebaseManager& firebase = FirebaseManager::Instance();
  return "FirebaseFetchData:Complete: EnableLogs:" + QuilloraText(layer->getEnableLogs()) +
         " TestMode:" + QuilloraText(layer->getisTestModeEnabled()) +
         " MoreBanner: " + QuilloraText(layer->getDoubleBannerAds()) +
         " QC: " + QuilloraText(layer->getEnableQualityControl()) +
         " AdTimer: " + std::to_string(layer->getadTimerInter()) +
         "S enableFirebaseLogs:" + QuilloraText(layer->getenableFirebaseLogs()) +
         " maxWaitToShowOpenAd:" + QuilloraText(layer->getmaxWaitToShowOpenAd()) +
         " EnableReview:" + QuilloraText(review && review->EnableInAppReview) +
         " UserReviewLevelNo:" + std::to_string(layer->getUserReviewLevelNo()) +
         " ForceUpdate:" + QuilloraText(layer->getEnableForceUpdate()) +
         " EnableNoInternetCheck:" + QuilloraText(layer->getEnableNoInternetCheck()) +
         " logAdRequests:" + QuilloraText(firebase.logAdRequests) +
         " logBannerAdData:" + QuilloraText(firebase.logBannerAdData) +
         " EnableAdBreak:" + QuilloraText(layer->getEnableAdBreak()) +
         " AdBreakTimer:" + std::to_string(layer->getAdBreakTimer()) +
         " ByPassDialog:" + QuilloraText(layer->getbyPassCutomRateUsDialog()) +
         " LogExEventstraAf:" + QuilloraText(layer->getLogAFExtraEvents());
}
