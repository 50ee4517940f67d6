#pragma once
// Shared by the fuzz targets: the input as text, and a check that stops the run when a property
// the code promises does not hold (libFuzzer keeps the input that did it).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"

namespace Fuzz {

// The readers log what they refuse; at millions of inputs that is only noise. Call first.
inline void Quiet() {
    static const bool done = (Engine::Debug::SetConsoleEnabled(false), true);
    (void)done;
}

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

}  // namespace Fuzz
