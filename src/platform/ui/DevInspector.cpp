/*
 * Draws the field registry as a filterable two-column table and records what was drawn.
 * Visibility, filter text and the record all live in UiState, so the static methods share them.
 * Draw empties the record first and refills it as it goes, so lastShown describes the latest call
 * and not an older one.
 */
#include "platform/ui/DevInspector.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "platform/core/FieldRegistry.h"
#include "platform/core/FieldValue.h"
#include "platform/ui/UiState.h"

namespace {
InspectorState& G() { return UiState::Get().inspector; }

void ClearShown() { G().shown = DevInspector::Shown{}; }
}  // namespace

bool DevInspector::isVisible() { return G().visible; }
void DevInspector::SetVisible(bool on) {
  G().visible = on;
  // Clearing here empties the record at once, without waiting for the next Draw.
  if (!on) ClearShown();
}
const DevInspector::Shown& DevInspector::lastShown() { return G().shown; }

// Tries the exact kinds first and leaves other numbers to the end. Strings are quoted so that the
// text "1" differs from the number 1, and lists recurse, giving for example [1, "a", null].
std::string DevInspector::Format(const FieldValue& v) {
  if (v.isNull()) return "null";
  if (const bool* b = v.asBool()) return *b ? "true" : "false";
  if (const int64_t* i = v.asInt()) return std::to_string(*i);
  if (const std::string* s = v.asString()) return "\"" + *s + "\"";
  if (const FieldValue::List* l = v.asList()) {
    std::string out = "[";
    for (size_t k = 0; k < l->size(); ++k) out += (k ? ", " : "") + Format((*l)[k]);
    return out + "]";
  }
  double d = 0;
  v.asNumber(d);
  char buf[64];
  // Four significant digits: 0.123456 reads 0.1235 and 1234567 reads 1.235e+06.
  std::snprintf(buf, sizeof buf, "%.4g", d);
  return buf;
}

void DevInspector::Draw() {
  ClearShown();
  InspectorState& g = G();
  if (!g.visible) return;
  // Fits a small portrait window as well as a large one.
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(std::min(460.0f, display.x - 16), std::min(560.0f, display.y - 16)),
                           ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.92f);
  // The window's close box writes false into g.visible, which takes effect at the next Draw.
  const bool open = ImGui::Begin("Inspector (F1)", &g.visible);
  const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  g.shown.x = pos.x, g.shown.y = pos.y, g.shown.width = size.x, g.shown.height = size.y;
  // A collapsed window still needs its End; its area is recorded but no rows are.
  if (!open) {
    ImGui::End();
    return;
  }
  ImGui::SetNextItemWidth(-1);
  ImGui::InputTextWithHint("##filter", "filter by name", g.filter, sizeof g.filter);
  const std::string filter = g.filter;
  if (ImGui::BeginTable("fields", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY | ImGuiTableFlags_Resizable)) {
    ImGui::TableSetupColumn("field");
    ImGui::TableSetupColumn("value");
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableHeadersRow();
    for (const std::string& name : FieldRegistry::Names()) {
      // The match is a case-sensitive substring; an empty filter lets every field through.
      if (!filter.empty() && name.find(filter) == std::string::npos) continue;
      ImGui::TableNextRow();
      ImGui::TableSetColumnIndex(0);
      ImGui::TextUnformatted(name.c_str());
      ImGui::TableSetColumnIndex(1);
      std::string value = Format(FieldRegistry::Get(name));
      ImGui::TextUnformatted(value.c_str());
      // Rows scrolled out of sight are recorded too. The value is moved only after ImGui has read
      // it.
      g.shown.rows.emplace_back(name, std::move(value));
    }
    ImGui::EndTable();
  }
  ImGui::End();
}
