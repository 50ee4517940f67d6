#pragma once
// The one place the GL ES 3.0 entry points come from: libepoxy on desktop, WebGL2 in the browser
// (phones include <GLES3/gl3.h> here too).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
