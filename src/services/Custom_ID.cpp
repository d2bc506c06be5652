/*
 * Fills the shared GameServicesState with the identifiers and links of the build configuration,
 * then publishes them for reading. A table drives both passes of Load, so an entry with a
 * configuration field needs only its row here, while the entries without one are computed between
 * the passes.
 */
#include "services/Custom_ID.h"

#include "platform/core/BuildConfig.h"
#include "platform/core/FieldRegistry.h"

namespace {
struct Identifier {
  const char* name;
  std::string GameServicesState::*member;
  std::string& value() const { return GameServicesState::Get().*member; }
  const char* configField;  // null: derived from the others
};

const Identifier kIdentifiers[] = {
    {"android_Level_LeaderboardID", &GameServicesState::android_Level_LeaderboardID, "identifiers.levelLeaderboard"},
    {"android_Easy_LeaderboardID", &GameServicesState::android_Easy_LeaderboardID, nullptr},
    {"android_SocialPageLink", &GameServicesState::android_SocialPageLink, "links.socialPageApp"},
    {"pc_SocialPageLink", &GameServicesState::pc_SocialPageLink, "links.socialPageWeb"},
    {"android_TwitterLink", &GameServicesState::android_TwitterLink, "links.twitterApp"},
    {"pc_TwitterLink", &GameServicesState::pc_TwitterLink, "links.twitterWeb"},
    {"android_InstaLink", &GameServicesState::android_InstaLink, "links.instagramApp"},
    {"pc_InstaLink", &GameServicesState::pc_InstaLink, "links.instagramWeb"},
    {"ios_StoreLink", &GameServicesState::ios_StoreLink, "links.webSite"},
    {"android_RatingLink", &GameServicesState::android_RatingLink, nullptr},
};

// The getter keeps the pointer and reads through it at each request, so the string must outlive
// the registration. The setter changes nothing and answers "read-only".
void ExposeReadOnly(const std::string& name, const std::string* value) {
  FieldRegistry::Add(
      "Custom_ID." + name, 0, [value] { return FieldValue(*value); },
      [](const FieldValue&) { return std::string("read-only"); });
}
}  // namespace

void Custom_ID::Load() {
  for (const Identifier& id : kIdentifiers)
    if (id.configField) id.value() = BuildConfig::String(id.configField);
  // Must follow the loop, which fills the level identifier copied here. Both leaderboard getters
  // therefore return the same text after Load.
  android_Easy_LeaderboardID = android_Level_LeaderboardID;
  // The two parts are joined with no separator, so the configured address has to end exactly where
  // the package name begins.
  android_RatingLink = BuildConfig::String("links.storeDetails") + BuildConfig::String("identifiers.packageName");

  ExposeReadOnly("GameName", &GameName);
  for (const Identifier& id : kIdentifiers) ExposeReadOnly(id.name, &id.value());
}
