/*
 * Builds a mail address whose subject and body are escaped, so that a "&" or "?" in them is not
 * taken for part of the address's own structure.
 */
#include "services/MailDraft.h"

#include <cctype>
#include <cstdio>

#include "platform/core/BuildConfig.h"

std::string MailDraft::Escape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // std::isalnum needs a non-negative value, and a plain char may be negative from 0x80 up.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", byte);
      out += hex;
    }
  }
  return out;
}

std::string MailDraft::Address(const std::string& subject, const std::string& body) {
  return "mailto:" + BuildConfig::String("supportMail") + "?subject=" + Escape(subject) + "&body=" + Escape(body);
}
