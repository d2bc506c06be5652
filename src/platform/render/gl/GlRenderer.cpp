/*
 * Draws the cameras' views with OpenGL into off-screen targets and copies the result to the window
 * or back to memory. BeginFrame advances the frame number and fills the render textures of cameras
 * that draw every frame; RenderScene then draws the screen cameras into the frame target, which
 * BlitToWindow and ReadScreen use. DrawCamera is the common path: it builds the draw list, uploads
 * it, renders the shadow map and then the passes from background to sprites. GPU copies of meshes
 * and textures are made on first use, stamped with the frame number and released after a long idle
 * time. A current GL context is needed throughout, including in the destructor.
 */
#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlShaders.h"

namespace {
constexpr int64_t kEvictAfterFrames = 600;  // GPU copies unused this long are released

// The number is passed to the mesh shader as uKind, so it has to agree with the branches there.
// Particle kinds have no number of their own and are treated as Unlit when such a material sits on
// a mesh.
int KindIndex(Shader::Kind k) {
  switch (k) {
    case Shader::Kind::Lit:
      return 0;
    case Shader::Kind::Unlit:
      return 1;
    case Shader::Kind::Rim:
      return 2;
    case Shader::Kind::Greyscale:
      return 3;
    case Shader::Kind::Gradient:
      return 4;
    default:
      return 1;
  }
}

// OpenGL ES 3.0 lists its extensions one by one by index, so they are compared in a loop; on the
// desktop the loader answers directly.
bool HasExtension(const char* name) {
#if BRIMFOLD_GLES
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i)
    if (std::strcmp(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i))), name) == 0)
      return true;
  return false;
#else
  return epoxy_has_gl_extension(name);
#endif
}

void SetColor(int loc, Color c) { glUniform4f(loc, c.r, c.g, c.b, c.a); }

}  // namespace

// Looks a uniform up once and remembers its location. A name the linked program does not use gives
// -1, which is remembered too; glUniform calls ignore -1, so setting such a uniform does nothing.
int GlRenderer::Program::U(const char* name) {
  const auto it = uniforms.find(name);
  if (it != uniforms.end()) return it->second;
  const int loc = glGetUniformLocation(id, name);
  uniforms.emplace(name, loc);
  return loc;
}

void GlRenderer::Use(Program& program) {
  // Built on first use, so the first frame waits only for the programs it draws with.
  if (!program.id) program.id = programs.Build(program.name, program.vertex, program.fragment);
  glUseProgram(program.id);
}

// Programs are built lazily, so the folder serves only those not used yet; set it before the first
// drawing.
void GlRenderer::UseProgramCache(const std::string& folder) { programs.SetFolder(folder); }

// Creates the buffers, vertex arrays and white texture that live as long as the renderer. The
// programs get only their names and sources here; Use builds them later.
GlRenderer::GlRenderer()
    : meshProgram{"mesh", GlShaders::kMeshVertex, GlShaders::kMeshFragment},
      depthProgram{"depth", GlShaders::kDepthVertex, GlShaders::kDepthFragment},
      backgroundProgram{"background", GlShaders::kBackgroundVertex, GlShaders::kBackgroundFragment},
      spriteProgram{"sprite", GlShaders::kSpriteVertex, GlShaders::kSpriteFragment},
      ribbonProgram{"ribbon", GlShaders::kRibbonVertex, GlShaders::kRibbonFragment} {
  glGenBuffers(1, &instanceVbo);
  glGenBuffers(1, &colorBuffer);
  glGenTextures(1, &colorTexture);
  glGenVertexArrays(1, &emptyVao);

  glGenVertexArrays(1, &spriteVao);
  glGenBuffers(1, &spriteVbo);

  glGenVertexArrays(1, &ribbonVao);
  glGenBuffers(1, &ribbonVbo);
  glBindVertexArray(ribbonVao);
  glBindBuffer(GL_ARRAY_BUFFER, ribbonVbo);
  const auto rstride = static_cast<GLsizei>(sizeof(DrawList::RibbonVertex));
  glEnableVertexAttribArray(0);
  // The ribbon layout is fixed once, since every ribbon batch reads the same buffer from its start
  // and picks its part by first vertex. Location 1 takes two floats beginning at u, and the colour
  // bytes are normalised, so 255 arrives as 1.0.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, rstride,
                        reinterpret_cast<void*>(offsetof(DrawList::RibbonVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, rstride,
                        reinterpret_cast<void*>(offsetof(DrawList::RibbonVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, rstride,
                        reinterpret_cast<void*>(offsetof(DrawList::RibbonVertex, color)));
  glBindVertexArray(0);

  // Stands in for a missing texture: multiplying by white changes nothing, so the mesh shader
  // needs no untextured variant.
  const uint32_t white = 0xffffffffu;
  glGenTextures(1, &whiteTexture);
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  // The default minification filter expects mipmaps; with a single level the texture would count
  // as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  if (HasExtension("GL_EXT_texture_filter_anisotropic") || HasExtension("GL_ARB_texture_filter_anisotropic"))
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAniso);
  CheckErrors("start-up");
}

GlRenderer::~GlRenderer() {
  // Each cached entry owns its GL objects, so they are deleted by hand; erasing or destroying the
  // maps alone would leave them in the context.
  for (auto& [id, g] : geometries) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
  }
  for (auto& [id, t] : textures) glDeleteTextures(1, &t.tex);
  DestroyTarget(scene);
  DestroyTarget(frame);
  DestroyTarget(capture);
  for (auto& [id, t] : liveTargets) {
    DestroyTarget(t.samples);
    DestroyTarget(t.resolved);
  }
  if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
  if (shadowTexture) glDeleteTextures(1, &shadowTexture);
  const unsigned buffers[] = {instanceVbo, colorBuffer, spriteVbo, ribbonVbo};
  glDeleteBuffers(4, buffers);
  const unsigned vaos[] = {spriteVao, ribbonVao, emptyVao};
  glDeleteVertexArrays(3, vaos);
  glDeleteTextures(1, &colorTexture);
  glDeleteTextures(1, &whiteTexture);
  for (Program* p : {&meshProgram, &depthProgram, &backgroundProgram, &spriteProgram, &ribbonProgram})
    if (p->id) glDeleteProgram(p->id);
}

// Drains GL's error flags, which come one per call, and returns how many there were. Logging stops
// after 20 errors over the renderer's life: with 18 counted before, a call that finds three logs
// two of them, yet errors rises to 21.
int GlRenderer::CheckErrors(const char* where) {
  int count = 0;
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    ++count;
    if (errors + count <= 20) Log::Error("OpenGL error " + std::to_string(e) + " in " + where);
  }
  errors += count;
  return count;
}

