#pragma once
// The UI's pictures drawn as their brightness (platform-internal), for images whose material
// asks for greyscale. Begin goes into a UI draw list as a callback (see
// UiSystem::SetGreyscalePictures, where this object is the data): when the back-end reaches it,
// the back-end's program gives way to one with the same inputs and projection that greys each
// texel; the back-end's own reset callback after the picture brings its program back. Needs the
// GL context of the back-end.
struct ImDrawList;
struct ImDrawCmd;
class GlProgramCache;

class GlUiGreyscale {
 public:
  explicit GlUiGreyscale(GlProgramCache& programs) : programs(programs) {}
  ~GlUiGreyscale();
  GlUiGreyscale(const GlUiGreyscale&) = delete;
  GlUiGreyscale& operator=(const GlUiGreyscale&) = delete;

  static void Begin(const ImDrawList* list, const ImDrawCmd* command);

 private:
  // Switches from the back-end's program, which is the one in use, to the greyscale one.
  void Use(float scale);
  void Build(unsigned uiProgram);

  GlProgramCache& programs;
  unsigned program = 0;
  unsigned builtFor = 0;  // the back-end's program whose inputs `program` matches
  int uiProjection = -1, projection = -1, sampler = -1, scaleAt = -1;
};
