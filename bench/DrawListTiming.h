#pragma once
// The timed loop of a draw-list benchmark: builds the main camera's draw list once per
// iteration and reports the draw calls it comes to.
#include <benchmark/benchmark.h>

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"

inline void TimeMainCameraDrawList(benchmark::State& state) {
  DrawList list;
  const Camera* cam = Camera::main();
  for (auto _ : state) {
    list.Build(*cam);
    benchmark::DoNotOptimize(list.instances.data());
  }
  state.counters["draw_calls"] = list.drawCallCount();
}
