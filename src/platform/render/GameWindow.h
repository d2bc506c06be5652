#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, the ImGui context and
// its back-ends, and the renderer. It turns mouse and key events into Input events (the
// mouse stands in for the finger), keeps Screen in step with the window, draws the scene
// and the UI in the engine's render phase and shows the frame on Present.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Input.h"
#include "platform/render/PixelBuffer.h"

class EngineLoop;

class GameWindow {
 public:
  struct Options {
    int width = 0;  // 0: a portrait 9:16 window that fits the display
    int height = 0;
    bool vsync = true;
    bool hidden = false;
    std::string title = "Brimfold 3D";
  };

  // Null (and the reason in `error`) when no window or GL 3.3 context can be made.
  static std::unique_ptr<GameWindow> Open(const Options& options, std::string* error = nullptr);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Draws into the engine's render phase from now on.
  void Attach(EngineLoop& engine);
  void Detach();
  // Handles pending window events; false once the window was asked to close.
  bool PollEvents();
  // Shows the frame drawn in the last render phase, then hands it to a pending capture.
  void Present();
  // The next presented frame (scene and UI, RGB) goes to `done`.
  void CaptureNextFrame(std::function<void(const PixelBuffer&)> done);
  // Off: frames run without drawing (the screen size still follows the window), except one
  // whose picture is to be captured. For tests that look at a few frames of a long run.
  void SetDrawing(bool on);

  // A mouse event in window pixels (origin top-left) through the window's own event queue,
  // as if the user made it.
  void InjectMouse(Input::Phase phase, int x, int y);
  // A touch of finger `finger` in window points (origin top-left), as the touch screen sends it.
  void InjectFinger(Input::Phase phase, int64_t finger, int x, int y);
  void InjectKey(KeyCode key);
  void Resize(int w, int h);

  int windowWidth() const;
  int windowHeight() const;
  int64_t framesPresented() const { return presented; }

 private:
  struct Impl;
  explicit GameWindow(std::unique_ptr<Impl> impl);
  void RenderPhase();
  void UpdateScreen();
  bool attached() const;
  void QueueFinger(uint32_t type, int64_t id, float nx, float ny);

  std::unique_ptr<Impl> impl;
  int64_t presented = 0;
};
