#pragma once
// The builders every screen is made with, from code (tests, benchmarks, the scene set-up) or
// from scene data (ScreenLoader reads assets/scene/screens.json into these calls). Each makes
// one widget as the game draws it — rounded white panels with a soft shadow, raised pill
// buttons coloured by their role, the bold rounded font in white with a dark outline — so
// that every screen looks like the others without styling of its own.
//
// Positions and sizes are canvas units of the 1080 × 1920 reference screen; `anchor` is the
// point of the parent the widget is placed from ({0.5, 1}: the middle of the top edge), and
// the widget's centre sits `pos` away from it.
//
// Sections: layout · text · panels · buttons · switches · HUD pieces.
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Icon.h"

class Image;
class Text;
struct UiMaterial;

class UiBuilder {
 public:
  // What a button does decides its colour: the main action, a video or paid action, a
  // neutral one, closing.
  enum class Role { Main, Video, Neutral, Close };
  struct Palette {
    Color face;
    Color edge;  // the raised edge below the face, and the outline of its label
  };
  static Palette ColorsOf(Role role);
  static bool ParseRole(const std::string& name, Role& out);
  // The game's text colours: dark slate on panels, the dark outline around white text.
  static Color InkColor();
  static Color OutlineColor();

  // --- layout ------------------------------------------------------------------------
  static GameObject& MakeCanvas(Scene& scene, const std::string& name = "Canvas", int order = 0);
  // A widget anchored at `anchor` of its parent, `size` canvas units, pivot at its centre.
  static GameObject& MakeRect(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                              Vector2 size);
  // Fills the parent.
  static GameObject& MakeFullScreen(Scene& scene, GameObject& parent, const std::string& name);

  // --- text --------------------------------------------------------------------------
  // Body text in the plain bold font.
  static Text& MakeText(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                        Vector2 size, const std::string& text, float fontSize, Color color);
  // Headings and numbers: the display font, white with a dark outline.
  static Text& MakeHeading(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                           Vector2 size, const std::string& text, float fontSize);

  // --- panels ------------------------------------------------------------------------
  // A filled rounded rectangle.
  static Image& MakeImage(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                          Vector2 size, Color color, float cornerRadius = 0);
  // A white window panel with a soft shadow.
  static Image& MakePanel(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                          Vector2 size);
  // The coloured header ribbon of a panel, its title on it; it stands over the panel's top edge.
  static GameObject& MakeRibbon(Scene& scene, GameObject& panel, const std::string& title, Role role);
  // The 55 % black over everything behind a window; it takes the presses meant for what it covers.
  static Image& MakeDim(Scene& scene, GameObject& parent, const std::string& name);
  // The look of a locked entry's picture in the store and level grids: grey, a touch lighter.
  static std::shared_ptr<UiMaterial> MakeGreyScaleMaterial();
  static Icon& MakeIcon(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                        Vector2 size, Icon::Shape shape, Color color);

  // --- buttons -----------------------------------------------------------------------
  // A raised pill with its label (and an icon before it, unless `withIcon` is false).
  static GameObject& MakePillButton(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor,
                                    Vector2 pos, Vector2 size, Role role, const std::string& label,
                                    Icon::Shape icon = Icon::Shape::Play, bool withIcon = false);
  // A small raised round button with an icon.
  static GameObject& MakeRoundButton(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor,
                                     Vector2 pos, float diameter, Role role, Icon::Shape icon);

  // --- switches ----------------------------------------------------------------------
  // An on/off switch: a grey track, a green one shown while on, and a knob that slides
  // across (a scene tween animation played by the toggle's animation component). An
  // `inverted` switch is for a toggle whose "on" means the thing is off (muted music): it
  // shows green, its knob on the right, while the toggle is off.
  static GameObject& MakeSwitch(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                                bool inverted = false);

  // --- HUD pieces --------------------------------------------------------------------
  // A bar frame with its fill ("Fill", horizontal) and a round badge at each end for the
  // level numbers ("From/Label", "To/Label").
  static GameObject& MakeProgressBar(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor,
                                     Vector2 pos, Vector2 size);
  // A dark pill with the coin and the balance ("Count").
  static GameObject& MakeCoinCounter(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor,
                                     Vector2 pos);
};
