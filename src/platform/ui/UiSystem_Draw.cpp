// Drawing of the UI through ImGui draw lists: canvases on the background list (above the
// 3D scene, below developer windows), popups on the foreground list above everything.
#include <imgui.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_set>
#include <cfloat>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/storage/SettingsDatabase.h"
#include "platform/ui/Button.h"
#include "platform/ui/DevInspector.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineBreaks.h"
#include "platform/ui/NativePopups.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiIconShapes.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiState.h"
#include "platform/ui/UiSystem.h"

namespace {
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kFontSizes[] = {20, 34, 52, 80};
// Headings, numbers and buttons: bold and rounded.
constexpr const char* kDisplayFontPath = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
constexpr float kDisplaySizes[] = {36, 64, 110};
constexpr float kLineSpacing = 1.15f;
// Every font carries Latin letters and the punctuation the texts use from the start; other
// letters (Cyrillic, Chinese, Japanese, Korean) join the atlas when a text needs them, from the
// body font where it has them and from this one otherwise.
constexpr ImWchar kBaseGlyphs[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x2027, 0x20AC, 0x20AC, 0};
constexpr const char* kCjkFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

bool InBaseGlyphs(unsigned c) {
  for (const ImWchar* r = kBaseGlyphs; r[0]; r += 2)
    if (c >= r[0] && c <= r[1]) return true;
  return false;
}

// The texts whose letters the fonts must carry, gathered before the window opens.
std::string& RequiredText() {
  static std::string text;
  return text;
}

}  // namespace

// The game's fonts in the current ImGui context, by size; the context's user data names them.
struct UiFonts {
  std::vector<std::pair<float, ImFont*>> bySize;
  std::vector<std::pair<float, ImFont*>> display;  // empty when the display font is missing: the body font stands in
  ImVector<ImWchar> extraGlyphs;                   // the atlas reads the ranges while it is built
  std::map<std::string, std::vector<char>> files;  // the font files, read once; the atlas reads them
  std::unordered_set<unsigned> required;           // the characters of the required texts
  bool stale = false;  // a shown text needs characters the atlas lacks: build it again
};

