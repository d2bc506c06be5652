/*
 * Assembles shader text at run time: EsVariant rewrites a desktop source for ES, and UiVertex
 * fills input locations into a UI vertex stage.
 */
#include "platform/render/gl/GlShaders.h"

#include <stdexcept>

namespace GlShaders {
namespace {
// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}
}  // namespace

std::string EsVariant(const char* source) {
  std::string text = source;
  const std::string desktop = "#version 330 core\n";
  // Searching from the end with position 0 tests the prefix alone.
  if (text.rfind(desktop, 0) != 0) throw std::logic_error("a shader does not start with " + desktop);
  // ES wants the precision of floats in fragment shaders and of shadow samplers everywhere.
  text.replace(0, desktop.size(),
               "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n");
  const std::string buffer = "uniform samplerBuffer uColors;";
  if (text.find(buffer) != std::string::npos) {
    // Calls are renamed before the helper goes in, because its own body contains the same
    // texelFetch text and would otherwise call itself. With rows of 1024, index 2500 lands on
    // texel (452, 2).
    ReplaceAll(text, "texelFetch(uColors, ", "ColorAt(");
    ReplaceAll(text, buffer,
               "uniform highp sampler2D uColors;\nvec4 ColorAt(int i) { return texelFetch(uColors, ivec2(i % " +
                   std::to_string(kColorRow) + ", i / " + std::to_string(kColorRow) + "), 0); }");
  }
  return text;
}

std::string UiVertex(int position, int uv, int color) {
  const auto at = [](int location) { return "layout(location = " + std::to_string(location) + ") in "; };
  // The outputs vUV and vColor must keep the names kUiGreyscaleFragment reads.
  return "#version 330 core\n" + at(position) + "vec2 aPos;\n" + at(uv) + "vec2 aUV;\n" + at(color) +
         "vec4 aColor;\n"
         "uniform mat4 uProjection;\n"
         "out vec2 vUV;\n"
         "out vec4 vColor;\n"
         "void main() {\n"
         "  vUV = aUV;\n"
         "  vColor = aColor;\n"
         "  gl_Position = uProjection * vec4(aPos, 0.0, 1.0);\n"
         "}\n";
}

}  // namespace GlShaders
