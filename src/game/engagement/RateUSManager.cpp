/*
 * The rating dialog keeps its state in mIndex and in the second button's label: "Submit" there
 * means a star was tapped since the dialog opened. OnEnable resets both, onRateClicked sets both,
 * and closeButtonPressed decides from them what to record.
 */
#include "game/engagement/RateUSManager.h"

#include "engine/node.h"
#include "engine/ui.h"
#include "game/ads/Quillora.h"

namespace {
constexpr int kGoodRating = 4;
constexpr const char* kNotNow = "Not Now";
constexpr const char* kSubmit = "Submit";
}  // namespace

void RateUSManager::OnEnable() {
  mIndex = 0;
  for (engine::Node* star : filledStars) star->SetActive(false);
  if (NotNowButtonTxt) NotNowButtonTxt->text = kNotNow;
  if (CloseBtn) {
    // OnEnable runs at each opening; without the removal, listeners would pile up and one tap
    // would run the handler several times.
    CloseBtn->onClick.RemoveAllListeners();
    CloseBtn->onClick.AddListener([this] { closePanel(); });
  }
  if (NotNowBtn) {
    NotNowBtn->onClick.RemoveAllListeners();
    NotNowBtn->onClick.AddListener([this] { closeButtonPressed(); });
  }
}

void RateUSManager::OnDisable() {
  if (NotNowBtn) NotNowBtn->onClick.RemoveAllListeners();
}

void RateUSManager::onRateClicked(int count) {
  mIndex = count;
  // Sets each star both ways, so a lower second choice works: after 5, a tap on 3 keeps indexes 0
  // to 2 and hides 3 and 4.
  for (int i = 0; i < static_cast<int>(filledStars.size()); ++i)
    filledStars[static_cast<size_t>(i)]->SetActive(i < count);
  if (NotNowButtonTxt) NotNowButtonTxt->text = kSubmit;
}

void RateUSManager::closePanel() {
  node()->SetActive(false);
  if (parentObj) parentObj->SetActive(false);
}

void RateUSManager::closeButtonPressed() {
  const bool rated = NotNowButtonTxt && NotNowButtonTxt->text == kSubmit;
  const int stars = mIndex;
  closePanel();
  if (!rated) return;
  Quillora* layer = Quillora::Instance();
  if (!layer) return;
  layer->logEvent("UserRatedInGame");
  layer->setUserReviewValue(1);
  if (stars < kGoodRating) {
    layer->logEvent("BadRatingGiven");
    return;
  }
  layer->openReviewDialogByGoogle();
  layer->logEvent("GoodRatingGiven");
}
