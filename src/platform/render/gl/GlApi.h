#pragma once
// The OpenGL entry points of the renderer and the window (platform-internal): OpenGL 3.3 core
// through the desktop loader, or OpenGL ES 3.0 (WebGL 2) in the browser, where
// BRIMFOLD_GLES is set and the few calls ES lacks take their ES form.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
#define BRIMFOLD_GLES 1
#else
#include <epoxy/gl.h>
#define BRIMFOLD_GLES 0
#endif
