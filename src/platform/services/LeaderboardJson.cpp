/*
 * Looks up one text field, testing presence and type before converting, because the JSON library
 * throws when a value of another type is read as a string.
 */
#include "platform/services/LeaderboardJson.h"

#include "platform/services/LeaderboardServer.h"

bool LeaderboardJson::GoodText(const nlohmann::json& doc, const char* field) {
  return doc.contains(field) && doc[field].is_string() && !doc[field].get<std::string>().empty() &&
         doc[field].get<std::string>().size() <= LeaderboardServer::kMaxText;
}

std::string LeaderboardJson::Text(const nlohmann::json& doc, const char* field) {
  return doc.contains(field) && doc[field].is_string() ? doc[field].get<std::string>() : std::string();
}
