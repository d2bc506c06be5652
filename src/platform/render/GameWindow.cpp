#include "platform/render/GameWindow.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <vector>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/EngineLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/UiSystem.h"

struct GameWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ImGuiContext* imgui = nullptr;
  std::unique_ptr<GlRenderer> renderer;
  std::shared_ptr<UiFonts> fonts;
  EngineLoop* engine = nullptr;  // the engine attached to, while it runs
  uint64_t engineSerial = 0;
  EngineLoop::HookId hook = 0;
  float dpi = 0;  // of the display, 0 when unknown
  bool drewFrame = false;
  bool closed = false;
  std::vector<std::function<void(const PixelBuffer&)>> captures;
  int renderW = 0, renderH = 0;
  // The finger that stands for the pointer: the first one down, until it is lifted.
  SDL_FingerID finger = 0;
  bool fingerDown = false;
  GLuint fontTexture = 0;
  bool drawing = true;

  // Builds the glyph atlas and uploads it as one coverage channel (a quarter of the RGBA copy
  // the UI back-end would make), then frees the atlas' pixels: the GPU keeps the only copy.
  void LoadFonts() {
    fonts = UiSystem::LoadFonts();
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    if (!fontTexture) glGenTextures(1, &fontTexture);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
#if BRIMFOLD_GLES
    // WebGL has no texture swizzles: white letters with their coverage as alpha, in RGBA.
    atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
#else
    atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
    // White letters whose coverage is their alpha (one call per channel, as GLES 3 has it).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
#endif
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture)));
    atlas.ClearTexData();
  }

  ~Impl() {
    renderer.reset();
    if (fontTexture) glDeleteTextures(1, &fontTexture);
    if (imgui) {
      ImGui_ImplOpenGL3_Shutdown();
      ImGui_ImplSDL2_Shutdown();
      ImGui::DestroyContext(imgui);
    }
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

namespace {
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

#ifdef __EMSCRIPTEN__
// The page's canvas fills the browser window, in CSS pixels.
std::pair<int, int> PageSize() {
  return {EM_ASM_INT({ return window.innerWidth; }), EM_ASM_INT({ return window.innerHeight; })};
}
#endif
}  // namespace

GameWindow::GameWindow(std::unique_ptr<Impl> i) : impl(std::move(i)) {}

std::unique_ptr<GameWindow> GameWindow::Open(const Options& options, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Fail(error, std::string("cannot start the video system: ") + SDL_GetError());
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  int w = options.width, h = options.height;
#ifdef __EMSCRIPTEN__
  if (w <= 0 || h <= 0) std::tie(w, h) = PageSize();
#endif
  if (w <= 0 || h <= 0) {
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    h = std::clamp(static_cast<int>(usable.h * 0.9), 320, 960);
    w = h * 9 / 16;
  }
#if BRIMFOLD_GLES
  // WebGL 2; the scene draws into its own targets, so the page's canvas needs no depth or MSAA.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  constexpr const char* kContextName = "OpenGL ES 3.0";
  constexpr const char* kUiShaderVersion = "#version 300 es";
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  constexpr const char* kContextName = "OpenGL 3.3";
  constexpr const char* kUiShaderVersion = "#version 330 core";
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!impl->window) {
    Fail(error, std::string("cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    Fail(error, std::string("cannot create an ") + kContextName + " context: " + SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
#if !BRIMFOLD_GLES
  if (epoxy_gl_version() < 33) {
    Fail(error, "OpenGL 3.3 is not available");
    return nullptr;
  }
#endif
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  try {
    impl->renderer = std::make_unique<GlRenderer>();
  } catch (const std::exception& e) {
    Fail(error, e.what());
    return nullptr;
  }

  IMGUI_CHECKVERSION();
  impl->imgui = ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no layout file next to the program
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(impl->window, impl->context);
  ImGui_ImplOpenGL3_Init(kUiShaderVersion);
  // The back-end's own objects first: they would upload an RGBA copy of the atlas, which goes.
  ImGui_ImplOpenGL3_CreateDeviceObjects();
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  impl->LoadFonts();
  float ddpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) impl->dpi = ddpi;

  std::unique_ptr<GameWindow> win(new GameWindow(std::move(impl)));
  Log::Info("Window " + std::to_string(win->windowWidth()) + "x" + std::to_string(win->windowHeight()) + ", " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return win;
}

// The render hook captures `this`, so it must leave a running engine before the window's state is
// freed.
GameWindow::~GameWindow() { Detach(); }

void GameWindow::Attach(EngineLoop& engine) {
  Detach();
  impl->engine = &engine;
  impl->engineSerial = engine.serial();
  impl->hook = engine.AddHook(FramePhase::Render, [this] { RenderPhase(); });
  if (impl->dpi > 0) Screen::dpi = impl->dpi;
  Graphics::SetBackend(impl->renderer.get());
  GlRenderer* renderer = impl->renderer.get();
  renderer->UseProgramCache((std::filesystem::path(Paths::persistentDataPath()) / "shaders").string());
  UiSystem::SetSpriteSource([renderer](const std::string& name, void*& texture, Vector2& uvMin, Vector2& uvMax) {
    unsigned id = 0;
    if (const auto picture = Texture::Find(name))
      id = renderer->TextureId(*picture);
    else if (const auto target = RenderTexture::Find(name))
      id = renderer->TargetTextureId(*target);
    if (id == 0) return false;
    texture = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
    // Texture rows start at the bottom; the UI's texture coordinates at the top.
    uvMin = {0, 1};
    uvMax = {1, 0};
    return true;
  });
  UiSystem::SetGreyscalePictures(&GlUiGreyscale::Begin, &renderer->uiGreyscale());
  UpdateScreen();
}

void GameWindow::Detach() {
  // An engine that has gone took its hooks and its back-end slot with it.
  if (attached()) {
    impl->engine->RemoveHook(impl->hook);
    UiSystem::SetSpriteSource(nullptr);
    UiSystem::SetGreyscalePictures(nullptr, nullptr);
    Graphics::SetBackend(nullptr);
  }
  impl->engine = nullptr;
}

// Counts drawable pixels, not window points; can be 0, so callers that divide by it clamp it to 1
// first.
int GameWindow::windowWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl->window, &w, &h);
  return w;
}

int GameWindow::windowHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl->window, &w, &h);
  return h;
}

