/*
 * Creates one object for each analytics adapter, fills the attribution and social ones from the
 * build configuration, and then connects the reports to the scene's event hub. A missing account
 * field throws on the way, so the later steps do not run.
 */
#include "scene/AnalyticsObjects.h"

#include "platform/core/BuildConfig.h"
#include "platform/core/Scene.h"
#include "scene/EventListeners.h"
#include "services/AnalyticsReports.h"
#include "services/Custom_AppAnalytics.h"
#include "services/Custom_Attribution.h"
#include "services/Custom_ID.h"
#include "services/Custom_SocialAnalytics.h"

void AnalyticsObjects::Build(Scene& scene) {
  // Loaded before any adapter is created, so the identifiers are in place by then.
  Custom_ID::Load();

  auto& attribution = scene.CreateObject("Custom_Attribution").AddComponent<Custom_Attribution>();
  attribution.DEV_KEY = BuildConfig::String("accounts.attribution.devKey");
  attribution.iOS_APP_ID = BuildConfig::String("accounts.attribution.iosAppId");
  attribution.ANDROID_APP_ID = BuildConfig::String("accounts.attribution.androidAppId");

  scene.CreateObject("Custom_AppAnalytics").AddComponent<Custom_AppAnalytics>();

  auto& social = scene.CreateObject("Custom_SocialAnalytics").AddComponent<Custom_SocialAnalytics>();
  social.AppName = BuildConfig::String("accounts.socialAnalytics.appName");
  social.AppID = BuildConfig::String("accounts.socialAnalytics.appId");
  // Comes last, so all three adapters exist before the reports start listening.
  AnalyticsReports::Listen(EventListeners::Hub(scene));
}