// colorIsTexture tells which delete call the colour attachment needs. The reset at the end zeroes
// the names, so destroying the same target again, or one that was never made, does nothing.
void GlRenderer::DestroyTarget(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) {
    if (t.colorIsTexture)
      glDeleteTextures(1, &t.color);
    else
      glDeleteRenderbuffers(1, &t.color);
  }
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = Target{};
}

// Returns at once while size, sample count and colour kind still match, so it can be called every
// frame. Otherwise the target is rebuilt and its contents are lost. The framebuffer binding
// changes only on a rebuild, so callers bind what they need afterwards.
void GlRenderer::EnsureTarget(Target& t, int w, int h, int samples, bool colorTexture, bool depth32) {
  if (t.fbo && t.w == w && t.h == h && t.samples == samples && t.colorIsTexture == colorTexture) return;
  DestroyTarget(t);
  t.w = w;
  t.h = h;
  t.samples = samples;
  t.colorIsTexture = colorTexture;
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  if (colorTexture) {
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    // Storage only; the pixels are undefined until a camera clears or draws.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  } else {
    glGenRenderbuffers(1, &t.color);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    // A sample count of 0 gives ordinary single-sampled storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
  }
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  // Depth uses the same sample count as colour, because a framebuffer with mixed counts is
  // incomplete. Nothing samples this depth, so a renderbuffer is enough.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depth32 ? GL_DEPTH_COMPONENT32F : GL_DEPTH_COMPONENT24, w,
                                   h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("Off-screen target " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
}

// Gives the vertex array and buffers of a mesh's geometry, uploading them on the first request. A
// known geometry id is returned without looking at the data again, so changed geometry is seen
// only under a new id. Each call also stamps the entry against eviction.
GlRenderer::GeometryBuffers& GlRenderer::BuffersFor(const Mesh& mesh) {
  auto [it, added] = geometries.try_emplace(mesh.geometryId());
  GeometryBuffers& g = it->second;
  g.lastUsed = frameNumber;
  if (!added) return g;
  const Mesh::Geometry& geo = mesh.geometryData();
  struct Vertex {
    float p[3], n[3], uv[2];
  };
  std::vector<Vertex> verts(geo.positions.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    const Vector3 p = geo.positions[i];
    // Normals and texture coordinates may be fewer than positions; missing ones become up and (0,
    // 0), so each vertex has a full record.
    const Vector3 n = i < geo.normals.size() ? geo.normals[i] : Vector3::up();
    const Vector2 uv = i < geo.uvs.size() ? geo.uvs[i] : Vector2{};
    verts[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
  }
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, p)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, n)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  // The index buffer binding is stored in the vertex array, so it must be made while g.vao is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geo.indices.size() * sizeof(uint32_t)),
               geo.indices.data(), GL_STATIC_DRAW);
  g.indexCount = static_cast<int>(geo.indices.size());
  // Enables the instance attributes in this vertex array; each draw points them again at its own
  // batch.
  PointInstances(0);
  glBindVertexArray(0);
  return g;
}

