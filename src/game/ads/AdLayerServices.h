#pragma once
// The outside services the ad and analytics layer calls. The host (the app, or a test) creates the
// services, points these at them before the splash scene runs, and pumps them once a frame. A service
// left unset counts as not available: the layer logs that and goes on, as it does when a service fails.
namespace services {
namespace admob {
class MobileAds;
}
namespace max {
class MaxSdk;
}
namespace firebase {
class App;
class Analytics;
class RemoteConfig;
class Messaging;
}  // namespace firebase
namespace bytebrew {
class ByteBrew;
}
namespace appsflyer {
class AppsFlyer;
}
namespace facebook {
class Facebook;
}
namespace consent {
class ConsentInformation;
}
namespace playstore {
class AppUpdateManager;
class ReviewManager;
}  // namespace playstore
namespace platform {
class Platform;
}
namespace notifications {
class Notifications;
}
struct Sandboxes;
struct Settings;
}  // namespace services

struct AdLayerServices {
  services::admob::MobileAds* admob = nullptr;
  services::max::MaxSdk* max = nullptr;
  services::firebase::App* firebaseApp = nullptr;
  services::firebase::Analytics* firebaseAnalytics = nullptr;
  services::firebase::RemoteConfig* remoteConfig = nullptr;
  services::firebase::Messaging* messaging = nullptr;
  services::bytebrew::ByteBrew* bytebrew = nullptr;
  services::appsflyer::AppsFlyer* appsflyer = nullptr;
  services::facebook::Facebook* facebook = nullptr;
  services::consent::ConsentInformation* consent = nullptr;
  services::playstore::AppUpdateManager* appUpdate = nullptr;
  services::playstore::ReviewManager* review = nullptr;
  services::platform::Platform* platform = nullptr;  // the toast
  services::notifications::Notifications* notifications = nullptr;
  // This run's configuration of the services (services.json and the command line).
  const services::Settings* settings = nullptr;

  // The services of this run.
  static AdLayerServices& Current();
  // Points every service of this run at the stand-ins.
  static void UseSandboxes(services::Sandboxes& sandboxes);
};
