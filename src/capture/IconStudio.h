#pragma once
// Renders the store's pictures with the game's own look: one icon per character (its model
// alone on a transparent background, through Render_Character's transparent capture) and one
// per theme (the board in that theme's colours), then moves them into the icon folder as
// character_<index>.png and theme_<index>.png and writes a contact sheet of them all
// (icon_sheet.png in the persistent data folder). Run by `brimfold --render-icons`.
#include <string>

#include "platform/animation/Sequence.h"
#include "platform/core/SceneSingleton.h"

class Render_Character;
class Transform;

class IconStudio : public SceneSingleton<IconStudio> {
 public:
  std::string outputFolder;  // where the icons go
  int iconSize = 256;        // pixels each way
  int modelLayer = 0;        // the object layer the character models are on
  bool finished = false;     // every picture written (or the run gave up)

  void Start() override;

 private:
  Sequence RenderAll();
  Sequence RenderCharacters();
  Sequence RenderThemes();
  // The capture on the object called `name`, looked up anew after every wait.
  Render_Character* CaptureOn(const char* name) const;
  bool CaptureDone(const char* name) const;
  // The parent of the scooper's models.
  static Transform* ModelHolder();
  Render_Character& AddCapture(const std::string& name, const std::string& prefix);
  void MoveIcons(const std::string& prefix, int count);
  void WriteContactSheet(int characters, int themes);
};
