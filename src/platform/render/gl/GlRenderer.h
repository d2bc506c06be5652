#pragma once
// The OpenGL 3.3 back-end (platform-internal: only window code includes this). It draws
// the cameras' draw lists into an off-screen frame (multisampled when asked, at the render
// resolution), on which the UI is drawn next; the window then shows the frame scaled to
// its size. Needs a current GL context for its whole life.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/DrawList.h"
#include "platform/render/Graphics.h"
#include "platform/render/gl/GlProgramCache.h"
#include "platform/render/gl/GlUiGreyscale.h"

class Camera;
class Material;
class Texture;
class RenderTexture;

class GlRenderer : public GraphicsBackend {
 public:
  GlRenderer();
  ~GlRenderer() override;

  // Starts a frame: draws the cameras that fill a texture every frame into their textures.
  void BeginFrame();
  // Draws every screen camera into the frame of w×h pixels (only clears it when `hidden`:
  // something opaque covers all of it) and leaves the frame bound for the UI.
  void RenderScene(int w, int h, bool hidden);
  // Copies the frame to the window's framebuffer (ww×wh), scaled.
  void BlitToWindow(int ww, int wh);
  // Counts and logs GL errors since the last call.
  int CheckErrors(const char* where);
  // Keeps the linked programs' binaries in `folder` (see GlProgramCache); programs built
  // before the call are not stored.
  void UseProgramCache(const std::string& folder);

  bool RenderCamera(Camera& camera) override;
  PixelBuffer ReadScreen(bool withAlpha) override;
  int drawCallsLastFrame() const override { return drawCalls; }
  int64_t errorCount() const override { return errors; }

  // The GL name of a texture's GPU copy (uploaded or refreshed as needed).
  unsigned TextureId(const Texture& texture) { return TextureFor(&texture); }
  // The GL name of what a camera drawing every frame last drew into `texture`; 0 before it
  // has drawn.
  unsigned TargetTextureId(const RenderTexture& texture) const;

  // Draws the UI's greyscale pictures (see GlUiGreyscale).
  GlUiGreyscale& uiGreyscale() { return uiGreyscaleLook; }

  int frameWidth() const { return frameW; }
  int frameHeight() const { return frameH; }

 private:
  int drawCalls = 0;   // in the frame drawn last (or being drawn)
  int64_t errors = 0;  // OpenGL errors since start
  struct GeometryBuffers {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    int64_t lastUsed = 0;
  };
  struct TextureEntry {
    unsigned tex = 0;
    uint32_t version = UINT32_MAX;
    int64_t lastUsed = 0;
  };
  struct Target {
    unsigned fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0, samples = 0;
    bool colorIsTexture = false;
  };
  // A texture filled every frame: drawn multisampled when the quality asks for it and
  // resolved into a sampled colour texture.
  struct LiveTarget {
    Target samples, resolved;
    int64_t lastUsed = 0;
  };
  struct Program {
    Program(const char* n, const char* vs, const char* fs) : name(n), vertex(vs), fragment(fs) {}
    const char* name;
    const char* vertex;
    const char* fragment;
    unsigned id = 0;  // 0 until first used
    std::unordered_map<std::string, int> uniforms;
    int U(const char* name);
  };

  void DrawCamera(const Camera& camera, const Target& target);
  void DrawIntoTexture(const Camera& camera, int samples);
  void DrawBackground(const Camera& camera);
  void DrawShadowMap(const Camera& camera, Matrix4x4& lightViewProj);
  void DrawMeshBatches(const std::vector<DrawList::Batch>& batches, bool blended, const Camera& camera,
                       const Matrix4x4& viewProj, const Matrix4x4& lightViewProj, bool shadowsOn);
  void DrawSprites(const Camera& camera, const Matrix4x4& viewProj);
  void DrawRibbons(const Matrix4x4& viewProj);
  void UploadInstances();
  void PointInstances(uint32_t first);
  GeometryBuffers& BuffersFor(const Mesh& mesh);
  unsigned TextureFor(const Texture* texture);
  void EnsureTarget(Target& t, int w, int h, int samples, bool colorTexture, bool depth32);
  void DestroyTarget(Target& t);
  void SetBlend(const Material& material);
  void EvictUnused();
  void Use(Program& program);

  GlProgramCache programs;
  GlUiGreyscale uiGreyscaleLook{programs};
  Program meshProgram, depthProgram, backgroundProgram, spriteProgram, ribbonProgram;
  unsigned instanceVbo = 0, colorBuffer = 0, colorTexture = 0;
  std::vector<uint32_t> colorRows;  // ES: the colours padded to whole texture rows
  unsigned spriteVao = 0, spriteVbo = 0, ribbonVao = 0, ribbonVbo = 0, emptyVao = 0;
  unsigned whiteTexture = 0;
  unsigned shadowFbo = 0, shadowTexture = 0;
  int shadowSize = 0;
  int maxSamples = 0;
  float maxAniso = 1.0f;
  Target scene, frame, capture;
  int frameW = 0, frameH = 0;
  int64_t frameNumber = 0;
  DrawList list;
  std::unordered_map<uint64_t, GeometryBuffers> geometries;
  std::unordered_map<uint64_t, TextureEntry> textures;
  std::unordered_map<uint64_t, LiveTarget> liveTargets;  // by RenderTexture id
};
