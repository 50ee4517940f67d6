#pragma once
// The one place the GL ES 3.0 entry points come from: libepoxy on desktop (phones include
// <GLES3/gl3.h> here instead).
#include <epoxy/gl.h>
