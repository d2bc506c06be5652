#include "platform/ui/DevInspector.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "platform/core/FieldRegistry.h"
#include "platform/core/FieldValue.h"

namespace {
bool g_visible = false;
char g_filter[128] = "";
DevInspector::Shown g_shown;

void ClearShown() {
  g_shown.x = g_shown.y = g_shown.width = g_shown.height = 0;
  g_shown.rows.clear();
}
}  // namespace

bool DevInspector::isVisible() { return g_visible; }
void DevInspector::SetVisible(bool on) {
  g_visible = on;
  if (!on) ClearShown();
}
const DevInspector::Shown& DevInspector::lastShown() { return g_shown; }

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
  std::snprintf(buf, sizeof buf, "%.4g", d);
  return buf;
}

void DevInspector::Draw() {
  ClearShown();
  if (!g_visible) return;
  // Fits a small portrait window as well as a large one.
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(std::min(460.0f, display.x - 16), std::min(560.0f, display.y - 16)),
                           ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.92f);
  const bool open = ImGui::Begin("Inspector (F1)", &g_visible);
  const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  g_shown.x = pos.x, g_shown.y = pos.y, g_shown.width = size.x, g_shown.height = size.y;
  if (!open) {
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
      if (!filter.empty() && name.find(filter) == std::string::npos) continue;
      ImGui::TableNextRow();
      ImGui::TableSetColumnIndex(0);
      ImGui::TextUnformatted(name.c_str());
      ImGui::TableSetColumnIndex(1);
      std::string value = Format(FieldRegistry::Get(name));
      ImGui::TextUnformatted(value.c_str());
      g_shown.rows.emplace_back(name, std::move(value));
    }
    ImGui::EndTable();
  }
  ImGui::End();
}