// Gives the GL texture for an image, refreshing the copy when the version has moved. It binds on
// whichever texture unit is active, so the caller selects the unit first. A null image gives the
// white texture, which is returned without being bound.
unsigned GlRenderer::TextureFor(const Texture* texture) {
  if (!texture) return whiteTexture;
  auto [it, added] = textures.try_emplace(texture->id());
  TextureEntry& e = it->second;
  e.lastUsed = frameNumber;
  if (added) glGenTextures(1, &e.tex);
  glBindTexture(GL_TEXTURE_2D, e.tex);
  // Pixel changes and sampling changes share one version, so either uploads the pixels, rebuilds
  // the mipmaps and sets filter and wrap again.
  if (e.version != texture->version()) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->rawPixels().data());
    const bool point = texture->filterMode() == Texture::Filter::Point;
    glGenerateMipmap(GL_TEXTURE_2D);
    // Trilinear blends between two mip levels, Bilinear takes the nearest level, and Point ignores
    // the mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST
                          : (texture->filterMode() == Texture::Filter::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                                                 : GL_LINEAR_MIPMAP_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture->wrapMode() == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.version = texture->version();
  }
  if (maxAniso > 1.0f) {
    // The quality switch can change every frame, so the level is applied on every bind.
    float level = 1.0f;
    if (QualitySettings::anisotropicFiltering == AnisotropicFiltering::ForceEnable)
      level = static_cast<float>(std::max(texture->anisoLevel(), 9));
    else if (QualitySettings::anisotropicFiltering == AnisotropicFiltering::Enable)
      level = static_cast<float>(std::max(texture->anisoLevel(), 1));
    // ForceEnable lifts a texture's level to at least 9: level 1 becomes 9, level 16 stays, and a
    // driver limit of 8 cuts both to 8. Enable keeps the texture's own level, and Disable writes
    // 1, which undoes a higher level set earlier.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(level, maxAniso));
  }
  return e.tex;
}

// Releases GPU copies that no draw has asked for lately. An evicted mesh or texture is uploaded
// again when next drawn. An evicted render target makes TargetTextureId return 0 until its camera
// draws again.
void GlRenderer::EvictUnused() {
  for (auto it = geometries.begin(); it != geometries.end();) {
    if (frameNumber - it->second.lastUsed > kEvictAfterFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      // erase returns the following entry, so the loop must not advance in this branch.
      it = geometries.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures.begin(); it != textures.end();) {
    if (frameNumber - it->second.lastUsed > kEvictAfterFrames) {
      glDeleteTextures(1, &it->second.tex);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = liveTargets.begin(); it != liveTargets.end();) {
    if (frameNumber - it->second.lastUsed > kEvictAfterFrames) {
      DestroyTarget(it->second.samples);
      DestroyTarget(it->second.resolved);
      it = liveTargets.erase(it);
    } else {
      ++it;
    }
  }
}

// Changes the vertex array that is bound at the time, so the mesh's array has to be bound before
// the call. With first = 10, each pointer starts 10 strides into the buffer and instance 0 of the
// draw reads record 10.
void GlRenderer::PointInstances(uint32_t first) {
  // Per-instance attributes read the shared instance buffer from a batch's first instance
  // (base-instance drawing is not part of OpenGL 3.3).
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  const auto stride = static_cast<GLsizei>(sizeof(DrawList::Instance));
  const size_t base = static_cast<size_t>(first) * sizeof(DrawList::Instance);
  // Locations 3 to 6 take the first 64 bytes of an instance as four groups of four floats. The
  // divisor 1 moves them on once per instance instead of once per vertex.
  for (int c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(3 + c);
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + sizeof(float) * 4 * c));
    glVertexAttribDivisor(3 + c, 1);
  }
  glEnableVertexAttribArray(7);
  // The integer form keeps colorBase an unsigned integer in the shader; the ordinary call would
  // convert it to float.
  glVertexAttribIPointer(7, 1, GL_UNSIGNED_INT, stride,
                         reinterpret_cast<void*>(base + offsetof(DrawList::Instance, colorBase)));
  glVertexAttribDivisor(7, 1);
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(DrawList::Instance, receiveShadows)));
  glVertexAttribDivisor(8, 1);
}

// Sends the current list's instances and colours to the GPU. The buffers are shared by all
// cameras, so this runs again after each list.Build and before the shadow and colour passes, which
// both read them.
void GlRenderer::UploadInstances() {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  // Allocating with a null pointer first gives the buffer fresh storage, so the driver need not
  // wait for earlier draws that still read the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.instances.size() * sizeof(DrawList::Instance)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(list.instances.size() * sizeof(DrawList::Instance)),
                  list.instances.data());
