/*
 * Start launches one sequence that waits for the scene to settle, photographs the characters, then
 * the themes, and finally copies the files and pastes them into one sheet. Each photo session
 * creates a camera object, arms its capture once per picture and waits until the capture's isRead
 * flag drops. Objects and singletons are fetched again after those waits, because they may have
 * gone in the meantime. The copying has to come before the sheet, which loads its icons from the
 * output folder.
 */
#include "capture/IconStudio.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "capture/CaptureFile.h"
#include "capture/Render_Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/PixelBuffer.h"
#include "presentation/ThemeManager.h"
#include "store/Vehicle_Manager.h"

namespace fs = std::filesystem;

namespace {
constexpr float kSettleSeconds = 1.0f;  // the board is built and the camera has framed it
constexpr const char* kCharacterCamera = "CharacterIconCamera";
constexpr const char* kThemeCamera = "ThemeIconCamera";
}  // namespace

void IconStudio::Start() { StartSequence(*this, RenderAll()); }

// The new object belongs to the scene; the returned reference is meant for setup before the first
// wait, after which CaptureOn finds the capture by name.
Render_Character& IconStudio::AddCapture(const std::string& name, const std::string& prefix) {
  GameObject& object = scene().CreateObject(name);
  Camera& cam = object.AddComponent<Camera>();
  // A target of its own keeps the camera off the screen; the capture renders it on demand.
  cam.targetTexture = std::make_shared<RenderTexture>(iconSize, iconSize, 32);
  Render_Character& capture = object.AddComponent<Render_Character>();
  capture.cam = &cam;
  capture.namePrefix = prefix;
  capture.isTranparent = true;
  return capture;
}

Render_Character* IconStudio::CaptureOn(const char* name) const {
  GameObject* object = scene().Find(name);
  return object ? object->GetComponent<Render_Character>() : nullptr;
}

// A missing capture counts as done. Otherwise the Until waits below would never end; the caller's
// next CaptureOn then returns null and its loop stops.
bool IconStudio::CaptureDone(const char* name) const {
  const Render_Character* capture = CaptureOn(name);
  return !capture || !capture->isRead;
}

// Takes the parent of the first vehicle as the holder of them all; null when there is no manager,
// no vehicle or an empty first slot.
Transform* IconStudio::ModelHolder() {
  Vehicle_Manager* manager = Vehicle_Manager::instance;
  if (!manager || manager->vehicles.empty() || !manager->vehicles[0]) return nullptr;
  return manager->vehicles[0]->transform().parent();
}

Sequence IconStudio::RenderAll() {
  co_await Wait(kSettleSeconds);
  const Transform* models = ModelHolder();
  if (!models) {
    Log::Error("IconStudio: the scooper carries no models");
    // Set on this early exit too, so whoever polls the flag doesn't wait forever.
    finished = true;
    co_return;
  }
  // Counted before the sessions below, so the raw `models` pointer isn't used after their waits.
  const int characters = static_cast<int>(models->children().size());
  co_await RenderCharacters();
  co_await RenderThemes();
  const int themes = ThemeManager::instance ? static_cast<int>(ThemeManager::instance->themes.size()) : 0;
  MoveIcons("character", characters);
  MoveIcons("theme", themes);
  WriteContactSheet(characters, themes);
  finished = true;
}

Sequence IconStudio::RenderCharacters() {
  Transform* models = ModelHolder();
  if (!models) co_return;
  Render_Character& capture = AddCapture(kCharacterCamera, "character");
  Camera& cam = *capture.cam;
  cam.clearFlags = Camera::ClearFlags::SolidColor;
  // Zero alpha leaves the area around the model see-through in the picture.
  cam.backgroundColor = Color{0, 0, 0, 0};
  // The mask has one bit per layer: layer 0 gives 1, layer 3 would give 8.
  cam.cullingMask = 1 << modelLayer;
  cam.fieldOfView = 25;
  // A three-quarter view from behind, left and above, as the player sees the scooper; the
  // models face +z of their holder.
  cam.transform().SetPosition(models->TransformPoint({-6.2f, 7.0f, -9.6f}));
  cam.transform().LookAt(models->TransformPoint({0, 1.1f, -0.6f}));
  capture.parent = models;
  // Remembered because the loop switches models on and off; the Select_Click at the end puts this
  // choice back.
  const int shown = Vehicle_Manager::currentVehicleIndex;
  const size_t count = models->children().size();
  for (size_t k = 0; k < count; ++k) {
    Render_Character* next = CaptureOn(kCharacterCamera);
    if (!next) co_return;
    next->TakeIcon_Render();
    // Hiding all models first leaves just model k in the picture.
    next->DisableAllCharacters();
    if (k < next->characters.size()) next->characters[k]->SetActive(true);
    co_await Until([this] { return CaptureDone(kCharacterCamera); });
  }
  if (Vehicle_Manager* manager = Vehicle_Manager::instance) manager->Select_Click(shown);
}

