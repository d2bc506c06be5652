// The character carousel open in the shipped game, while its strip glides from one end to the
// other. One iteration is one game frame (the 48 items following their slots and zooming, the
// centred model turning, the strip settling), then the model camera's draw list; the counters
// show how many models are on the stage and the draw calls the camera comes to, so that only
// the few models inside the strip cost drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "ShippedGame.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "store/Character_Item.h"
#include "store/Characters_cls.h"

namespace fs = std::filesystem;

namespace {
void BM_CarouselFrame(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("brimfold-carousel-bench-" + std::to_string(::getpid()));
  {
    std::unique_ptr<Engine> engine = StartShippedGame((dir / "data").string());
    engine->AdvanceSeconds(0.5);
    Characters_cls& carousel = *Characters_cls::instance;
    carousel.Character_Window_Click(false);
    engine->AdvanceSeconds(0.5);
    ScrollView& strip = *carousel.carouselView->gameObject().GetComponent<ScrollView>();
    RectTransform& content = *strip.content();
    const float end = carousel.itemSpacing * static_cast<float>(carousel.ch_Items.size() - 1);
    DrawList list;
    float at = 0;
    int onStage = 0;
    for (auto _ : state) {
      at = at + carousel.itemSpacing * 0.05f;  // a twentieth of an item a frame
      if (at > end) at = 0;
      content.SetAnchoredPosition({-at, content.anchoredPosition().y});
      engine->Step();
      list.Build(*carousel.modelCamera);
      benchmark::DoNotOptimize(list.instances.data());
      onStage = 0;
      for (const Character_Item* item : carousel.ch_Items)
        onStage += item->zoomTransform->gameObject().activeInHierarchy();
    }
    state.counters["models_on_stage"] = onStage;
    state.counters["draw_calls"] = list.drawCallCount();
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_CarouselFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