#if BRIMFOLD_GLES
  // ES has no buffer textures: the colours fill the rows of a 2D texture instead.
  const size_t rows = std::max<size_t>((list.colors.size() + GlShaders::kColorRow - 1) / GlShaders::kColorRow, 1);
  std::vector<uint32_t>& padded = colorRows;
  padded.assign(list.colors.begin(), list.colors.end());
  // glTexImage2D reads whole rows, so the last one is filled up with white. The row count rounds
  // up: kColorRow + 1 colours take two rows, and an empty list still takes one.
  padded.resize(rows * GlShaders::kColorRow, 0xffffffffu);
  glBindTexture(GL_TEXTURE_2D, colorTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GlShaders::kColorRow, static_cast<GLsizei>(rows), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, padded.data());
  // Texels are looked up as data, so neighbouring colours must not be mixed; this also makes the
  // texture complete without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
#else
  glBindBuffer(GL_TEXTURE_BUFFER, colorBuffer);
  // At least one texel is allocated, so the buffer texture has storage even when no batch brings
  // colours.
  const size_t colorBytes = std::max<size_t>(list.colors.size(), 1) * sizeof(uint32_t);
  glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(colorBytes), nullptr, GL_STREAM_DRAW);
  if (!list.colors.empty())
    glBufferSubData(GL_TEXTURE_BUFFER, 0, static_cast<GLsizeiptr>(list.colors.size() * sizeof(uint32_t)),
                    list.colors.data());
  glBindTexture(GL_TEXTURE_BUFFER, colorTexture);
  glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA8, colorBuffer);
#endif
}

void GlRenderer::SetBlend(const Material& material) {
  const Shader::Kind k = material.shader()->kind();
  if (k == Shader::Kind::ParticleAdditive) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else if (material.isTransparent() || k == Shader::Kind::Particle) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
}

