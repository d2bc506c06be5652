/*
 * Presses the game's external link buttons and checks which addresses come out, using a URL
 * service that keeps them in a list. The fixture starts an engine, loads a small scene with the
 * analytics objects and one Social_Links, and runs a frame so that the component is up before a
 * test touches its static instance. App links are tried first and fall back to a web page after a
 * short wait, so those tests advance time before they read the list. The counters are checked
 * across two starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/RecordingUrlService.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "scene/AnalyticsObjects.h"
#include "services/Social_Links.h"
#include "services/openURL.h"
#include "services/openURL_Global.h"
#include "support/HeadlessFixture.h"

namespace {
using Urls = std::vector<std::string>;

class ExternalLinksTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Launch();
  }
  // May be called again inside a test to play another start of the game; the stored counters go on
  // from the earlier one.
  void Launch() {
    StartEngine();
    scene().BeginLoad();
    AnalyticsObjects::Build(scene());
    scene().CreateObject("Social_Links").AddComponent<Social_Links>();
    scene().EndLoad();
    Frames(1);
  }
  // The cast is unchecked, so the installed service has to be a RecordingUrlService. The list
  // comes back by reference, which lets a test clear it between steps.
  static Urls& Opened() { return static_cast<RecordingUrlService*>(UrlOpener::service())->opened; }
};
}  // namespace

TEST_F(ExternalLinksTest, ASocialButtonFallsBackToTheWebPageUnlessAnAppTookOver) {
  Social_Links& links = *Social_Links::instance;
  links.NonGamePlay_Setting_Twitter_Click();
  EXPECT_TRUE(Log::Contains("twitter clikc"));
  // App links are not opened from this build: refused, so the web page follows.
  EXPECT_EQ(Log::Count("Not opening twitter://user?screen_name=qa"), 1u);
  EXPECT_TRUE(Opened().empty());
  Advance(0.15);
  EXPECT_EQ(Opened(), Urls{"https://twitter.qa.invalid/qa"});

  // The game paused in the meantime: the app took over, no web page.
  Opened().clear();
  links.NonGamePlay_Setting_Instagram_Click();
  engine->Pause(true);
  engine->Pause(false);
  Advance(0.15);
  EXPECT_TRUE(Opened().empty());
  EXPECT_FALSE(links.leftApp) << "cleared when the sequence saw it";

  // Two quick taps leave one pending fallback.
  links.NonGamePlay_Setting_socialLike_Click();
  Advance(0.05);
  // The second tap comes 0.05 s after the first, while that fallback is still waiting. The app
  // link is tried twice, but one web page opens.
  links.NonGamePlay_Setting_socialLike_Click();
  Advance(0.3);
  EXPECT_EQ(Opened(), Urls{"https://social.qa.invalid/qa"});
  EXPECT_EQ(Log::Count("Not opening social://page/qa"), 2u);
}

TEST_F(ExternalLinksTest, SitesStoreAndFeedbackMailOpenDirectly) {
  Social_Links& links = *Social_Links::instance;
  links.NonGamePlay_Setting_website_Click();
  links.NonGamePlay_MainMenu_info_Rate_Click();
  links.SendFeedBackMail();
  EXPECT_EQ(Opened(), (Urls{"https://qa.invalid", "https://store.qa.invalid/details?id=com.brimfold.qa",
                            "mailto:qa@brimfold.invalid?subject=Brimfold%203D%20FeedBack&body="}));
  // Anything but web pages and mail drafts is refused.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x"})
    EXPECT_FALSE(UrlOpener::Open(url)) << url;
  // Still the three addresses from above: a refused one never reaches the service.
  EXPECT_EQ(Opened().size(), 3u);
}

TEST_F(ExternalLinksTest, LaunchCountersCountEveryStart) {
  EXPECT_EQ(Social_Links::global_Session_Count, 1);
  EXPECT_EQ(Social_Links::global_gameplay_Count, 1);
  EXPECT_EQ(Social_Links::local_gameplay_Count, 1);
  Launch();
  EXPECT_EQ(Social_Links::kSessionCount.Get(), 2);
  EXPECT_EQ(Social_Links::kGameplayCount.Get(), 2);
  EXPECT_EQ(Social_Links::local_gameplay_Count, 1) << "launches in this run";
  // The check turns the stored play count from 2 into -2 and marks the session as done.
  Social_Links::instance->CheckForRating();
  EXPECT_EQ(Social_Links::kGameplayCount.Get(), -2);
  EXPECT_TRUE(Social_Links::instance->isSesssionDone);
}

TEST_F(ExternalLinksTest, LinkButtonsOpenTheirTrimmedAddress) {
  GameObject& plain = scene().CreateObject("Plain");
  plain.AddComponent<Button>();
  auto& link = plain.AddComponent<openURL>();
  link.URL = "  https://qa.invalid/page  ";
  plain.GetComponent<Button>()->RaiseClick();
  // An address of nothing but spaces trims to nothing, so this click must add no second entry.
  link.URL = "   ";
  plain.GetComponent<Button>()->RaiseClick();
  EXPECT_EQ(Opened(), Urls{"https://qa.invalid/page"});

  Opened().clear();
  GameObject& global = scene().CreateObject("Global");
  global.AddComponent<Button>();
  auto& both = global.AddComponent<openURL_Global>();
  both.Android_URL = " social://page/qa ";
  both.Web_URL = " https://social.qa.invalid/qa ";
  Frames(1);  // the click is bound when the component starts
  global.GetComponent<Button>()->RaiseClick();
  Advance(0.15);
  EXPECT_EQ(Opened(), Urls{"https://social.qa.invalid/qa"});
}
