/*
 * Draws a filterable table of registered fields, reading every listed value afresh on each drawn
 * frame. Visibility and filter text are file-level state, so both outlast a hidden window, and the
 * window's close button writes the same flag that SetVisible does.
 */
#include "platform/DevInspector.h"

#include <imgui.h>

#include <cstdio>

#include "platform/FieldRegistry.h"
#include "platform/FieldValue.h"

namespace {
bool g_visible = false;
char g_filter[128] = "";
}  // namespace

bool DevInspector::isVisible() { return g_visible; }
void DevInspector::SetVisible(bool on) { g_visible = on; }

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
  // Four significant digits: 0.123456 shows as 0.1235 and 1234.5 or more loses its decimals.
  std::snprintf(buf, sizeof buf, "%.4g", d);
  return buf;
}

void DevInspector::Draw() {
  if (!g_visible) return;
  ImGui::SetNextWindowSize(ImVec2(460, 560), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.92f);
  if (!ImGui::Begin("Inspector (F1)", &g_visible)) {
    // ImGui needs End even when Begin returns false, as for a collapsed window; EndTable, by
    // contrast, belongs only to a BeginTable that returned true.
    ImGui::End();
    return;
  }
  ImGui::SetNextItemWidth(-1);
  ImGui::InputTextWithHint("##filter", "filter by name", g_filter, sizeof g_filter);
  const std::string filter = g_filter;
  if (ImGui::BeginTable("fields", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY | ImGuiTableFlags_Resizable)) {
    ImGui::TableSetupColumn("field");
    ImGui::TableSetupColumn("value");
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableHeadersRow();
    for (const std::string& name : FieldRegistry::Names()) {
      // A case-sensitive match anywhere in the name; an empty filter keeps every field.
      if (!filter.empty() && name.find(filter) == std::string::npos) continue;
      ImGui::TableNextRow();
      ImGui::TableSetColumnIndex(0);
      ImGui::TextUnformatted(name.c_str());
      ImGui::TableSetColumnIndex(1);
      const std::string value = Format(FieldRegistry::Get(name));
      // Drawn unformatted, so a percent sign in a value is not taken as a format code.
      ImGui::TextUnformatted(value.c_str());
    }
    ImGui::EndTable();
  }
  ImGui::End();
}
