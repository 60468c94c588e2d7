#pragma once
// Every outside-service stand-in on one hub, as the game's host makes them: construct once with the data
// folder, seed and log, change hub.settings() as the command line says, and call hub.pump(now) a frame.
#include "services/admob/admob_sandbox.h"
#include "services/appsflyer/appsflyer_sandbox.h"
#include "services/bytebrew/bytebrew_sandbox.h"
#include "services/consent/consent_sandbox.h"
#include "services/core/hub.h"
#include "services/facebook/facebook_sandbox.h"
#include "services/firebase/firebase_sandbox.h"
#include "services/max/max_sandbox.h"
#include "services/notifications/notifications_sandbox.h"
#include "services/platform/platform_sandbox.h"
#include "services/playstore/app_update_sandbox.h"
#include "services/playstore/review_sandbox.h"

namespace services {

struct Sandboxes {
  explicit Sandboxes(HubOptions options)
      : hub(std::move(options)),
        admob(hub),
        max(hub),
        firebase(hub),
        bytebrew(hub),
        appsflyer(hub),
        facebook(hub),
        review(hub),
        appUpdate(hub),
        notifications(hub),
        consent(hub),
        platform(hub) {}

  ServiceHub hub;  // first made, last gone: the services stand on it
  admob::AdMobSandbox admob;
  max::MaxSandbox max;
  firebase::FirebaseSandbox firebase;
  bytebrew::ByteBrewSandbox bytebrew;
  appsflyer::AppsFlyerSandbox appsflyer;
  facebook::FacebookSandbox facebook;
  playstore::ReviewSandbox review;
  playstore::AppUpdateSandbox appUpdate;
  notifications::NotificationsSandbox notifications;
  consent::ConsentSandbox consent;
  platform::PlatformSandbox platform;
};

}  // namespace services