// Prepares the bound target as the camera's clear flags ask. Several cameras can share one target,
// so Nothing and DepthOnly keep the picture of the camera before. The gradient is drawn only for
// the Background flag with a material set.
void GlRenderer::DrawBackground(const Camera& camera) {
  const Color bg = camera.backgroundColor;
  switch (camera.clearFlags) {
    case Camera::ClearFlags::Nothing:
      return;
    case Camera::ClearFlags::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      return;
    case Camera::ClearFlags::SolidColor:
      glClearColor(bg.r, bg.g, bg.b, bg.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      return;
    case Camera::ClearFlags::Background:
      break;
  }
  // The clear is needed even when the gradient follows: it resets depth, and its colour is the
  // whole background when there is no material.
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const Material* m = RenderSettingsState::Get().backgroundMaterial.get();
  if (!m) return;
  // With the depth test off, depth is not written either, so everything drawn later lies in front
  // of the gradient.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  Use(backgroundProgram);
  SetColor(backgroundProgram.U("uBottom"), m->GetColor("_Color"));
  SetColor(backgroundProgram.U("uMid"), m->HasProperty("_ColorMid") ? m->GetColor("_ColorMid") : m->GetColor("_Color"));
  SetColor(backgroundProgram.U("uTop"), m->HasProperty("_ColorTop") ? m->GetColor("_ColorTop") : m->GetColor("_Color"));
  glUniform1f(backgroundProgram.U("uMiddle"), m->HasProperty("_Middle") ? m->GetFloat("_Middle") : 0.5f);
  // No vertex data is used: the shader gets only vertex numbers 0 to 2 of one triangle. A core
  // profile still requires a vertex array to be bound, hence the empty one.
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls;
  glEnable(GL_DEPTH_TEST);
}

// Renders the shadow casters' depth as seen from the main light and returns the matrix used, which
// DrawMeshBatches needs for the lookup. Light::main() must not be null; DrawCamera checks that
// first. The shadow framebuffer and its viewport stay bound, so the caller has to bind its own
// target afterwards.
void GlRenderer::DrawShadowMap(const Camera& camera, Matrix4x4& lightViewProj) {
  const Light* light = Light::main();
  const int size = QualitySettings::ShadowMapSize(light->effectiveResolution());
  // The map is allocated again only when the resolution changes; the framebuffer and texture names
  // are kept.
  if (size != shadowSize) {
    if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
    if (!shadowTexture) glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
#if BRIMFOLD_GLES
    // ES takes 24-bit depth only from unsigned integer data, although no data is passed here.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
#else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
#endif
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of comparing a reference depth with the stored one instead of
    // the depth itself, and the linear filter lets neighbouring results blend at shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
#if BRIMFOLD_GLES
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
#else
    glDrawBuffer(GL_NONE);
#endif
    // The framebuffer has no colour attachment, so drawing and reading colour are both switched
    // off.
    glReadBuffer(GL_NONE);
    shadowSize = size;
  }
  // Fit an orthographic light view around the casters near the camera.
  Vector3 lo = list.casterMin, hi = list.casterMax;
  const Vector3 eye = camera.transform().position();
  const float reach = QualitySettings::shadowDistance;
  // Cuts the casters' box to a cube around the camera, which spends the map's texels near the
  // viewer. With casters from -200 to 200 on x, the camera at 10 and a reach of 60, the range
  // becomes -50 to 70.
  lo = {std::max(lo.x, eye.x - reach), std::max(lo.y, eye.y - reach), std::max(lo.z, eye.z - reach)};
  hi = {std::min(hi.x, eye.x + reach), std::min(hi.y, eye.y + reach), std::min(hi.z, eye.z + reach)};
  // When no caster box lies within reach, the limits cross over; collapsing to the camera's
  // position keeps the projection valid.
  if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) lo = hi = eye;
  // A light pointing almost straight up or down is nearly parallel to the usual up vector, which
  // would leave its roll undefined, so forward replaces it.
  const Quaternion rot =
      Quaternion::LookRotation(light->transform().forward(),
                               std::fabs(light->transform().forward().y) > 0.99f ? Vector3::forward() : Vector3::up());
  // The view has rotation only; where the box lies enters through the projection limits below.
  const Matrix4x4 lightView = Matrix4x4::TRS({}, rot, Vector3::one()).inverse();
  Vector3 lmin{1e30f, 1e30f, 1e30f}, lmax{-1e30f, -1e30f, -1e30f};
  for (int i = 0; i < 8; ++i) {
    // The three bits of i pick the corner: i = 5 is binary 101, which takes hi.x, lo.y and hi.z.
    const Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    const Vector3 p = lightView.MultiplyPoint3x4(corner);
    lmin = {std::min(lmin.x, p.x), std::min(lmin.y, p.y), std::min(lmin.z, p.z)};
    lmax = {std::max(lmax.x, p.x), std::max(lmax.y, p.y), std::max(lmax.z, p.z)};
  }
  const float pad = 0.5f;
  // The limits get half a unit of margin, which also gives a collapsed box some size. The low z
  // side reaches 20 units further, so casters just outside the cut box on that side still enter
  // the map.
  lightViewProj =
      Matrix4x4::Orthographic(lmin.x - pad, lmax.x + pad, lmin.y - pad, lmax.y + pad, lmin.z - 20.0f, lmax.z + pad) *
      lightView;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glViewport(0, 0, size, size);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Moves stored depths slightly away from the light, more on slanted surfaces, so that a lit
  // surface does not shadow itself through rounding.
  glPolygonOffset(1.5f, 2.0f);
  Use(depthProgram);
  glUniformMatrix4fv(depthProgram.U("uViewProj"), 1, GL_FALSE, lightViewProj.data());
  // Only opaque batches are visited, so transparent meshes cast no shadow.
  for (const auto& b : list.opaque) {
    if (!b.castShadows) continue;
    GeometryBuffers& g = BuffersFor(*b.mesh);
    glBindVertexArray(g.vao);
    PointInstances(b.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.instanceCount));
    ++drawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws one list of mesh batches, opaque or blended, with the same program. The values of the
// whole pass are set once, material values when the material changes, and the mesh and instance
// range for each batch. Batches keep the order the list gives them, which matters for blending.
// UploadInstances must have run for this list.
void GlRenderer::DrawMeshBatches(const std::vector<DrawList::Batch>& batches, bool blended, const Camera& camera,
                                 const Matrix4x4& viewProj, const Matrix4x4& lightViewProj, bool shadowsOn) {
  if (batches.empty()) return;
  Program& p = meshProgram;
  Use(p);
  glUniformMatrix4fv(p.U("uViewProj"), 1, GL_FALSE, viewProj.data());
  glUniformMatrix4fv(p.U("uLightViewProj"), 1, GL_FALSE, lightViewProj.data());
  const Light* light = Light::main();
  // Without a light, a fixed slanted direction and a dim grey keep shapes readable.
  const Vector3 dir = light ? light->transform().forward() : Vector3{0.3f, -1, 0.4f}.normalized();
  const Color lc = light ? light->color * light->intensity : Color(0.2f, 0.2f, 0.2f);
  glUniform3f(p.U("uLightDir"), dir.x, dir.y, dir.z);
  glUniform3f(p.U("uLightColor"), lc.r, lc.g, lc.b);
  const RenderSettingsState& look = RenderSettingsState::Get();
  const Color sky = look.ambientSkyColor, ground = look.ambientGroundColor;
  glUniform3f(p.U("uAmbientSky"), sky.r, sky.g, sky.b);
  glUniform3f(p.U("uAmbientGround"), ground.r, ground.g, ground.b);
  const Vector3 eye = camera.transform().position();
  glUniform3f(p.U("uEye"), eye.x, eye.y, eye.z);
  glUniform1i(p.U("uFog"), look.fog ? 1 : 0);
  glUniform1i(p.U("uFogMode"), look.fogMode == RenderSettings::FogMode::Linear ? 0 : 1);
  SetColor(p.U("uFogColor"), look.fogColor);
  glUniform3f(p.U("uFogParams"), look.fogStartDistance, look.fogEndDistance, look.fogDensity);
  glUniform1i(p.U("uShadows"), shadowsOn ? 1 : 0);
  glUniform1f(p.U("uShadowStrength"), light ? light->shadowStrength : 0.0f);
  // One texel of the map in texture coordinates, such as 1/2048; 0 before a map exists, which
  // avoids dividing by zero.
  glUniform2f(p.U("uShadowTexel"), shadowSize ? 1.0f / shadowSize : 0.0f, shadowSize ? 1.0f / shadowSize : 0.0f);
  // Unit 0 holds the material's picture, 1 the shadow map and 2 the instance colours. Samplers of
  // different types may not share a unit, so these are set even when shadows are off.
  glUniform1i(p.U("uMainTex"), 0);
  glUniform1i(p.U("uShadowMap"), 1);
  glUniform1i(p.U("uColors"), 2);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowsOn ? shadowTexture : 0);
  glActiveTexture(GL_TEXTURE2);
#if BRIMFOLD_GLES
  glBindTexture(GL_TEXTURE_2D, colorTexture);
#else
  glBindTexture(GL_TEXTURE_BUFFER, colorTexture);
#endif
  glActiveTexture(GL_TEXTURE0);
  // Blended surfaces are still tested against depth but do not write it, so one does not hide
  // another drawn after it.
  glDepthMask(blended ? GL_FALSE : GL_TRUE);

  const Material* current = nullptr;
  uint32_t currentVersion = UINT32_MAX;
  for (const auto& b : batches) {
    const Material& m = *b.material;
    // Neighbouring batches often share a material, and its uniforms are then still in place. The
    // version is compared as well, to catch a change to the same object; the first batch always
    // sets them, because current starts as null.
    if (&m != current || m.version() != currentVersion) {
      current = &m;
      currentVersion = m.version();
      SetBlend(m);
      glUniform1i(p.U("uKind"), KindIndex(m.shader()->kind()));
      SetColor(p.U("uColor"), m.HasProperty("_Color") ? m.GetColor("_Color") : Color::white());
      SetColor(p.U("uColorMid"), m.GetColor("_ColorMid"));
      SetColor(p.U("uColorTop"), m.GetColor("_ColorTop"));
      glUniform1f(p.U("uMiddle"), m.HasProperty("_Middle") ? m.GetFloat("_Middle") : 0.5f);
      SetColor(p.U("uRimColor"), m.GetColor("_RimColor"));
      glUniform1f(p.U("uRimPower"), m.HasProperty("_RimPower") ? m.GetFloat("_RimPower") : 2.5f);
      glUniform1f(p.U("uBrightness"), m.GetFloat("_OverallBrightNess"));
      const Vector2 s = m.mainTextureScale(), o = m.mainTextureOffset();
      glUniform4f(p.U("uTexST"), s.x, s.y, o.x, o.y);
      glActiveTexture(GL_TEXTURE0);
      // Bound here as well because TextureFor returns the white texture unbound. The unit is
      // selected just before, as TextureFor binds on the active one.
      glBindTexture(GL_TEXTURE_2D, TextureFor(m.mainTexture().get()));
    }
    GeometryBuffers& g = BuffersFor(*b.mesh);
    glBindVertexArray(g.vao);
    // Follows the vertex array bind, since the pointers are stored in that array, and a mesh may
    // appear in several batches with different first instances.
    PointInstances(b.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.instanceCount));
    ++drawCalls;
  }
  // Switched back on because glClear obeys the depth mask: a following depth clear, such as the
  // shadow map's, would otherwise do nothing.
  glDepthMask(GL_TRUE);
}

