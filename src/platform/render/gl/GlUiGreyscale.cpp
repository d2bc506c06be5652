#include "platform/render/gl/GlUiGreyscale.h"

#include <imgui.h>

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlProgramCache.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/ui/UiSystem.h"

GlUiGreyscale::~GlUiGreyscale() {
  if (program) glDeleteProgram(program);
}

void GlUiGreyscale::Begin(const ImDrawList*, const ImDrawCmd* command) {
  const auto* picture = static_cast<const UiSystem::GreyscalePicture*>(command->UserCallbackData);
  static_cast<GlUiGreyscale*>(picture->data)->Use(picture->scale);
}

void GlUiGreyscale::Use(float scale) {
  GLint current = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  const auto ui = static_cast<unsigned>(current);
  if (ui == 0) return;
  if (ui != builtFor) Build(ui);
  if (!program) return;
  // The back-end set its projection for this frame's display size before the first command.
  float matrix[16];
  glGetUniformfv(ui, uiProjection, matrix);
  glUseProgram(program);
  glUniformMatrix4fv(projection, 1, GL_FALSE, matrix);
  glUniform1i(sampler, 0);
  glUniform1f(scaleAt, scale);
}

void GlUiGreyscale::Build(unsigned uiProgram) {
  // The back-end's inputs are where its linker put them; the stand-in takes the same places,
  // so that the vertex layout the back-end has set up feeds it as well.
  const auto input = [uiProgram](const char* name) { return glGetAttribLocation(uiProgram, name); };
  if (program) glDeleteProgram(program);
  program = 0;
  builtFor = uiProgram;
  try {
    program = programs.Build("ui-greyscale", GlShaders::UiVertex(input("Position"), input("UV"), input("Color")),
                             GlShaders::kUiGreyscaleFragment);
  } catch (const std::runtime_error& e) {
    Log::Error(std::string("Greyed pictures keep their colours: ") + e.what());
    return;
  }
  uiProjection = glGetUniformLocation(uiProgram, "ProjMtx");
  projection = glGetUniformLocation(program, "uProjection");
  sampler = glGetUniformLocation(program, "uTexture");
  scaleAt = glGetUniformLocation(program, "uScale");
}