namespace {
UiFonts* Fonts() {
  if (!ImGui::GetCurrentContext()) return nullptr;
  auto* fonts = static_cast<UiFonts*>(ImGui::GetIO().UserData);
  return fonts && !fonts->bySize.empty() ? fonts : nullptr;
}

// Calls `f` with each character of `utf8`.
template <class F>
void ForEachCharacter(const std::string& utf8, F&& f) {
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    unsigned int c = n == 1 ? lead : lead & (0x7F >> n);
    for (size_t k = 1; k < n && i + k < utf8.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += n;
    f(c, utf8.substr(i - n, n));
  }
}

// Notes the characters of a shown text that the atlas has not been asked for yet (Latin letters
// are always in it); true when there were any. They join the required texts, and the window
// builds the atlas again before its next frame.
bool NoteNewCharacters(UiFonts& fonts, const std::string& utf8) {
  bool any = false;
  const bool plain = std::none_of(utf8.begin(), utf8.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
  if (plain) return false;
  ForEachCharacter(utf8, [&](unsigned c, const std::string& bytes) {
    if (InBaseGlyphs(c) || c > 0xFFFF || fonts.required.count(c)) return;
    if (fonts.bySize.front().second->FindGlyphNoFallback(static_cast<ImWchar>(c))) return;
    fonts.required.insert(c);
    RequiredText() += bytes;
    any = true;
  });
  if (any) fonts.stale = true;
  return any;
}

ImFont* FontFor(float px, bool display = false) {
  const UiFonts* fonts = Fonts();
  if (!fonts) return ImGui::GetFont();
  const auto& set = display && !fonts->display.empty() ? fonts->display : fonts->bySize;
  // A font may be stretched by up to about a tenth before the next size is taken: 36 px needs 32.4
  // and uses the 34 font, while 40 px needs 36 and moves on to 52. Anything beyond the largest
  // size stretches that one.
  for (const auto& [size, font] : set)
    if (size >= px * 0.9f) return font;
  return set.back().second;
}

ImU32 ToU32(Color c, float alpha = 1) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

// Screen pixels (origin bottom left) to ImGui display coordinates (origin top left).
struct View {
  float sx = 1, sy = 1, height = 0;
  // A screen size of zero would divide by zero, so the scale stays 1 in that case.
  static View Current() {
    const ImGuiIO& io = ImGui::GetIO();
    View v;
    v.height = static_cast<float>(Screen::height);
    v.sx = Screen::width > 0 ? io.DisplaySize.x / static_cast<float>(Screen::width) : 1;
    v.sy = Screen::height > 0 ? io.DisplaySize.y / static_cast<float>(Screen::height) : 1;
    return v;
  }
  // The vertical flip makes the rectangle's upper edge the smaller y. On a 1920 high screen at
  // scale 1, a rectangle at y = 100 with height 50 runs from 1770 to 1820.
  ImVec2 Min(const UiRect& r) const { return {r.x * sx, (height - r.yMax()) * sy}; }
  ImVec2 Max(const UiRect& r) const { return {r.xMax() * sx, (height - r.y) * sy}; }
};

// --- text layout -----------------------------------------------------------------------
struct Item {
  std::string text;
  Color color;
  float size = 0;  // display pixels
  bool bold = false;
  int sprite = -1;
  float width = 0;
  bool display = false;
};
struct Line {
  std::vector<Item> items;
  float width = 0;
  float height = 0;
};

float TextWidth(float px, const std::string& s, bool display) {
  return FontFor(px, display)->CalcTextSizeA(px, FLT_MAX, 0, s.data(), s.data() + s.size()).x;
}

// Breaks the runs into lines of measured items, with sizes already in display pixels. A wrapWidth
// of 0 turns wrapping off. The result has at least one line, even for no runs at all, so callers
// need no empty case.
std::vector<Line> LayOut(const std::vector<RichTextRun>& runs, float pxPerUnit, float wrapWidth, bool display = false) {
  std::vector<Line> lines(1);
  auto place = [&](Item item, float trailingSpace) {
    Line& line = lines.back();
    // Trailing spaces do not count towards the fit: at 80 of 100 pixels, a 25 pixel piece ending
    // in a 6 pixel space needs 99 and stays. The first item of a line is placed however wide it
    // is, since a new line would not help it.
    if (wrapWidth > 0 && !line.items.empty() && line.width + item.width - trailingSpace > wrapWidth)
      lines.emplace_back();
    Line& target = lines.back();
    target.width += item.width;
    target.height = std::max(target.height, item.size * kLineSpacing);
    target.items.push_back(std::move(item));
  };
  for (const RichTextRun& run : runs) {
    const float px = run.size * pxPerUnit;
    if (run.lineBreak) {
      // An empty line takes its height from the break that ends it, so blank lines keep their
      // space.
      if (lines.back().height == 0) lines.back().height = px * kLineSpacing;
      lines.emplace_back();
      continue;
    }
    if (run.sprite >= 0) {
      place({"", run.color, px, run.bold, run.sprite, px * 1.05f, display}, 0);
      continue;
    }
    // Pieces keep their trailing spaces, which may hang past the line's end.
    for (const std::string_view piece : LineBreaks::Pieces(run.text)) {
      std::string word(piece);
      const size_t kept = word.find_last_not_of(' ');
      // A piece made of spaces alone has no last letter, and then its whole length counts as
      // trailing.
      const size_t spaces = word.size() - (kept == std::string::npos ? 0 : kept + 1);
      const float w = TextWidth(px, word, display);
      const float spaceW = spaces ? TextWidth(px, std::string(spaces, ' '), display) : 0;
      place({std::move(word), run.color, px, run.bold, -1, w, display}, spaceW);
    }
  }
  // What is still without height here is a last line with nothing on it, as after a closing line
  // break; it borrows the size of the first run.
  for (Line& l : lines)
    if (l.height == 0) l.height = (runs.empty() ? 0 : runs.front().size * pxPerUnit) * kLineSpacing;
  return lines;
}

float WidestLine(const std::vector<Line>& lines) {
  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  return widest;
}

// Painted from back to front: shadow, rim, face, inner ring and highlight. Each measure is a
// fraction of r, so the coin keeps its proportions at any text size.
void DrawCoin(ImDrawList* dl, ImVec2 c, float r, float alpha) {
  dl->AddCircleFilled(ImVec2(c.x, c.y + r * 0.12f), r, ToU32({0, 0, 0, 0.25f}, alpha));
  dl->AddCircleFilled(c, r, ToU32(Color::FromBytes(0xE0, 0x96, 0x10), alpha));
  dl->AddCircleFilled(c, r * 0.84f, ToU32(Color::FromBytes(0xFF, 0xD2, 0x3F), alpha));
  dl->AddCircle(c, r * 0.6f, ToU32(Color::FromBytes(0xE8, 0xA3, 0x17), alpha), 0, std::max(1.0f, r * 0.12f));
  dl->AddCircleFilled(ImVec2(c.x - r * 0.32f, c.y - r * 0.32f), r * 0.16f, ToU32({1, 1, 1, 0.7f}, alpha));
}

// Chinese, Japanese and Korean letters come from a face with one regular weight: next to the
// bold Latin letters they would look thin, so texts that hold them are thickened as they are
// drawn (the letters laid down a few times, a little apart), at no cost to the atlas.
bool HasRegularWeightLetters(const std::string& utf8) {
  bool any = false;
  ForEachCharacter(utf8, [&](unsigned c, const std::string&) {
    any = any || (c >= 0x1100 && c <= 0x11FF) ||  // Hangul jamo
          (c >= 0x2E80 && c <= 0x9FFF) ||          // CJK radicals, punctuation, kana, Hangul letters, ideographs
          (c >= 0xAC00 && c <= 0xD7AF) ||          // Hangul syllables
          (c >= 0xF900 && c <= 0xFAFF) ||          // compatibility ideographs
          (c >= 0xFF00 && c <= 0xFFEF);            // full-width forms
  });
  return any;
}

// How far the thickened letters spread, in display pixels, at a text size.
float SynthesizedBoldSpread(float size) { return std::max(1.0f, size * 0.045f); }

// How letters are set off from what is behind them.
struct TextLook {
  bool shadow = false;
  float outlinePx = 0;
  Color outlineColor;
};

// The letters drawn again around themselves in the outline colour, then a drop shadow in it.
void DrawOutline(ImDrawList* dl, ImFont* font, float size, ImVec2 at, const char* s, const TextLook& look,
                 float alpha) {
  const float w = look.outlinePx;
  // A wide outline needs more copies, or gaps would show between them around the letters: 16
  // copies are 22.5 degrees apart, 8 are 45.
  const int steps = w > 3 ? 16 : 8;
  const ImU32 col = ToU32(look.outlineColor, alpha);
  dl->AddText(font, size, ImVec2(at.x, at.y + w * 1.6f), col, s);
  for (int i = 0; i < steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps) * 2 * 3.14159265f;
    dl->AddText(font, size, ImVec2(at.x + std::cos(t) * w, at.y + std::sin(t) * w), col, s);
  }
}

void DrawLines(ImDrawList* dl, const std::vector<Line>& lines, ImVec2 a, ImVec2 b, Label::Align align, float alpha,
               const TextLook& look) {
  float total = 0;
  for (const Line& l : lines) total += l.height;
  const int col = static_cast<int>(align) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(align) / 3;  // 0 top, 1 middle, 2 bottom
  float y = row == 0 ? a.y : (row == 1 ? (a.y + b.y - total) * 0.5f : b.y - total);
  for (const Line& l : lines) {
    float x = col == 0 ? a.x : (col == 1 ? (a.x + b.x - l.width) * 0.5f : b.x - l.width);
    for (const Item& it : l.items) {
      // Items of a line share its baseline area; smaller ones sit at the bottom.
      const float top = y + l.height - it.size * kLineSpacing;
      if (it.sprite >= 0) {
        DrawCoin(dl, ImVec2(x + it.width * 0.5f, top + it.size * 0.58f), it.size * 0.42f, alpha);
      } else if (!it.text.empty()) {
        // Letters new to the atlas show from the next frame on, once it carries them.
        if (UiFonts* fonts = Fonts(); fonts && NoteNewCharacters(*fonts, it.text)) {
          x += it.width;
          continue;
        }
        ImFont* font = FontFor(it.size, it.display);
        const char* s = it.text.c_str();
        const float spread = HasRegularWeightLetters(it.text) ? SynthesizedBoldSpread(it.size) : 0;
        if (look.outlinePx > 0) {
          // The outline rings the thickened letters: centred on them, wider by half the spread.
          TextLook wider = look;
          wider.outlinePx += spread * 0.5f;
          DrawOutline(dl, font, it.size, ImVec2(x + spread * 0.5f, top), s, wider, alpha * it.color.a);
        } else if (look.shadow) {
          dl->AddText(font, it.size, ImVec2(x, top + it.size * 0.06f), ToU32({0, 0, 0, 0.3f * it.color.a}, alpha), s);
        }
        const int passes = spread > 0 ? (spread > 2 ? 3 : 2) : 1;
        for (int k = 0; k < passes; ++k) {
          const float dx = passes > 1 ? spread * static_cast<float>(k) / static_cast<float>(passes - 1) : 0;
          dl->AddText(font, it.size, ImVec2(x + dx, top), ToU32(it.color, alpha), s);
        }
        if (it.bold)
          dl->AddText(font, it.size, ImVec2(x + spread + std::max(1.0f, it.size * 0.03f), top), ToU32(it.color, alpha),
                      s);
      }
      x += it.width;
    }
    y += l.height;
  }
}

// --- widgets -------------------------------------------------------------------------
// A filled convex fan from the centre; with `texture` the picture is mapped over [a, b].
void Fan(ImDrawList* dl, ImVec2 center, float radius, float a0, float a1, ImU32 col, ImTextureID texture, ImVec2 a,
         ImVec2 b, ImVec2 uv0, ImVec2 uv1) {
  // A full circle gets 72 segments and a quarter 18, with 3 as the least for thin slices. The sign
  // of the sweep does not matter for the count.
  const int segments = std::max(3, static_cast<int>(std::fabs(a1 - a0) / (2 * 3.14159265f) * 72));
  // Untextured triangles sample the font atlas, which is the texture ImGui draws with by default;
  // its white pixel leaves the vertex colour as it is.
  const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
  auto uvOf = [&](ImVec2 p) {
    if (!texture) return white;
    const float u = b.x > a.x ? (p.x - a.x) / (b.x - a.x) : 0, v = b.y > a.y ? (p.y - a.y) / (b.y - a.y) : 0;
    return ImVec2(uv0.x + u * (uv1.x - uv0.x), uv0.y + v * (uv1.y - uv0.y));
  };
  if (texture) dl->PushTextureID(texture);
  // PrimWriteVtx advances the list's current index, so the centre's index has to be read before
  // the first vertex is written.
  const auto base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
  // The reserved counts must match what is written below: one centre plus segments + 1 points on
  // the arc, and three indices for each triangle.
  dl->PrimReserve(segments * 3, segments + 2);
  dl->PrimWriteVtx(center, uvOf(center), col);
  for (int i = 0; i <= segments; ++i) {
    const float t = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
    const ImVec2 p(center.x + std::cos(t) * radius, center.y + std::sin(t) * radius);
    dl->PrimWriteVtx(p, uvOf(p), col);
  }
  for (int i = 0; i < segments; ++i) {
    dl->PrimWriteIdx(base);
    dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
    dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
  }
  if (texture) dl->PopTextureID();
}

// Layers of growing size and falling strength below a panel: a soft shadow that reads on any
// background without a blur pass.
void DrawSoftShadow(ImDrawList* dl, ImVec2 a, ImVec2 b, float radius, float spread, float alpha) {
  // The layers are drawn largest first and add up towards the middle: five layers of 5 % black
  // reach about 23 % where they all overlap. With a spread of 20 the outermost reaches 10 pixels
  // out at the sides and 26 below, while its top edge starts 8 lower, so the shadow falls
  // downwards.
  constexpr int kLayers = 5;
  for (int i = kLayers; i >= 1; --i) {
    const float d = spread * static_cast<float>(i) / kLayers;
    dl->AddRectFilled(ImVec2(a.x - d * 0.5f, a.y + d * 0.4f), ImVec2(b.x + d * 0.5f, b.y + d * 1.3f),
                      ToU32({0, 0, 0, 0.05f}, alpha), radius + d);
  }
}

// A picture turned by `degrees` (counter-clockwise on screen) around its pivot.
void DrawTurnedPicture(ImDrawList* dl, void* texture, ImVec2 a, ImVec2 b, ImVec2 uv0, ImVec2 uv1, ImU32 col,
                       const Image& img, float degrees) {
  const RectTransform* rt = img.gameObject().GetComponent<RectTransform>();
  const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
  // The pivot counts from the bottom while display rows count from the top, so its height is taken
  // off b.y.
  const ImVec2 at(a.x + (b.x - a.x) * pivot.x, b.y - (b.y - a.y) * pivot.y);
  const float r = degrees * 3.14159265f / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  // Screen rows grow downwards, so a counter-clockwise turn is (x, y) → (x cos + y sin, y cos − x sin).
  const auto turned = [&](float x, float y) {
    const float dx = x - at.x, dy = y - at.y;
    // At 90 degrees a point 10 pixels right of the pivot goes to 10 pixels above it, as y gets
    // smaller upwards.
    return ImVec2(at.x + dx * cs + dy * sn, at.y + dy * cs - dx * sn);
  };
  dl->AddImageQuad(reinterpret_cast<ImTextureID>(texture), turned(a.x, a.y), turned(b.x, a.y), turned(b.x, b.y),
                   turned(a.x, b.y), uv0, ImVec2(uv1.x, uv0.y), uv1, ImVec2(uv0.x, uv1.y), col);
}

// While it lives, the pictures drawn take the renderer's greyscale (when it has one and `on`),
// scaled by `scale`; the back-end's own state comes back after them.
class GreyscalePictures {
 public:
  GreyscalePictures(ImDrawList* dl, bool on, float scale) : dl(dl), on(on && UiState::Get().greyBegin) {
    if (!this->on) return;
    UiState& state = UiState::Get();
    state.greyPictures.push_back({state.greyData, scale});
    dl->AddCallback(state.greyBegin, &state.greyPictures.back());
  }
  ~GreyscalePictures() {
    if (on) dl->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
  }
  GreyscalePictures(const GreyscalePictures&) = delete;
  GreyscalePictures& operator=(const GreyscalePictures&) = delete;

