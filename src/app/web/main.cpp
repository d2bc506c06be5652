// Brimfold 3D in the browser: the page's entry point. The page (web/index.html) hands the
// arguments of its address to the command line, the game opens in the page's canvas and runs
// one frame per animation frame of the browser. The QA driver takes its commands from the
// page's brimfold.qa() and answers into it.
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/WindowedDriver.h"
#include "platform/core/Input.h"
#include "platform/core/Paths.h"
#include "platform/render/GameWindow.h"
#include "platform/storage/web/BrowserStorage.h"

namespace {
// Each answer of the driver is one line; the page hands it to the oldest waiting command.
class PageAnswers : public std::streambuf {
 protected:
  int overflow(int c) override {
    if (c == '\n') {
      EM_ASM({ Module.brimfoldAnswer(UTF8ToString($0)); }, line.c_str());
      line.clear();
    } else if (c != traits_type::eof()) {
      line += static_cast<char>(c);
    }
    return c;
  }

 private:
  std::string line;
};

PageAnswers g_answers;
std::ostream g_answerStream(&g_answers);
std::unique_ptr<Application> g_app;
bool g_firstFrame = true;

void Stop(const char* why) {
  emscripten_cancel_main_loop();
  g_app.reset();
  EM_ASM({ Module.brimfoldEnded(UTF8ToString($0)); }, why);
}

void Frame() {
  try {
    if (!g_app->WindowedFrame()) {
      g_app->EndWindowed();
      BrowserStorage::Sync(Paths::persistentDataPath());
      return Stop("");
    }
    BrowserStorage::Sync(Paths::persistentDataPath());
    if (g_firstFrame) {
      g_firstFrame = false;
      EM_ASM({ Module.brimfoldFirstFrame(); });
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brimfold: %s\n", e.what());
    Stop(e.what());
  }
}
}  // namespace

extern "C" {
// Called between two frames, as the driver's commands run: one that needs no frames answers
// at once instead of after the next frame.
EMSCRIPTEN_KEEPALIVE void brimfold_qa(const char* line) {
  if (!g_app || !g_app->driver()) return;
  g_app->driver()->Submit(line);
  g_app->driver()->Pump();
}

// The back key of the browser or the phone: the game's back button.
EMSCRIPTEN_KEEPALIVE void brimfold_back() {
  if (g_app && g_app->gameWindow()) g_app->gameWindow()->InjectKey(KeyCode::Escape);
}

EMSCRIPTEN_KEEPALIVE void brimfold_pause(int hidden) {
  if (!g_app) return;
  g_app->PageHidden(hidden != 0);
  BrowserStorage::Sync(Paths::persistentDataPath());
}
}

int main(int argc, char** argv) {
  AppOptions options;
  if (const auto code = CommandLine::ParseForMain(argc, argv, options)) return *code;
  options.automation = true;
  options.playOnWhenDataInUse = true;
  try {
    g_app = std::make_unique<Application>(options);
    g_app->StartInBrowser(g_answerStream);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brimfold: %s\n", e.what());
    g_app.reset();
    return 1;
  }
  // The browser calls a frame per display refresh; main returns and the page lives on.
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}