bool GameWindow::attached() const { return impl->engine && EngineLoop::IsRunning(impl->engineSerial); }

void GameWindow::UpdateScreen() {
  // Starts again from the window's size on each call, so a requested resolution that is withdrawn
  // stops counting at once. The minimum of 1 keeps later divisions and render sizes valid.
  impl->renderW = std::max(windowWidth(), 1);
  impl->renderH = std::max(windowHeight(), 1);
  if (!attached()) return;  // the screen is the attached engine's
  ScreenState::Get().nativeWidth = impl->renderW;
  ScreenState::Get().nativeHeight = impl->renderH;
  // A requested resolution counts only when both sides are set; the native size above still
  // reports the real window.
  if (Screen::requestedWidth > 0 && Screen::requestedHeight > 0) {
    impl->renderW = Screen::requestedWidth;
    impl->renderH = Screen::requestedHeight;
  }
  Screen::width = impl->renderW;
  Screen::height = impl->renderH;
}

bool GameWindow::PollEvents() {
#ifdef __EMSCRIPTEN__
  // The window follows the page when the browser window is resized or the phone turned.
  const auto [pageW, pageH] = PageSize();
  int w = 0, h = 0;
  SDL_GetWindowSize(impl->window, &w, &h);
  if (pageW > 0 && pageH > 0 && (pageW != w || pageH != h)) SDL_SetWindowSize(impl->window, pageW, pageH);
#endif
  UpdateScreen();
  SDL_Event e;
  const float sx = static_cast<float>(impl->renderW) / static_cast<float>(std::max(windowWidth(), 1));
  const float sy = static_cast<float>(impl->renderH) / static_cast<float>(std::max(windowHeight(), 1));
  const bool live = attached();  // input and pauses go to the attached engine only
  while (SDL_PollEvent(&e)) {
    if (impl->imgui) ImGui_ImplSDL2_ProcessEvent(&e);
    const auto toGame = [&](int x, int y) {
      return std::pair<float, float>{x * sx, static_cast<float>(impl->renderH) - y * sy};
    };
    switch (e.type) {
      case SDL_QUIT:
        impl->closed = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) impl->closed = true;
        if (live && e.window.event == SDL_WINDOWEVENT_MINIMIZED) impl->engine->Pause(true);
        if (live && e.window.event == SDL_WINDOWEVENT_RESTORED) impl->engine->Pause(false);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Every press goes to the game: the UI toolkit does its own hit testing. Presses SDL
        // makes up from touches are left out: the finger events below carry them.
        if (live && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          const auto [x, y] = toGame(e.button.x, e.button.y);
          Input::QueuePointer(e.type == SDL_MOUSEBUTTONDOWN ? Input::Phase::Down : Input::Phase::Up, x, y);
        }
        break;
      case SDL_MOUSEMOTION: {
        // While a finger is the pointer, the mouse (or the pointer of the desktop passing over
        // the window) does not move it.
        if (!live || e.motion.which == SDL_TOUCH_MOUSEID || impl->fingerDown) break;
        const auto [x, y] = toGame(e.motion.x, e.motion.y);
        Input::QueuePointer(Input::Phase::Move, x, y);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        if (live) QueueFinger(e.type, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat || !live) break;
        const Input::Phase phase = e.type == SDL_KEYDOWN ? Input::Phase::Down : Input::Phase::Up;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::QueueKey(KeyCode::Escape, phase);
        if (e.key.keysym.sym == SDLK_F1) Input::QueueKey(KeyCode::F1, phase);
        if (e.key.keysym.sym == SDLK_BACKSPACE && e.type == SDL_KEYDOWN) Input::QueueText("\b");
        break;
      }
      case SDL_TEXTINPUT:
        if (live) Input::QueueText(e.text.text);
        break;
      default:
        break;
    }
  }
  return !impl->closed;
}