 private:
  ImDrawList* dl;
  bool on;
};

// A square-cornered, unclipped, fully opaque rectangle over all of the display.
bool CoversDisplay(ImVec2 a, ImVec2 b, ImU32 col, float radius, const UiLayout::Entry& e) {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  return ((col >> IM_COL32_A_SHIFT) & 0xFF) == 0xFF && radius <= 0 && !e.clipped && a.x <= 0 && a.y <= 0 &&
         b.x >= display.x && b.y >= display.y;
}

void DrawImage(ImDrawList* dl, const View& view, const UiLayout::Entry& e, const Image& img, Color tint) {
  ImVec2 a = view.Min(e.screenRect), b = view.Max(e.screenRect);
  const float w = b.x - a.x, h = b.y - a.y;
  if (w <= 0 || h <= 0) return;
  const Color c = img.drawColor() * tint;
  const float alpha = e.alpha;
  if (c.a * alpha <= 0.002f) return;
  const float radius = std::min(img.cornerRadius * std::fabs(e.frame.scale.y) * view.sy, std::min(w, h) * 0.5f);
  ImU32 col = ToU32(c, alpha);
  const float unitsPx = std::fabs(e.frame.scale.y) * view.sy;
  if (img.shadow) DrawSoftShadow(dl, a, b, radius, std::max(3.0f, std::min(w, h) * 0.04f), c.a * alpha);
  if (img.edgeDepth > 0) {
    // The raised look: the darker edge shows below the face.
    const float depth = img.edgeDepth * unitsPx;
    dl->AddRectFilled(ImVec2(a.x, a.y + depth), ImVec2(b.x, b.y + depth), ToU32(img.edgeColor * tint, alpha), radius);
  }
  void* texture = nullptr;
  Vector2 uvMin{0, 0}, uvMax{1, 1};
  const UiSystem::SpriteSource& sprites = UiState::Get().sprites;
  const bool textured = !img.sprite.empty() && sprites && sprites(img.sprite, texture, uvMin, uvMax) && texture;
  // A picture that is not there shows nothing rather than a blank panel in its place.
  if (!img.sprite.empty() && !textured) return;
  // A greyscale picture's texels are greyed where it is drawn, then take the colour (the
  // material's tint and brightness); what a brightened colour has above 1 goes to the renderer.
  const bool greyed = textured && img.material && img.material->greyscale;
  const float over = greyed ? std::max({c.r, c.g, c.b, 1.0f}) : 1.0f;
  if (over > 1) col = ToU32({c.r / over, c.g / over, c.b / over, c.a}, alpha);
  const GreyscalePictures grey(dl, greyed, over);
  ImVec2 uv0(uvMin.x, uvMin.y), uv1(uvMax.x, uvMax.y);
  const float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);