// Draws the particle batches with one instanced call each: four strip vertices per sprite, placed
// along the camera's right and up vectors so that sprites face it. All batches share one upload.
// Sprites are tested against depth but do not write it.
void GlRenderer::DrawSprites(const Camera& camera, const Matrix4x4& viewProj) {
  if (list.spriteBatches.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.sprites.size() * sizeof(DrawList::Sprite)),
               list.sprites.data(), GL_STREAM_DRAW);
  Use(spriteProgram);
  glUniformMatrix4fv(spriteProgram.U("uViewProj"), 1, GL_FALSE, viewProj.data());
  const Vector3 r = camera.transform().right(), u = camera.transform().up();
  glUniform3f(spriteProgram.U("uRight"), r.x, r.y, r.z);
  glUniform3f(spriteProgram.U("uUp"), u.x, u.y, u.z);
  glDepthMask(GL_FALSE);
  glBindVertexArray(spriteVao);
  const auto stride = static_cast<GLsizei>(sizeof(DrawList::Sprite));
  for (const auto& b : list.spriteBatches) {
    SetBlend(*b.material);
    // A batch is selected by moving the attribute pointers, as with meshes: a batch with first =
    // 100 starts 100 sprite records into the buffer.
    const size_t base = static_cast<size_t>(b.first) * sizeof(DrawList::Sprite);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(DrawList::Sprite, position)));
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(DrawList::Sprite, size)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(base + offsetof(DrawList::Sprite, color)));
    glVertexAttribDivisor(2, 1);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.count));
    ++drawCalls;
  }
  glDepthMask(GL_TRUE);
}

