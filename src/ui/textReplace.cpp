/*
 * Rewrites a copy of the label's text and sets it once at the end.
 */
#include "ui/textReplace.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"

void textReplace::ApplyText(const std::string& source, const std::string& target) {
  if (source.empty()) return;
  Label* label = GetComponent<Label>();
  if (!label) return;
  std::string text = label->text;
  // Searching on past the inserted text keeps "a" to "aa" from looping forever.
  for (size_t at = text.find(source); at != std::string::npos; at = text.find(source, at + target.size()))
    text.replace(at, source.size(), target);
  label->SetText(std::move(text));
}
