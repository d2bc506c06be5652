/*
 * Opens outside pages and the feedback mail, and keeps the launch counters. Awake clears the count
 * of this run; Start then loads the stored counts and adds this launch to them. The three social
 * pages share the leftApp flag: OnApplicationPause sets it, and LinkSequence reads it after its
 * wait to decide whether the web page is still needed.
 */
#include "services/Social_Links.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/UrlOpener.h"
#include "services/Custom_ID.h"
#include "services/LinkSequence.h"
#include "services/MailDraft.h"

void Social_Links::Awake() {
  local_gameplay_Count = 0;  // a new run
  LEVEL_LOAD_TIME = static_cast<float>(Time::time.value());
  EXPOSE(global_Session_Count);
  EXPOSE(global_gameplay_Count);
  EXPOSE(local_gameplay_Count);
  EXPOSE(isSesssionDone);
  EXPOSE(LEVEL_LOAD_TIME);
  EXPOSE(leftApp);
}

void Social_Links::Start() {
  global_Session_Count = kSessionCount.Get() + 1;
  global_gameplay_Count = kGameplayCount.Get();
  kSessionCount.Set(global_Session_Count);
  kGameplayCount.Set(global_gameplay_Count);
  // Start itself counts one game: a stored gameplay count of 7 becomes 8, and the local count goes
  // from 0 to 1.
  GameOver();
}

// Set on pause and resume alike. LinkSequence::Restart clears it before each wait, so an earlier
// pause does not hold back the web page.
void Social_Links::OnApplicationPause(bool /*paused*/) { leftApp = true; }

void Social_Links::NonGamePlay_Setting_socialLike_Click() {
  LinkSequence::Restart(*this, socialPage, leftApp, Custom_ID::android_SocialPageLink, Custom_ID::pc_SocialPageLink);
}

void Social_Links::NonGamePlay_Setting_Twitter_Click() {
  Log::Info("twitter clikc");
  LinkSequence::Restart(*this, twitterPage, leftApp, Custom_ID::android_TwitterLink, Custom_ID::pc_TwitterLink);
}

void Social_Links::NonGamePlay_Setting_Instagram_Click() {
  LinkSequence::Restart(*this, instagramPage, leftApp, Custom_ID::android_InstaLink, Custom_ID::pc_InstaLink);
}

void Social_Links::NonGamePlay_Setting_website_Click() { UrlOpener::Open(Custom_ID::ios_StoreLink); }

void Social_Links::NonGamePlay_MainMenu_info_Rate_Click() { UrlOpener::Open(Custom_ID::android_RatingLink); }

void Social_Links::SendFeedBackMail() { UrlOpener::Open(MailDraft::Address(Custom_ID::GameName + " FeedBack", "")); }

void Social_Links::CheckForRating() {
  // Starting from -2, the second GameOver after this brings the count back to 0.
  global_gameplay_Count = -2;
  kGameplayCount.Set(global_gameplay_Count);
  isSesssionDone = true;
}

void Social_Links::GameOver() {
  ++global_gameplay_Count;
  ++local_gameplay_Count;
  kGameplayCount.Set(global_gameplay_Count);
}

void Social_Links::Show_Native_Rating() {
  Log::Info("Social_Links.Show_Native_Rating: this platform has no native rating prompt");
}