void GameWindow::QueueFinger(uint32_t type, int64_t id, float nx, float ny) {
  // Only the first finger down is the pointer; the others are not reported, as on a phone
  // with multi-touch switched off. Coordinates are fractions of the window, top-left origin.
  const float x = nx * static_cast<float>(impl->renderW);
  // SDL measures ny from the top: at a render height of 960, ny = 0.25 gives y = 720.
  const float y = (1.0f - ny) * static_cast<float>(impl->renderH);
  if (type == SDL_FINGERDOWN) {
    if (impl->fingerDown) return;
    impl->fingerDown = true;
    impl->finger = id;
    Input::QueuePointer(Input::Phase::Down, x, y);
    return;
  }
  // Drops moves and lifts of fingers that are not the pointer. A second finger still down after
  // the first is lifted stays ignored until it touches anew.
  if (!impl->fingerDown || id != impl->finger) return;
  if (type == SDL_FINGERUP) impl->fingerDown = false;
  Input::QueuePointer(type == SDL_FINGERUP ? Input::Phase::Up : Input::Phase::Move, x, y);
}

void GameWindow::SetDrawing(bool on) { impl->drawing = on; }

void GameWindow::RenderPhase() {
  UpdateScreen();
  if (!impl->drawing && impl->captures.empty()) return;
  impl->renderer->BeginFrame();
  if (UiSystem::fontsStale()) impl->LoadFonts();
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  const int ww = std::max(windowWidth(), 1), wh = std::max(windowHeight(), 1);
  if ((ww != impl->renderW || wh != impl->renderH) && (SDL_GetWindowFlags(impl->window) & SDL_WINDOW_MOUSE_FOCUS)) {
    // The back-end reports the mouse in window pixels; the UI lives in render pixels.
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    io.MousePos = ImVec2(static_cast<float>(mx) * impl->renderW / ww, static_cast<float>(my) * impl->renderH / wh);
  }
  io.DisplaySize = ImVec2(static_cast<float>(impl->renderW), static_cast<float>(impl->renderH));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  ImGui::NewFrame();
  UiSystem::Draw();
  ImGui::Render();
  // The UI is laid out first so that a scene it hides entirely (behind a loading screen) is
  // not drawn at all; the UI is drawn over the scene all the same.
  impl->renderer->RenderScene(impl->renderW, impl->renderH, UiSystem::screenCovered());
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  impl->renderer->CheckErrors("UI");
  impl->drewFrame = true;
}

void GameWindow::Present() {
  // Without a new frame since the last call there is nothing to show: no swap, no count, and
  // captures keep waiting.
  if (!impl->drewFrame) return;
  impl->drewFrame = false;
  if (!impl->captures.empty()) {
    const PixelBuffer frame = impl->renderer->ReadScreen(false);
    // The list is moved out before the calls, so a callback may ask for another capture; that one
    // waits for the next frame. All callbacks share `frame`, which lives only until they return,
    // so they must copy what they keep.
    auto pending = std::move(impl->captures);
    impl->captures.clear();
    for (auto& done : pending) done(frame);
  }
  impl->renderer->BlitToWindow(windowWidth(), windowHeight());
  SDL_GL_SwapWindow(impl->window);
  ++presented;
}

void GameWindow::CaptureNextFrame(std::function<void(const PixelBuffer&)> done) {
  impl->captures.push_back(std::move(done));
}

void GameWindow::InjectMouse(Input::Phase phase, int x, int y) {
  // Zeroed, so `which` is not SDL_TOUCH_MOUSEID and PollEvents takes the event for a real mouse.
  SDL_Event e{};
  const Uint32 id = SDL_GetWindowID(impl->window);
  if (phase == Input::Phase::Move) {
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.type = phase == Input::Phase::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = phase == Input::Phase::Down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

void GameWindow::InjectFinger(Input::Phase phase, int64_t finger, int x, int y) {
  SDL_Event e{};
  e.type = phase == Input::Phase::Down ? SDL_FINGERDOWN : (phase == Input::Phase::Up ? SDL_FINGERUP : SDL_FINGERMOTION);
  e.tfinger.windowID = SDL_GetWindowID(impl->window);
  e.tfinger.fingerId = finger;
  int w = 1, h = 1;
  SDL_GetWindowSize(impl->window, &w, &h);
  // SDL reports touches as fractions of the window, so x = 135 in a window 540 wide is sent as
  // 0.25; QueueFinger scales it back up to render pixels.
  e.tfinger.x = static_cast<float>(x) / static_cast<float>(std::max(w, 1));
  e.tfinger.y = static_cast<float>(y) / static_cast<float>(std::max(h, 1));
  SDL_PushEvent(&e);
}

void GameWindow::InjectKey(KeyCode key) {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(impl->window);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key == KeyCode::F1 ? SDLK_F1 : SDLK_ESCAPE;
    SDL_PushEvent(&e);
  }
}

void GameWindow::Resize(int w, int h) {
  SDL_SetWindowSize(impl->window, w, h);
  UpdateScreen();
}