Sequence IconStudio::RenderThemes() {
  const Camera* main = Camera::main();
  if (!ThemeManager::instance || !main) co_return;
  Render_Character& capture = AddCapture(kThemeCamera, "theme");
  capture.cam->fieldOfView = 40;
  capture.cam->transform().SetPositionAndRotation(main->transform().position(), main->transform().rotation());
  // The loop has no bound of its own: the theme count is checked inside, on a manager fetched anew
  // after each wait.
  for (size_t i = 0;; ++i) {
    ThemeManager* themes = ThemeManager::instance;
    Render_Character* next = CaptureOn(kThemeCamera);
    if (!themes || !next || i >= themes->themes.size()) break;
    // The theme at play position p is themes[indexList[p]]: show theme i itself.
    const auto at = std::find(themes->indexList.begin(), themes->indexList.end(), static_cast<int>(i));
    // ChangeTheme is given a play position, not a theme index: with indexList {2, 0, 1}, theme 0
    // is found at position 1, so 1 is passed.
    themes->ChangeTheme(false, false, static_cast<int>(at - themes->indexList.begin()));
    next->TakeIcon_Render();
    co_await Until([this] { return CaptureDone(kThemeCamera); });
  }
  // Leaves the board on the theme at play position 0, whichever was showing before the session.
  if (ThemeManager* themes = ThemeManager::instance) themes->ChangeTheme(false, false, 0);
}

// Copies rather than moves, so the originals stay in the persistent data folder. Errors go into
// `ec` instead of being thrown: a folder that can't be created shows up as a warning for each
// icon, and one failed copy doesn't stop the rest.
void IconStudio::MoveIcons(const std::string& prefix, int count) {
  std::error_code ec;
  fs::create_directories(outputFolder, ec);
  for (int i = 0; i < count; ++i) {
    const std::string name = prefix + "_" + std::to_string(i) + ".png";
    const fs::path from = CaptureFile::PathOf(name), to = fs::path(outputFolder) / name;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) Log::Warning("IconStudio: " + from.string() + " not copied to " + to.string() + ": " + ec.message());
  }
  Log::Info("IconStudio: " + std::to_string(count) + " " + prefix + " icons in " + outputFolder);
}

void IconStudio::WriteContactSheet(int characters, int themes) {
  constexpr int kColumns = 8, kGap = 8;
  // Each group's rows are rounded up separately, as the themes start on a fresh row: 10 characters
  // and 3 themes take 2 + 1 = 3 rows. With 256-pixel icons a cell is 264, so that sheet measures
  // 2120 by 800.
  const int rows = (characters + kColumns - 1) / kColumns + (themes + kColumns - 1) / kColumns;
  const int cell = iconSize + kGap;
  PixelBuffer sheet{kColumns * cell + kGap, rows * cell + kGap, 4, {}};
  sheet.bytes.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
  for (size_t p = 0; p < sheet.bytes.size(); p += 4) {
    // The store panel's light backdrop, so the transparent icons read as they will there.
    sheet.bytes[p] = 0xEE, sheet.bytes[p + 1] = 0xF3, sheet.bytes[p + 2] = 0xF8, sheet.bytes[p + 3] = 0xFF;
  }
  int row = 0;
  // Pastes one group from the current `row` on, then moves `row` past it. At 256 pixels, icon 9 of
  // the first group lands in column 1, row 1, at (272, 272).
  auto place = [&](const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) {
      const std::optional<ImageFile> icon = ImageFile::Load(
          (fs::path(outputFolder) / (prefix + "_" + std::to_string(i) + ".png")).string(), nullptr, 1024);
      // A missing icon leaves its cell blank, and the later ones keep their places.
      if (!icon) continue;
      const int x0 = kGap + (i % kColumns) * cell, y0 = kGap + (row + i / kColumns) * cell;
      // Larger icons are cropped to the cell, which keeps the writes inside the sheet.
      for (int y = 0; y < std::min(icon->height(), iconSize); ++y)
        for (int x = 0; x < std::min(icon->width(), iconSize); ++x) {
          // Icon rows are read from the last to the first while the sheet fills from y = 0, which
          // flips the picture vertically.
          const Color32 c = icon->GetPixel32(x, icon->height() - 1 - y);
          uint8_t* d = &sheet.bytes[(static_cast<size_t>(y0 + y) * sheet.width + x0 + x) * 4];
          const float a = c.a / 255.0f;
          // Blends by the icon's alpha: black at alpha 128 over the backdrop's 0xEE (238) gives
          // 118. The sheet's own alpha stays 0xFF.
          d[0] = static_cast<uint8_t>(c.r * a + d[0] * (1 - a));
          d[1] = static_cast<uint8_t>(c.g * a + d[1] * (1 - a));
          d[2] = static_cast<uint8_t>(c.b * a + d[2] * (1 - a));
        }
    }
    row += (count + kColumns - 1) / kColumns;
  };
  place("character", characters);
  place("theme", themes);
  CaptureFile::Write(sheet, "icon_sheet.png");
}
