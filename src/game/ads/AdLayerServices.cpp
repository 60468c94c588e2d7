/*
 * A single set of service pointers, all null at first, is created on first use and shared by
 * reference. UseSandboxes fills it with addresses inside the given Sandboxes object, so that
 * object must outlive every use of the pointers.
 */
#include "game/ads/AdLayerServices.h"

#include "services/sandboxes.h"

AdLayerServices& AdLayerServices::Current() {
  static AdLayerServices services;
  return services;
}

void AdLayerServices::UseSandboxes(services::Sandboxes& s) {
  AdLayerServices& current = Current();
  current.admob = &s.admob;
  current.max = &s.max;
  current.firebaseApp = &s.firebase.app;
  current.firebaseAnalytics = &s.firebase.analytics;
  current.remoteConfig = &s.firebase.remoteConfig;
  current.messaging = &s.firebase.messaging;
  current.bytebrew = &s.bytebrew;
  current.appsflyer = &s.appsflyer;
  current.facebook = &s.facebook;
  current.consent = &s.consent;
  current.appUpdate = &s.appUpdate;
  current.review = &s.review;
  current.platform = &s.platform;
  current.notifications = &s.notifications;
  current.settings = &s.hub.settings();
}
