#pragma once
// The timed loop of a UI draw-list benchmark: in an ImGui context of the reference screen's
// size with the game's fonts, each iteration runs `beforeFrame` (a step of the engine, a drag)
// and builds the ImGui draw lists of the whole UI; reports the vertices of the last frame.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include "platform/ui/UiSystem.h"

template <class BeforeFrame>
void TimeUiDrawLists(benchmark::State& state, BeforeFrame&& beforeFrame) {
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.DisplaySize = ImVec2(1080, 1920);
  io.DeltaTime = 1.0f / 60;
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;  // as the OpenGL back-end sets it
  const auto fonts = UiSystem::LoadFonts();
  for (auto _ : state) {
    beforeFrame();
    ImGui::NewFrame();
    UiSystem::Draw();
    ImGui::Render();
  }
  state.counters["vertices"] = ImGui::GetDrawData()->TotalVtxCount;
  ImGui::DestroyContext();
}
