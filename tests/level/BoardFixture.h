#pragma once
// A headless engine with the game's scene built over pictures made in the test: the assets
// folder points at a temporary copy holding the test pictures, the shipped scene tables
// and a catalogue built from the pictures.
#include <filesystem>
#include <string>
#include <vector>

#include "level/Level_Creator.h"
#include "platform/render/ImageFile.h"
#include "support/HeadlessFixture.h"

class BoardFixture : public HeadlessFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes assets/Resources/<world>/<name>.png from text rows (top line first): '.' is
  // transparent, 'R', 'G', 'B', 'W' are opaque colours, 'h' is half-transparent red.
  void Picture(const std::string& world, const std::string& name, const std::vector<std::string>& rows);
  // Builds the catalogue from the pictures written so far and then the whole scene.
  void BuildScene();
  Level_Creator& lc() { return *Level_Creator::instance; }
  int ChildCount(GameObject* parent, bool countPendingDestroy = false) const;

  TempDir assets;
  std::string savedAssets;
};
