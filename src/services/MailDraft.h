#pragma once
// The support mail drafts the game opens: "mailto:" the maker's support address (the build
// configuration's "supportMail") with an escaped subject and body. Escaping keeps letters,
// digits and "-_.~" and writes every other UTF-8 byte as %XX, a space as %20.
#include <string>

class MailDraft {
 public:
  static std::string Escape(const std::string& text);
  static std::string Address(const std::string& subject, const std::string& body);
};
