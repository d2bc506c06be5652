/*
 * Exposes the two scene-set identifiers under their own names, nothing more.
 */
#include "services/Custom_SocialAnalytics.h"

void Custom_SocialAnalytics::Awake() {
  EXPOSE(AppName);
  EXPOSE(AppID);
}
