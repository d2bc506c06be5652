/*
 * Executes QA command lines on the main thread and holds back the answers that depend on coming
 * frames. Lines enter the queue from the reader thread or Submit, and Pump takes them out in
 * order. A handler that needs frames fills armed, which Pump turns into deferred once the command
 * has succeeded; until AfterPresent answers and clears it, Pump takes no further line. Only the
 * queue is shared between threads, under its own lock.
 */
#include "app/WindowedDriver.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"
#include "platform/render/GameWindow.h"
#include "platform/runtime/Engine.h"

using nlohmann::json;

WindowedDriver::WindowedDriver(Engine& e, GameWindow& w, std::ostream& o) : engine(e), window(w), out(o), driver(e) {
  driver.AddCommand("advance", [this](const json& cmd) -> json {
    if (!cmd.contains("seconds") || !cmd.at("seconds").is_number())
      throw AutomationError("\"seconds\" must be a number");
    const double seconds = cmd.at("seconds").get<double>();
    if (seconds < 0 || seconds > 86400) throw AutomationError("\"seconds\" must be between 0 and 86400");
    if (cmd.contains("fast") && !cmd.at("fast").is_boolean()) throw AutomationError("\"fast\" must be true or false");
    Deferred d;
    // An end point on the unscaled clock, not a duration. It cannot be negative here, which keeps
    // it apart from the -1 of a screenshot.
    d.advanceUntil = Time::unscaledTime + seconds;
    d.startFrame = Time::frameCount;
    d.fast = cmd.value("fast", false);
    // Only armed, since Pump must first see that the command succeeded.
    armed = d;
    return json::object();
  });
  driver.AddCommand("screenshot", [this](const json& cmd) -> json {
    if (!cmd.contains("file") || !cmd.at("file").is_string()) throw AutomationError("\"file\" must be a string");
    const std::string file = cmd.at("file").get<std::string>();
    const std::string path = ScreenshotPath(file);
    armed = Deferred{};
    // The callback runs after this handler has returned, so it holds its own copies of the names.
    window.CaptureNextFrame([this, file, path](const PixelBuffer& frame) {
      if (!deferred) return;
      // Set before the writing is tried, so a failed write is answered as well and does not leave
      // the driver waiting.
      deferred->captured = true;
      const std::vector<uint8_t> png = frame.EncodeToPNG();
      std::string why = "no pixels";
      // Written without following links, so the picture cannot land outside the data folder.
      const auto written =
          png.empty()
              ? std::nullopt
              : DataFile::WriteInside(Paths::persistentDataPath(), file,
                                      std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &why);
      if (!written) {
        // Replaces the whole answer, because the stored one already says ok.
        deferred->answer = {{"ok", false}, {"error", "cannot write " + path + ": " + why}};
        return;
      }
      deferred->answer["file"] = *written;
      deferred->answer["width"] = frame.width;
      deferred->answer["height"] = frame.height;
    });
    return json::object();
  });
}

WindowedDriver::~WindowedDriver() = default;

std::string WindowedDriver::ScreenshotPath(const std::string& file) {
  namespace fs = std::filesystem;
  // A NUL would cut the real name short of the one checked here.
  if (DataFile::HasControlCharacters(file)) throw AutomationError("\"file\" must not hold control characters");
  const fs::path p(file);
  if (file.empty() || p.is_absolute() || p.has_root_name()) throw AutomationError("\"file\" must be a relative path");
  // Compares whole path parts: "a..b.png" passes, "shots/../x.png" does not.
  for (const auto& part : p)
    if (part == "..") throw AutomationError("\"file\" must not leave the data folder");
  // Case counts, so "x.PNG" is refused, and so is a bare ".png", which has no extension.
  if (p.extension() != ".png") throw AutomationError("\"file\" must end in .png");
  return (fs::path(Paths::persistentDataPath()) / p).string();
}

void WindowedDriver::StartReading(std::istream& in) {
  // Detached: a blocking read of standard input cannot be interrupted at exit.
  std::thread([q = queue, &in] {
    std::string line;
    for (AutomationDriver::LineRead read;
         (read = AutomationDriver::ReadLine(in, line)) != AutomationDriver::LineRead::End;) {
      // Locked only after the blocking read has returned, so Pump never waits for input to arrive.
      std::lock_guard<std::mutex> g(q->lock);
      if (read == AutomationDriver::LineRead::TooLong)
        q->lines.emplace_back(std::nullopt);
      else
        q->lines.emplace_back(line);
    }
    std::lock_guard<std::mutex> g(q->lock);
    q->ended = true;
  }).detach();
}

void WindowedDriver::Submit(std::string line) {
  std::lock_guard<std::mutex> g(queue->lock);
  queue->lines.push_back(std::move(line));
}

void WindowedDriver::Answer(const std::string& line) { out << line << '\n' << std::flush; }

void WindowedDriver::Pump() {
  while (!deferred && !driver.quitRequested()) {
    std::optional<std::string> next;
    {
      // The lock covers only the taking of a line; the command itself runs without it, so the
      // reader can go on queueing.
      std::lock_guard<std::mutex> g(queue->lock);
      if (queue->lines.empty()) {
        if (queue->ended) engine.Quit();  // the end of input quits, as in headless runs
        return;
      }
      next = std::move(queue->lines.front());
      queue->lines.pop_front();
    }
    if (!next) {
      Answer(AutomationDriver::TooLongAnswer());
      continue;
    }
    const std::string& line = *next;
    // A blank line gets no answer at all; the \r covers input with Windows line ends.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    armed.reset();
    const std::string answer = driver.Execute(line);
    if (armed) {
      const json parsed = json::parse(answer, nullptr, false);
      if (!parsed.is_discarded() && parsed.value("ok", false)) {
        deferred = std::move(armed);
        deferred->answer = parsed;
        // A moved-from optional still holds a value, so it has to be emptied by hand.
        armed.reset();
        continue;
      }
    }
    armed.reset();
    Answer(answer);
  }
}

bool WindowedDriver::RunFastFrames() {
  if (!deferred || !deferred->fast || deferred->advanceUntil < 0) return false;
  const double step = engine.options().frameStep;
  // Every frame of the advance but the last as far as the budget goes, undrawn, the way a
  // headless advance runs them; then one drawn for the window to present.
  window.SetDrawing(false);
  // One step is left over for the drawn frame: with 1 s to go and a step of 0.02 s, at most 0.98 s
  // runs undrawn. If the budget ends sooner, the next call carries on from the time reached.
  engine.AdvanceSeconds(deferred->advanceUntil - Time::unscaledTime - step,
                        std::chrono::steady_clock::now() + kFastFrameBudget);
  window.SetDrawing(true);
  // The undrawn frames may have asked to quit, and then no further one is run.
  if (!engine.quitRequested()) engine.Step();
  return true;
}

void WindowedDriver::AfterPresent() {
  if (!deferred) return;
  if (deferred->advanceUntil >= 0) {
    // The same tolerance as headless advances: a thousandth of a 60 Hz frame.
    if (Time::unscaledTime + 1e-3 / 60.0 < deferred->advanceUntil) return;
    deferred->answer["frames"] = Time::frameCount - deferred->startFrame;
    deferred->answer["time"] = Time::unscaledTime.value();
  } else if (!deferred->captured) {
    return;
  }
  // Invalid UTF-8, for instance from a file name, is replaced, since dump would otherwise throw.
  Answer(deferred->answer.dump(-1, ' ', false, json::error_handler_t::replace));
  // Cleared only after the answer is out, which lets Pump take the next line.
  deferred.reset();
}