  if (img.fillMethod == Image::FillMethod::Radial360 && fill < 1) {
    if (fill <= 0) return;
    const ImVec2 center((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    const bool round = radius * 2 >= std::min(w, h) - 0.5f;
    const float r = round ? std::min(w, h) * 0.5f : std::sqrt(w * w + h * h) * 0.5f;
    const float start = -3.14159265f * 0.5f;
    const float sweep = 2 * 3.14159265f * fill * (img.fillFromEnd ? -1.0f : 1.0f);
    if (!round) dl->PushClipRect(a, b, true);
    Fan(dl, center, r, start, start + sweep, col, textured ? texture : nullptr, a, b, uv0, uv1);
    if (!round) dl->PopClipRect();
    return;
  }
  if (img.fillMethod == Image::FillMethod::Horizontal && fill < 1) {
    const float cut = w * fill;
    if (img.fillFromEnd) {
      a.x = b.x - cut;
      uv0.x = uv1.x - (uv1.x - uv0.x) * fill;
    } else {
      b.x = a.x + cut;
      uv1.x = uv0.x + (uv1.x - uv0.x) * fill;
    }
  } else if (img.fillMethod == Image::FillMethod::Vertical && fill < 1) {
    const float cut = h * fill;
    if (img.fillFromEnd) {
      b.y = a.y + cut;
      uv1.y = uv0.y + (uv1.y - uv0.y) * fill;
    } else {
      a.y = b.y - cut;
      uv0.y = uv1.y - (uv1.y - uv0.y) * fill;
    }
  }
  if (b.x - a.x <= 0 || b.y - a.y <= 0) return;
  if (textured) {
    const float turn = img.transform().localEulerAngles().z;
    if (std::fabs(std::remainder(turn, 360.0f)) > 0.01f)
      DrawTurnedPicture(dl, texture, a, b, uv0, uv1, col, img, turn);
    else
      dl->AddImageRounded(reinterpret_cast<ImTextureID>(texture), a, b, uv0, uv1, col, radius);
  } else {
    dl->AddRectFilled(a, b, col, radius);
    if (CoversDisplay(a, b, col, radius, e)) UiState::Get().screenCovered = true;
    // A faint light rim gives raised panels some depth.
    if (img.shadow) dl->AddRect(a, b, ToU32({1, 1, 1, 0.18f * c.a}, alpha), radius, 0, std::max(1.0f, h * 0.015f));
  }
}

void DrawSwitch(ImDrawList* dl, const View& view, const UiLayout::Entry& e, const Toggle& t) {
  const ImVec2 a = view.Min(e.screenRect), b = view.Max(e.screenRect);
  const float h = b.y - a.y, w = b.x - a.x;
  if (w <= 0 || h <= 0) return;
  const Color tint = t.currentTint();
  const Color track = t.isOn() ? Color::FromBytes(0x4C, 0xD9, 0x64) : Color::FromBytes(0xC4, 0xC4, 0xCC);
  dl->AddRectFilled(a, b, ToU32(track * tint, e.alpha), h * 0.5f);
  // The knob's centre sits half a height from the end of the track, so its radius of 0.42 h leaves
  // a gap of 0.08 h all round: 4 pixels on a track 50 high.
  const float r = h * 0.42f;
  const ImVec2 knob(t.isOn() ? b.x - h * 0.5f : a.x + h * 0.5f, (a.y + b.y) * 0.5f);
  dl->AddCircleFilled(ImVec2(knob.x, knob.y + r * 0.1f), r, ToU32({0, 0, 0, 0.2f}, e.alpha));
  dl->AddCircleFilled(knob, r, ToU32(Color::white() * tint, e.alpha));
}

void DrawLabel(ImDrawList* dl, const View& view, const UiLayout::Entry& e, const Label& label, Color tint) {
  const ImVec2 a = view.Min(e.screenRect), b = view.Max(e.screenRect);
  const Color c = label.color * tint;
  std::vector<RichTextRun> runs;
  // Rich text brings runs with their own colours and sizes, so the label's colour is not applied
  // to them, only the tint.
  if (const auto* rich = dynamic_cast<const RichText*>(&label)) {
    runs = rich->runs();
    for (auto& r : runs) r.color = r.color * tint;
  } else {
    // A plain label breaks its lines at '\n' ("LEVEL 3\nCompleted").
    size_t from = 0;
    // Each newline becomes a run of its own with lineBreak set. The text after the last one is
    // added below the loop, even when it is empty, so a label without newlines makes exactly one
    // run.
    for (size_t nl; (nl = label.text.find('\n', from)) != std::string::npos; from = nl + 1) {
      runs.push_back({label.text.substr(from, nl - from), c, label.fontSize, false, -1, false});
      runs.push_back({"", c, label.fontSize, false, -1, true});
    }
    runs.push_back({label.text.substr(from), c, label.fontSize, false, -1, false});
  }
  float pxPerUnit = std::fabs(e.frame.scale.y) * view.sy;
  const bool display = label.font == Label::Font::Display;
  auto lines = LayOut(runs, pxPerUnit, label.wrap ? b.x - a.x : 0, display);
  // A label that keeps to one line (a heading) and is wider than its rectangle, as a longer
  // translation can be, shrinks until it fits.
  if (const float widest = WidestLine(lines); !label.wrap && widest > b.x - a.x && b.x > a.x) {
    // A heading 500 pixels wide in a rectangle of 400 gets 0.8 of its scale.
    pxPerUnit *= (b.x - a.x) / widest;
    // Item sizes and widths are fixed when the lines are laid out, so the smaller scale needs a
    // new layout. It may pick another font size too, since FontFor goes by pixels.
    lines = LayOut(runs, pxPerUnit, 0, display);
  }
  // The outline uses the scale after shrinking and so stays in proportion to the letters.
  const TextLook look{label.shadow, label.outlineWidth * pxPerUnit, label.outlineColor * tint};
  DrawLines(dl, lines, a, b, label.alignment, e.alpha, look);
}

void DrawIcon(ImDrawList* dl, const View& view, const UiLayout::Entry& e, const Icon& icon, Color tint) {
  const ImVec2 a = view.Min(e.screenRect), b = view.Max(e.screenRect);
  const Color c = icon.color * tint;
  if (c.a * e.alpha <= 0.002f) return;
  if (icon.shadow) {
    const float d = std::max(1.0f, (b.y - a.y) * 0.05f);
    DrawIconShape(dl, ImVec2(a.x, a.y + d), ImVec2(b.x, b.y + d), icon.shape, ToU32({0, 0, 0, 0.22f * c.a}, e.alpha));
  }
  if (icon.outlineWidth > 0) {
    const float w = icon.outlineWidth * std::fabs(e.frame.scale.y) * view.sy;
    // The icon's own alpha is multiplied in, so the outline fades together with the icon.
    const ImU32 edge = ToU32(icon.outlineColor * tint, e.alpha * c.a);
    // Twelve copies, 30 degrees apart and moved out by the outline's width, form the edge; the
    // icon itself is drawn over them last.
    for (int i = 0; i < 12; ++i) {
      const float t = static_cast<float>(i) / 12 * 2 * 3.14159265f;
      const ImVec2 d(std::cos(t) * w, std::sin(t) * w);
      DrawIconShape(dl, ImVec2(a.x + d.x, a.y + d.y), ImVec2(b.x + d.x, b.y + d.y), icon.shape, edge);
    }
  }
  DrawIconShape(dl, a, b, icon.shape, ToU32(c, e.alpha));
}

// The entry as drawn: a held button's sink applied to its rectangle and units.
UiLayout::Entry AsDrawn(const UiLayout::Entry& e) {
  if (e.visualScale == 1) return e;
  UiLayout::Entry d = e;
  const float s = e.visualScale;
  // With scale 0.9 and offset 10, a rectangle from 50 to 150 becomes 55 to 145, and its centre
  // stays at 100. The clip is left as it was, because the scroll view's window does not move with
  // the button.
  d.screenRect = {e.screenRect.x * s + e.visualOffset.x, e.screenRect.y * s + e.visualOffset.y, e.screenRect.width * s,
                  e.screenRect.height * s};
  d.frame.scale = {e.frame.scale.x * s, e.frame.scale.y * s};
  return d;
}

// Whether anything of the entry can be seen; the margin leaves room for shadows and for
// text running past its rectangle.
bool Visible(const UiLayout::Entry& e) {
  const UiRect screen{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  const UiRect visible = e.clipped ? Intersect(screen, e.clip) : screen;
  // Half the longer side is added all round, so an entry of 100 by 400 pixels is kept until it is
  // more than 200 pixels outside the visible area.
  const float m = std::max(e.screenRect.width, e.screenRect.height) * 0.5f;
  const UiRect grown{e.screenRect.x - m, e.screenRect.y - m, e.screenRect.width + 2 * m, e.screenRect.height + 2 * m};
  const UiRect overlap = Intersect(grown, visible);
  return overlap.width > 0 && overlap.height > 0;
}

void DrawCanvases(ImDrawList* dl, const View& view) {
  // Entries arrive back to front and are painted in that order, so a later entry covers an earlier
  // one.
  for (const UiLayout::Entry& laidOut : UiLayout::Collect()) {
    const UiLayout::Entry e = AsDrawn(laidOut);
    const GameObject& obj = *e.object;
    // This skip has to come before the clip rectangle is pushed, or the push would have no
    // matching pop.
    if (e.alpha <= 0.002f || !Visible(e)) continue;
    if (e.clipped) dl->PushClipRect(view.Min(e.clip), view.Max(e.clip), true);
    Color tint = Color::white();
    const Selectable* sel = obj.GetComponent<Selectable>();
    // The tint colours the components of this object only; a child is tinted by a Selectable of
    // its own.
    if (sel && sel->enabled()) tint = sel->currentTint();
    bool hasImage = false;
    for (const auto& c : obj.components()) {
      if (!c->enabled()) continue;
      if (const auto* img = dynamic_cast<const Image*>(c.get())) {
        DrawImage(dl, view, e, *img, tint);
        hasImage = true;
      } else if (const auto* icon = dynamic_cast<const Icon*>(c.get())) {
        DrawIcon(dl, view, e, *icon, tint);
      }
    }
    // The built-in switch stands in for a toggle that has neither an enabled image on its object
    // nor a graphic assigned.
    if (const auto* t = obj.GetComponent<Toggle>(); t && t->enabled() && !hasImage && !t->graphic.valid())
      DrawSwitch(dl, view, e, *t);
    // Labels get a second pass so that text lies above the images, icons and switch of its own
    // object, whatever order the components were added in.
    for (const auto& c : obj.components())
      if (const auto* label = dynamic_cast<const Label*>(c.get()); label && label->enabled())
        DrawLabel(dl, view, e, *label, tint);
    if (e.clipped) dl->PopClipRect();
  }
}

// --- popups ---------------------------------------------------------------------------
void DrawTextBlock(ImDrawList* dl, ImVec2 a, ImVec2 b, const std::string& text, float px, Color c,
                   bool display = false) {
  // The size is already in display pixels, so the layout runs at one pixel per unit. The text
  // wraps at the width of the rectangle and is centred in it both ways.
  const auto lines = LayOut({{text, c, px, false, -1, false}}, 1, b.x - a.x, display);
  DrawLines(dl, lines, a, b, Label::Align::Center, 1, TextLook{});
}

void DrawPopups(ImDrawList* dl, const View& view) {
  const ImVec2 full(static_cast<float>(Screen::width) * view.sx, static_cast<float>(Screen::height) * view.sy);
  if (const NativePopups::MessageBox* box = NativePopups::topMessageBox()) {
    const NativePopups::Layout l = NativePopups::MessageBoxLayout();
    // Converts the popup layout's units to display pixels; the corner radii, offsets and text
    // sizes below are multiples of it.
    const float u = l.unit * view.sy;
    dl->AddRectFilled(ImVec2(0, 0), full, ToU32({0, 0, 0, 0.45f}));
    const ImVec2 a = view.Min(l.panel), b = view.Max(l.panel);
    // Three shadow layers, moved down by 18, 12 and 6 units and drawn largest first, darken
    // towards the panel's lower edge.
    for (int i = 3; i >= 1; --i) {
      const float d = 6 * u * static_cast<float>(i);
      dl->AddRectFilled(ImVec2(a.x, a.y + d), ImVec2(b.x, b.y + d), ToU32({0, 0, 0, 0.08f}), 40 * u + d);
    }
    dl->AddRectFilled(a, b, ToU32(Color::white()), 40 * u);
    if (!box->title.empty())
      DrawTextBlock(dl, view.Min(l.title), view.Max(l.title), box->title, 56 * u, Color::FromBytes(0x26, 0x28, 0x38),
                    true);
    if (!box->message.empty())
      DrawTextBlock(dl, view.Min(l.message), view.Max(l.message), box->message, 42 * u,
                    Color::FromBytes(0x5A, 0x5E, 0x70));
    // The rectangles in the layout and the buttons of the box share one index, so the layout must
    // have been made for this same box and hold no more rectangles than it has buttons.
    for (size_t i = 0; i < l.buttons.size(); ++i) {
      const ImVec2 ba = view.Min(l.buttons[i]), bb = view.Max(l.buttons[i]);
      const bool held = NativePopups::pressedButton() == static_cast<int>(i);
      const Color face = held ? Color::FromBytes(0x1F, 0x62, 0xC0) : Color::FromBytes(0x2F, 0x80, 0xED);
      // The darker shape 6 units lower stays visible as an edge below the button's face.
      dl->AddRectFilled(ImVec2(ba.x, ba.y + 6 * u), ImVec2(bb.x, bb.y + 6 * u),
                        ToU32(Color::FromBytes(0x17, 0x4E, 0x9A)), 30 * u);
      dl->AddRectFilled(ba, bb, ToU32(face), 30 * u);
      DrawTextBlock(dl, ba, bb, box->buttons[i].label, 50 * u, Color::white(), true);
    }
  }
  // Comes after the message box, so the busy sign dims and covers a box that is open at the same
  // time.
  if (NativePopups::isBusyShown()) {
    // The unit is one pixel on a 1080 by 1920 screen and follows the tighter side: 540 by 1920
    // gives 0.5. The floor of 0.25 keeps the sign readable in very small windows.
    const float u = std::max(0.25f, std::min(Screen::width / 1080.0f, Screen::height / 1920.0f)) * view.sy;
    dl->AddRectFilled(ImVec2(0, 0), full, ToU32({0, 0, 0, 0.35f}));
    const ImVec2 c(full.x * 0.5f, full.y * 0.5f);
    const float half = 130 * u;
    dl->AddRectFilled(ImVec2(c.x - half, c.y - half), ImVec2(c.x + half, c.y + half),
                      ToU32({0.08f, 0.08f, 0.1f, 0.82f}), 36 * u);
    constexpr int kDots = 12;
    // One round takes 1 / 1.2, about 0.83 seconds. The remainder is taken in double precision
    // before the cast, so the motion stays smooth after a long running time.
    const float phase = static_cast<float>(std::fmod(Time::unscaledTime * 1.2, 1.0));
    for (int i = 0; i < kDots; ++i) {
      const float t = static_cast<float>(i) / kDots;
      const float angle = t * 2 * 3.14159265f - 3.14159265f * 0.5f;
      // The time since the bright point passed this dot, as a share of a round; adding 1 keeps the
      // value positive before fmod. At phase 0.5, dot 6 has age 0 and full strength, dot 3 has age
      // 0.25 and alpha 0.81, and dot 7, the next to be reached, has 0.31.
      const float age = std::fmod(phase - t + 1.0f, 1.0f);
      dl->AddCircleFilled(ImVec2(c.x + std::cos(angle) * 70 * u, c.y + std::sin(angle) * 70 * u), 11 * u,
                          ToU32({1, 1, 1, 0.25f + 0.75f * (1 - age)}));
    }
    // There is room for one text below the sign: the title, or the message when the title is
    // empty.
    const std::string caption =
        NativePopups::busyTitle().empty() ? NativePopups::busyMessage() : NativePopups::busyTitle();
    if (!caption.empty())
      DrawTextBlock(dl, ImVec2(0, c.y + half + 20 * u), ImVec2(full.x, c.y + half + 100 * u), caption, 42 * u,
                    Color::white());
  }
}

// A run that cannot save says so for as long as it lasts, small, along the bottom edge.
void DrawSaveNotice(ImDrawList* dl, const View& view) {
  const SettingsDatabase* settings = SettingsDatabase::Current();
  // Without a settings database there is nothing to report, and one that writes to disk needs no
  // notice.
  if (!settings || !settings->isInMemoryOnly()) return;
  const float u = std::max(0.25f, std::min(Screen::width / 1080.0f, Screen::height / 1920.0f)) * view.sy;
  const float width = static_cast<float>(Screen::width) * view.sx;
  const float bottom = static_cast<float>(Screen::height) * view.sy - 12 * u;
  // The bar is 600 by 56 units, centred across the screen and ending 12 units above its lower
  // edge.
  const ImVec2 a(width * 0.5f - 300 * u, bottom - 56 * u), b(width * 0.5f + 300 * u, bottom);
  dl->AddRectFilled(a, b, ToU32({0.08f, 0.08f, 0.1f, 0.72f}), 28 * u);
  DrawTextBlock(dl, ImVec2(a.x, a.y + 10 * u), ImVec2(b.x, b.y), "Progress is not being saved", 30 * u,
                Color::FromBytes(0xFF, 0xC8, 0x3D));
}
}  // namespace

Vector2 MeasureWithFonts(const std::string& text, float sizePx, float wrapWidth) {
  // Uses the same LayOut as the drawing, at one pixel per unit and with the body font, so measured
  // and drawn text break their lines alike. An empty text still has the height of one line: 46
  // pixels at size 40.
  const auto lines = LayOut({{text, Color::white(), sizePx, false, -1, false}}, 1, wrapWidth);
  Vector2 size{};
  for (const Line& l : lines) {
    size.x = std::max(size.x, l.width);
    size.y += l.height;
  }
  return size;
}

bool UiSystem::fontsLoaded() { return Fonts() != nullptr; }

// The texts add up over several calls. They take effect only when LoadFonts builds its glyph
// ranges from them, so a later call changes nothing in an atlas already built.
void UiSystem::RequireGlyphs(const std::string& utf8) { RequiredText() += utf8; }

bool UiSystem::CanDraw(const std::string& utf8, bool display) {
  if (!Fonts()) return false;
  const ImFont* font = FontFor(48, display);
  bool all = true;
  // Spaces and line breaks draw nothing.
  ForEachCharacter(utf8, [&](unsigned c, const std::string&) {
    if (c > ' ' && c <= 0xFFFF && !font->FindGlyphNoFallback(static_cast<ImWchar>(c))) all = false;
  });
  return all;
}

bool UiSystem::fontsStale() {
  const UiFonts* fonts = Fonts();
  return fonts && fonts->stale;
}

namespace {
// The font files the atlas reads, each read once and kept while its fonts live (the atlas
// rasterises from them again whenever it is rebuilt); empty when the file is missing.
const std::vector<char>& FontFile(UiFonts& fonts, const char* path) {
  auto [it, fresh] = fonts.files.try_emplace(path);
  if (fresh) {
    std::ifstream in(path, std::ios::binary);
    if (in) it->second.assign(std::istreambuf_iterator<char>(in), {});
  }
  return it->second;
}

ImFont* AddFont(ImGuiIO& io, UiFonts& fonts, const char* path, float size, ImFontConfig cfg, const ImWchar* ranges) {
  const std::vector<char>& data = FontFile(fonts, path);
  if (data.empty()) return nullptr;
  cfg.FontDataOwnedByAtlas = false;
  return io.Fonts->AddFontFromMemoryTTF(const_cast<char*>(data.data()), static_cast<int>(data.size()), size, &cfg,
                                        ranges);
}

// Merges the letters `ranges` names from `path` into the font added last; false when the file is missing.
bool MergeInto(ImGuiIO& io, UiFonts& fonts, const char* path, float size, const ImWchar* ranges) {
  ImFontConfig cfg;
  cfg.MergeMode = true;
  cfg.OversampleH = 1;
  cfg.OversampleV = 1;
  cfg.PixelSnapH = true;
  return AddFont(io, fonts, path, size, cfg, ranges) != nullptr;
}

// The characters of the required texts; a merged font adds only those its target lacks.
void BuildExtraGlyphs(ImVector<ImWchar>& out) {
  ImFontGlyphRangesBuilder builder;
  const std::string& text = RequiredText();
  builder.AddText(text.c_str(), text.c_str() + text.size());
  // BuildRanges ends the list with a zero, so the data is a valid range list even when no text was
  // registered.
  builder.BuildRanges(&out);
}
}  // namespace

void UiSystem::SetSpriteSource(SpriteSource source) { UiState::Get().sprites = std::move(source); }

void UiSystem::SetGreyscalePictures(DrawCallback begin, void* data) {
  UiState& state = UiState::Get();
  state.greyBegin = begin;
  state.greyData = data;
}

std::shared_ptr<UiFonts> UiSystem::LoadFonts() {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  io.UserData = nullptr;
  auto fonts = std::make_shared<UiFonts>();
  ForEachCharacter(RequiredText(), [&](unsigned c, const std::string&) { fonts->required.insert(c); });
  BuildExtraGlyphs(fonts->extraGlyphs);
  // Letters beyond the base ranges come first from the font's own file, then from the body
  // font (Cyrillic for the display font), then from the CJK font.
  const ImWchar* extra = RequiredText().empty() ? nullptr : fonts->extraGlyphs.Data;
  bool cjkMissing = false;
  for (const float size : kFontSizes) {
    ImFontConfig cfg;
    // Large sizes look sharp without oversampling, which would triple the atlas.
    cfg.OversampleH = size < 30 ? 2 : 1;
    cfg.OversampleV = 1;
    cfg.PixelSnapH = true;
    ImFont* font = AddFont(io, *fonts, kFontPath, size, cfg, kBaseGlyphs);
    if (!font) {
      Log::Warning(std::string("UI: font ") + kFontPath + " not found, using the built-in one");
      fonts->bySize.clear();
      fonts->bySize.emplace_back(13.0f, io.Fonts->AddFontDefault());
      break;
    }
    if (extra) {
      MergeInto(io, *fonts, kFontPath, size, extra);
      cjkMissing |= !MergeInto(io, *fonts, kCjkFontPath, size, extra);
    }
    fonts->bySize.emplace_back(size, font);
  }
  for (const float size : kDisplaySizes) {
    ImFontConfig cfg;
    cfg.OversampleH = 1;
    cfg.OversampleV = 1;
    ImFont* font = AddFont(io, *fonts, kDisplayFontPath, size, cfg, kBaseGlyphs);
    if (!font) {
      Log::Warning(std::string("UI: font ") + kDisplayFontPath + " not found, headings use the body font");
      fonts->display.clear();
      break;
    }
    if (extra) {
      MergeInto(io, *fonts, kDisplayFontPath, size, extra);
      MergeInto(io, *fonts, kFontPath, size, extra);
      cjkMissing |= !MergeInto(io, *fonts, kCjkFontPath, size, extra);
    }
    fonts->display.emplace_back(size, font);
  }
  if (cjkMissing)
    Log::Warning(std::string("UI: font ") + kCjkFontPath + " not found; Chinese, Japanese and Korean show as boxes");
  io.FontDefault = fonts->bySize.front().second;
  io.Fonts->Build();
  io.UserData = fonts.get();
  return fonts;
}

bool UiSystem::screenCovered() { return UiState::Get().screenCovered; }

void UiSystem::Draw() {
  if (!ImGui::GetCurrentContext()) return;
  UiState::Get().screenCovered = false;
  UiState::Get().greyPictures.clear();
  const View view = View::Current();
  DrawCanvases(ImGui::GetBackgroundDrawList(), view);
  DevInspector::Draw();
  DrawPopups(ImGui::GetForegroundDrawList(), view);
  DrawSaveNotice(ImGui::GetForegroundDrawList(), view);
}
