/*
 * Renders one icon for each model and each theme, copies the pictures into outputFolder and pastes
 * them onto one contact sheet. Start launches the RenderAll coroutine, which waits for the scene
 * to settle, awaits the model pass and then the theme pass, and only afterwards touches files.
 * Both passes work alike: a Render_Character with its own camera is asked for an icon, and the
 * coroutine sleeps until isRead drops before it moves to the next subject. The contact sheet reads
 * the copies in outputFolder, so MoveIcons has to run before it.
 */
#include "presentation/IconStudio.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/PixelBuffer.h"
#include "presentation/CaptureFile.h"
#include "presentation/Render_Character.h"
#include "presentation/ThemeManager.h"
#include "store/Vehicle_Manager.h"

namespace fs = std::filesystem;

namespace {
constexpr float kSettleSeconds = 1.0f;  // the board is built and the camera has framed it
}

void IconStudio::Start() { StartSequence(*this, RenderAll()); }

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

Sequence IconStudio::RenderAll() {
  co_await Wait(kSettleSeconds);
  Vehicle_Manager* manager = Vehicle_Manager::instance;
  // RenderCharacters takes the models' common parent by reference, so the whole chain down to that
  // parent is checked first. finished is set on this path too, so it turns true whether or not
  // icons were made.
  if (!manager || manager->vehicles.empty() || !manager->vehicles[0] || !manager->vehicles[0]->transform().parent()) {
    Log::Error("IconStudio: the scooper carries no models");
    finished = true;
    co_return;
  }
  const int characters = static_cast<int>(manager->vehicles.size());
  co_await RenderCharacters(*manager->vehicles[0]->transform().parent());
  co_await RenderThemes();
  const int themes = ThemeManager::instance ? static_cast<int>(ThemeManager::instance->themes.size()) : 0;
  MoveIcons("character", characters);
  MoveIcons("theme", themes);
  WriteContactSheet(characters, themes);
  finished = true;
}

Sequence IconStudio::RenderCharacters(Transform& models) {
  Render_Character& capture = AddCapture("CharacterIconCamera", "character");
  Camera& cam = *capture.cam;
  cam.clearFlags = Camera::ClearFlags::SolidColor;
  // Alpha 0 leaves the area around the model transparent, which the blend in WriteContactSheet
  // relies on.
  cam.backgroundColor = Color{0, 0, 0, 0};
  // One bit selects one layer: a modelLayer of 3 gives the mask 8, and objects on other layers
  // stay out of the icon.
  cam.cullingMask = 1 << modelLayer;
  cam.fieldOfView = 25;
  // A three-quarter view from behind, left and above, as the player sees the scooper; the
  // models face +z of their holder.
  cam.transform().SetPosition(models.TransformPoint({-6.2f, 7.0f, -9.6f}));
  cam.transform().LookAt(models.TransformPoint({0, 1.1f, -0.6f}));
  capture.parent = &models;
  // Read before the loop, which switches models on and off, so that Select_Click can put the
  // chosen model back at the end.
  const int shown = Vehicle_Manager::currentVehicleIndex;
  const size_t count = models.children().size();
  // The same k counts the children of models and indexes capture.characters, so the two must hold
  // the same models in the same order.
  for (size_t k = 0; k < count; ++k) {
    capture.TakeIcon_Render();
    capture.DisableAllCharacters();
    capture.characters[k]->SetActive(true);
    // Without this wait the next pass would switch models while the current icon is still pending.
    co_await Until([&capture] { return !capture.isRead; });
  }
  if (Vehicle_Manager* manager = Vehicle_Manager::instance) manager->Select_Click(shown);
}

Sequence IconStudio::RenderThemes() {
  ThemeManager* themes = ThemeManager::instance;
  Camera* main = Camera::main();
  // The icon camera copies its pose from the main camera, so without one there is no viewpoint to
  // render from.
  if (!themes || !main) co_return;
  Render_Character& capture = AddCapture("ThemeIconCamera", "theme");
  Camera& cam = *capture.cam;
  cam.fieldOfView = 40;
  cam.transform().SetPositionAndRotation(main->transform().position(), main->transform().rotation());
  for (size_t i = 0; i < themes->themes.size(); ++i) {
    // The theme at play position p is themes[indexList[p]]: show theme i itself.
    const auto at = std::find(themes->indexList.begin(), themes->indexList.end(), static_cast<int>(i));
    // ChangeTheme takes a play position, not a theme index. With indexList {0, 3, 1, 2}, theme 3
    // is found at offset 1, and position 1 leads back to theme 3.
    themes->ChangeTheme(false, false, static_cast<int>(at - themes->indexList.begin()));
    capture.TakeIcon_Render();
    co_await Until([&capture] { return !capture.isRead; });
  }
  themes->ChangeTheme(false, false, 0);
}

void IconStudio::MoveIcons(const std::string& prefix, int count) {
  std::error_code ec;
  // An error here is not reported by itself: ec is reused by copy_file, so a folder that could not
  // be made shows up as a warning for each icon.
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
  // Each group is rounded up to whole rows: 10 characters and 5 themes take (10 + 7) / 8 = 2 and
  // (5 + 7) / 8 = 1, so 3 rows.
  const int rows = (characters + kColumns - 1) / kColumns + (themes + kColumns - 1) / kColumns;
  const int cell = iconSize + kGap;
  PixelBuffer sheet{kColumns * cell + kGap, rows * cell + kGap, 4, {}};
  sheet.bytes.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
  for (size_t p = 0; p < sheet.bytes.size(); p += 4) {
    // The store panel's light backdrop, so the transparent icons read as they will there.
    sheet.bytes[p] = 0xEE, sheet.bytes[p + 1] = 0xF3, sheet.bytes[p + 2] = 0xF8, sheet.bytes[p + 3] = 0xFF;
  }
  // First grid row of the group being placed. It advances by whole rows, so after 10 characters
  // the themes start on row 2 rather than in the gap behind the last character.
  int row = 0;
  auto place = [&](const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) {
      const std::optional<ImageFile> icon = ImageFile::Load(
          (fs::path(outputFolder) / (prefix + "_" + std::to_string(i) + ".png")).string(), nullptr, 1024);
      // An icon that cannot be loaded leaves its cell as plain backdrop, and the later ones keep
      // their places.
      if (!icon) continue;
      const int x0 = kGap + (i % kColumns) * cell, y0 = kGap + (row + i / kColumns) * cell;
      for (int y = 0; y < std::min(icon->height(), iconSize); ++y)
        for (int x = 0; x < std::min(icon->width(), iconSize); ++x) {
          // The icon's rows are read in the opposite vertical order to the sheet's: for a height
          // of 256, sheet row 0 takes icon row 255.
          const Color32 c = icon->GetPixel32(x, icon->height() - 1 - y);
          uint8_t* d = &sheet.bytes[(static_cast<size_t>(y0 + y) * sheet.width + x0 + x) * 4];
          const float a = c.a / 255.0f;
          // Blends the icon over the backdrop by its alpha. A red of 100 at alpha 128 over 238
          // gives 50.2 + 118.5, stored as 168. The sheet's own alpha stays at 255.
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
