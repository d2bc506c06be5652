#pragma once
// The UI layer of the engine.
//   LoadFonts        after the ImGui context exists and before its first frame, and again
//                    between frames whenever fontsStale(); the context names the fonts while
//                    the returned set is kept
//   Draw             every frame between ImGui::NewFrame and ImGui::Render: every shown
//                    canvas, the popups, and the F1 inspector, all over the 3D scene (which
//                    may be drawn after Draw, see screenCovered)
// Layout, hit testing and clicks never depend on Draw, so headless runs behave the same.
#include <functional>
#include <memory>
#include <string>

#include "platform/math/Vector3.h"

struct UiFonts;
struct ImDrawList;
struct ImDrawCmd;

class UiSystem {
 public:
  [[nodiscard]] static std::shared_ptr<UiFonts> LoadFonts();
  static void Draw();
  // Whether the last Draw filled the whole screen with an opaque plain panel (a loading
  // screen): nothing drawn behind the UI shows in that frame.
  static bool screenCovered();

  // Size in pixels of `text` at `sizePx` (line height), wrapped at `wrapWidth` (0: no wrap).
  // Uses the loaded fonts, or an estimate before they are loaded (headless runs).
  static Vector2 MeasureText(const std::string& text, float sizePx, float wrapWidth);
  static bool fontsLoaded();
  // Texts whose letters the fonts must carry beyond Latin and Cyrillic; before LoadFonts. Only
  // the characters named go into the glyph atlas. A shown text with other characters adds
  // them itself: it shows from the frame after the atlas has been built again.
  static void RequireGlyphs(const std::string& utf8);
  // A shown text needs characters the atlas lacks: LoadFonts again before the next frame.
  static bool fontsStale();
  // Whether the loaded body (or display) font has a glyph for every character of `utf8`.
  static bool CanDraw(const std::string& utf8, bool display = false);

  // Lets the renderer supply pictures for Image::sprite: fills the texture id and the
  // texture coordinates of the named picture, false when it has none (a plain panel is drawn).
  // The source belongs to the running engine.
  using SpriteSource = std::function<bool(const std::string& name, void*& texture, Vector2& uvMin, Vector2& uvMax)>;
  static void SetSpriteSource(SpriteSource source);
  // Lets the renderer draw a picture as its brightness (an image whose material is greyscale):
  // `begin` goes into the draw list before such a picture, called back when the list is drawn
  // with a GreyscalePicture as the command's callback data, and the back-end's own state is set
  // up again after the picture. Without it the picture keeps its colours (the image's colour
  // still takes the material). Belongs to the running engine.
  using DrawCallback = void (*)(const ImDrawList* list, const ImDrawCmd* command);
  struct GreyscalePicture {
    void* data = nullptr;  // as given to SetGreyscalePictures
    // Multiplies the greyed texels besides the vertex colour: the part of a brightened
    // material's colour above 1, which a vertex colour cannot carry.
    float scale = 1;
  };
  static void SetGreyscalePictures(DrawCallback begin, void* data);
};
