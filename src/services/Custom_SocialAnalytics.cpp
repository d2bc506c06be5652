/*
 * Makes the two scene-set texts visible under this component's prefix on waking.
 */
#include "services/Custom_SocialAnalytics.h"

void Custom_SocialAnalytics::Awake() {
  Expose("Custom_SocialAnalytics.AppName", &AppName);
  Expose("Custom_SocialAnalytics.AppID", &AppID);
}
