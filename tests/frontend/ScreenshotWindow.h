#pragma once
// The one headless window the screenshot tests of this binary draw into (540×960); null without
// GL ES 3.0.
#include <memory>

#include "platform/window/Window.h"

namespace FrontendTest {

inline Engine::Window* SharedWindow() {
    static std::unique_ptr<Engine::Window> window = Engine::Window::Create(
        {.title = "frontend-screens", .width = 540, .height = 960, .headless = true});
    return window.get();
}

}  // namespace FrontendTest
