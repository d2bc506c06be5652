/*
 * Forwards each call to the back-end held in RenderState, looked up anew every time.
 */
#include "platform/render/Graphics.h"

#include "platform/render/RenderState.h"

GraphicsBackend* Graphics::backend() { return RenderState::Get().backend; }
// Stores a bare pointer: the caller keeps ownership and must clear it before the back-end is
// destroyed.
void Graphics::SetBackend(GraphicsBackend* b) { RenderState::Get().backend = b; }

bool Graphics::RenderCamera(Camera& camera) {
  GraphicsBackend* b = backend();
  return b && b->RenderCamera(camera);
}

PixelBuffer Graphics::ReadScreen(bool withAlpha) {
  GraphicsBackend* b = backend();
  return b ? b->ReadScreen(withAlpha) : PixelBuffer{};
}

int Graphics::drawCallsLastFrame() {
  GraphicsBackend* b = backend();
  return b ? b->drawCallsLastFrame() : 0;
}

int64_t Graphics::glErrorCount() {
  GraphicsBackend* b = backend();
  return b ? b->errorCount() : 0;
}