// Draws the trails as plain triangles. Unlike sprites they are not instanced, so glDrawArrays can
// start at the batch's first vertex and the pointers set in the constructor stay valid; refilling
// the buffer keeps its name.
void GlRenderer::DrawRibbons(const Matrix4x4& viewProj) {
  if (list.ribbonBatches.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, ribbonVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.ribbonVertices.size() * sizeof(DrawList::RibbonVertex)),
               list.ribbonVertices.data(), GL_STREAM_DRAW);
  Use(ribbonProgram);
  glUniformMatrix4fv(ribbonProgram.U("uViewProj"), 1, GL_FALSE, viewProj.data());
  glDepthMask(GL_FALSE);
  glBindVertexArray(ribbonVao);
  for (const auto& b : list.ribbonBatches) {
    SetBlend(*b.material);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
    ++drawCalls;
  }
  glDepthMask(GL_TRUE);
}

// Draws one camera into a target. The list is rebuilt and uploaded first because the later steps
// read it. The shadow map comes next, since it binds another framebuffer and viewport. Opaque
// meshes precede blended ones so that their depth hides what lies behind; ribbons and sprites come
// last.
void GlRenderer::DrawCamera(const Camera& camera, const Target& target) {
  list.Build(camera);
  UploadInstances();
  const Light* light = Light::main();
  const bool shadowsOn = light && light->shadows != LightShadows::None &&
                         QualitySettings::shadows != ShadowQuality::Disable && list.hasCasters;
  // Passed on even when shadows are off; uShadows then tells the shader not to use it.
  Matrix4x4 lightViewProj;
  if (shadowsOn) DrawShadowMap(camera, lightViewProj);

  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glViewport(0, 0, target.w, target.h);
  glEnable(GL_DEPTH_TEST);
  // Equal depth passes too, so a surface drawn again at the same place is not rejected.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
#if !BRIMFOLD_GLES
  if (target.samples > 0) glEnable(GL_MULTISAMPLE);  // always on in ES
#endif
  DrawBackground(camera);
  const Matrix4x4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  DrawMeshBatches(list.opaque, false, camera, viewProj, lightViewProj, shadowsOn);
  DrawMeshBatches(list.transparent, true, camera, viewProj, lightViewProj, shadowsOn);
  DrawRibbons(viewProj);
  DrawSprites(camera, viewProj);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Draws a camera into its own render texture; targetTexture must be set. The resolved copy always
// exists, because TargetTextureId hands out its texture, while the multisampled one is kept only
// while anti-aliasing is on.
void GlRenderer::DrawIntoTexture(const Camera& camera, int samples) {
  const RenderTexture& rt = *camera.targetTexture;
  LiveTarget& t = liveTargets[rt.id()];
  t.lastUsed = frameNumber;
  const bool depth32 = rt.depthBits() >= 32;
  EnsureTarget(t.resolved, rt.width(), rt.height(), 0, true, depth32);
  if (samples <= 0) {
    // Frees the multisampled buffers after anti-aliasing has been switched off; otherwise it does
    // nothing.
    DestroyTarget(t.samples);
    DrawCamera(camera, t.resolved);
    return;
  }
  EnsureTarget(t.samples, rt.width(), rt.height(), samples, false, depth32);
  DrawCamera(camera, t.samples);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.samples.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.resolved.fbo);
  // This blit averages the samples into one pixel. Both rectangles have the same size, as a
  // multisampled source requires.
  glBlitFramebuffer(0, 0, rt.width(), rt.height(), 0, 0, rt.width(), rt.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Gives 0 until a camera has drawn the texture through BeginFrame, and again after eviction.
unsigned GlRenderer::TargetTextureId(const RenderTexture& texture) const {
  const auto it = liveTargets.find(texture.id());
  return it == liveTargets.end() ? 0 : it->second.resolved.color;
}

// Starts a frame and must come before RenderScene: the eviction ages count from the number raised
// here, and render textures are filled before anything that shows them is drawn.
void GlRenderer::BeginFrame() {
  ++frameNumber;
  drawCalls = 0;
  // The driver's limit wins: 8 requested samples on a driver that allows 4 give 4.
  const int samples = std::min(QualitySettings::SampleCount(QualitySettings::antiAliasing), maxSamples);
  for (Camera* c : Camera::allCameras())
    if (c->targetTexture && c->drawEveryFrame) DrawIntoTexture(*c, samples);
}

// Draws the screen cameras into the frame target, through a multisampled one when anti-aliasing is
// on. While hidden, no camera is drawn and the frame holds only the plain clear colour. Afterwards
// the frame target is bound with its full viewport, so what is drawn next lands on top of the
// finished picture.
void GlRenderer::RenderScene(int w, int h, bool hidden) {
  // A window without area would ask for a target of size 0, so each side is at least 1.
  frameW = std::max(w, 1);
  frameH = std::max(h, 1);
  const int samples = hidden ? 0 : std::min(QualitySettings::SampleCount(QualitySettings::antiAliasing), maxSamples);
  EnsureTarget(frame, frameW, frameH, 0, true, false);
  Target* draw = &frame;
  if (samples > 0) {
    EnsureTarget(scene, frameW, frameH, samples, false, false);
    draw = &scene;
  }
  bool any = false;
  for (Camera* c : hidden ? std::vector<Camera*>{} : Camera::allCameras()) {
    // Cameras with their own texture are handled by BeginFrame or RenderCamera.
    if (c->targetTexture) continue;
    DrawCamera(*c, *draw);
    any = true;
  }
  // Without a screen camera nothing has cleared the target, and it would show old or undefined
  // pixels.
  if (!any) {
    glBindFramebuffer(GL_FRAMEBUFFER, draw->fbo);
    glViewport(0, 0, frameW, frameH);
    glClearColor(0.19f, 0.30f, 0.47f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (draw != &frame) {
    // Averages the samples into the frame target, the only one that BlitToWindow and ReadScreen
    // read.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame.fbo);
    glBlitFramebuffer(0, 0, frameW, frameH, 0, 0, frameW, frameH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
  glViewport(0, 0, frameW, frameH);
  // The sweep runs every 120 frames, so an unused copy goes between 601 and 720 frames after its
  // last use.
  if (frameNumber % 120 == 0) EvictUnused();
  CheckErrors("scene");
}

// Copies the frame to the window's own framebuffer, which has the name 0. Equal sizes copy pixel
// for pixel; otherwise the picture is stretched with smoothing to fill the window.
void GlRenderer::BlitToWindow(int ww, int wh) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, ww, wh);
  const bool same = ww == frameW && wh == frameH;
  glBlitFramebuffer(0, 0, frameW, frameH, 0, 0, ww, wh, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  CheckErrors("present");
}

// Draws one camera at once and stores the pixels in its render texture, for callers that need them
// in memory. It returns false when the camera has no texture. The shared capture target has no
// multisampling, because glReadPixels cannot read from a multisampled framebuffer.
bool GlRenderer::RenderCamera(Camera& camera) {
  if (!camera.targetTexture) return false;
  RenderTexture& rt = *camera.targetTexture;
  EnsureTarget(capture, rt.width(), rt.height(), 0, true, rt.depthBits() >= 32);
  DrawCamera(camera, capture);
  PixelBuffer px{rt.width(), rt.height(), 4, std::vector<uint8_t>(static_cast<size_t>(rt.width()) * rt.height() * 4)};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, capture.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, rt.width(), rt.height(), GL_RGBA, GL_UNSIGNED_BYTE, px.bytes.data());
  // GL rows start at the bottom; pixel buffers at the top.
  const size_t row = static_cast<size_t>(rt.width()) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from both ends towards the middle: with height 5, rows 0 and 4 and rows 1 and 3
  // change places, and row 2 stays.
  for (int y = 0; y < rt.height() / 2; ++y) {
    uint8_t* a = px.bytes.data() + static_cast<size_t>(y) * row;
    uint8_t* b = px.bytes.data() + static_cast<size_t>(rt.height() - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  rt.StorePixels(std::move(px));
  // Goes back to the frame target, so a capture in the middle of a frame does not divert later
  // drawing. Before the first RenderScene there is none, and the viewport is left alone.
  glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
  if (frame.fbo) glViewport(0, 0, frameW, frameH);
  CheckErrors("off-screen camera");
  return true;
}

// Reads the frame target rather than the window, so the size is that of the last RenderScene. The
// result is empty before the first one.
PixelBuffer GlRenderer::ReadScreen(bool withAlpha) {
  if (!frame.fbo) return {};
  PixelBuffer px{frameW, frameH, 4, std::vector<uint8_t>(static_cast<size_t>(frameW) * frameH * 4)};
  GLint previous = 0;
  // Only the read binding is changed, and it is put back, so this can be called between other
  // drawing steps.
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, frameW, frameH, GL_RGBA, GL_UNSIGNED_BYTE, px.bytes.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
  const size_t row = static_cast<size_t>(frameW) * 4;
  std::vector<uint8_t> tmp(row);
  // Same flip as in RenderCamera, from GL's bottom-up rows to top-down ones; an odd middle row
  // stays in place.
  for (int y = 0; y < frameH / 2; ++y) {
    uint8_t* a = px.bytes.data() + static_cast<size_t>(y) * row;
    uint8_t* b = px.bytes.data() + static_cast<size_t>(frameH - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  CheckErrors("read-back");
  return withAlpha ? px : px.WithoutAlpha();
}
