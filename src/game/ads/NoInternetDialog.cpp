/*
 * Shows one of two layouts by screen shape and handles the dialog's quit and retry buttons,
 * reporting to Quillora when there is one.
 */
#include "game/ads/NoInternetDialog.h"

#include "engine/application.h"
#include "engine/node.h"
#include "game/ads/Quillora.h"
#include "game/ads/QuilloraLog.h"

// A square screen counts as landscape. The result may be null, so callers check it.
engine::Node* NoInternetDialog::shown() const {
  const bool isLandscape = engine::Screen::width >= engine::Screen::height;
  return isLandscape ? landscape : portrait;
}

void NoInternetDialog::OnEnable() {
  if (engine::Node* layout = shown()) layout->SetActive(true);
}

void NoInternetDialog::quite() {
  if (Quillora* layer = Quillora::Instance()) layer->logEvent("AppQuitNoInternet");
  engine::Application::Quit();
}

void NoInternetDialog::retry() {
  Quillora* layer = Quillora::Instance();
  // Reachability is tested afresh on each press; while offline the dialog stays open and the
  // player gets a toast.
  if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
    if (engine::Node* layout = shown()) layout->SetActive(false);
    if (layer) layer->disableNoInternetDialog();
    return;
  }
  if (layer) layer->logEvent("RetryInternetCheck");
  QuilloraLog("There is No Network Connection.");
  if (layer) layer->_ShowAndroidToastMessage("Please Check Your Internet Connection Before Retrying.");
}
