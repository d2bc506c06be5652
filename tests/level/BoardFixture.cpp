/*
 * Redirects the engine's assets path to a temporary folder and builds the game scene from pictures
 * that tests draw as text. SetUp must run first, then the Picture calls, then BuildScene, because
 * the catalogue is made from the picture files present at that moment.
 */
#include "BoardFixture.h"

#include "app/CatalogueBuilder.h"
#include "platform/core/Paths.h"
#include "scene/GameScene.h"

namespace fs = std::filesystem;

void BoardFixture::SetUp() {
  HeadlessFixture::SetUp();
  savedAssets = Paths::assetsPath();
  // The scene's data tables as shipped; only the pictures and their catalogue are the test's.
  fs::copy(fs::path(BRIMFOLD_SOURCE_DIR) / "assets/scene", assets.path() / "scene", fs::copy_options::recursive);
  for (const char* world : {"NORMAL", "CHRISTMAS"}) fs::create_directories(assets.path() / "Resources" / world);
  Paths::SetAssetsPath(assets.str());
}

void BoardFixture::TearDown() {
  // The engine is torn down while the assets path still points at the test's folder; the saved
  // path comes back only afterwards.
  HeadlessFixture::TearDown();
  Paths::SetAssetsPath(savedAssets);
}

// The first row sets the width, so there must be at least one row and none may be shorter. Image
// row 0 is the bottom line, hence the flip: for {"h..", "R.G"}, y=0 reads "R.G".
void BoardFixture::Picture(const std::string& world, const std::string& name, const std::vector<std::string>& rows) {
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(rows.front().size());
  ImageFile image(w, h, {});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color32 c{};
      switch (rows[static_cast<size_t>(h - 1 - y)][static_cast<size_t>(x)]) {
        case 'R':
          c = {200, 40, 40, 255};
          break;
        case 'G':
          c = {40, 200, 40, 255};
          break;
        case 'B':
          c = {40, 40, 200, 255};
          break;
        case 'W':
          c = {250, 250, 250, 255};
          break;
        case 'h':
          c = {200, 40, 40, 128};
          break;
        default:
          break;
      }
      image.SetPixel(x, y, c);
    }
  ASSERT_TRUE(image.WritePng((assets.path() / "Resources" / world / (name + ".png")).string()));
}

void BoardFixture::BuildScene() {
  // A world without pictures gets a small default one, so neither folder is empty when the
  // catalogue is built.
  for (const char* world : {"NORMAL", "CHRISTMAS"})
    if (fs::is_empty(assets.path() / "Resources" / world)) Picture(world, "1", {"R.", ".G"});
  testing::internal::CaptureStdout();
  const int rc = CatalogueBuilder::Run(assets.str());
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(rc, 0);
  GameScene::Build(scene());
  ASSERT_NE(Level_Creator::instance, nullptr);
}

// Destroyed objects can still be listed as children. They are left out unless the caller wants to
// see whether they are really gone.
int BoardFixture::ChildCount(GameObject* parent, bool countPendingDestroy) const {
  int n = 0;
  for (Transform* t : parent->transform().children())
    if (countPendingDestroy || !t->gameObject().isDestroyed()) ++n;
  return n;
}
