#pragma once
// What the daily popups share in the neon look: the full-screen layer over a dimmed menu, a glowing
// panel with its mark and title, the close cross, and (debug builds) a row of small buttons.
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Transform;
}  // namespace Engine

namespace Tonvale {

struct DailyPopupParts {
    Engine::RectTransform* layer = nullptr;  // the root's full-screen rectangle (claimed rewards fly here)
    Engine::RectTransform* overlay = nullptr;
    Engine::RectTransform* panel = nullptr;
    Engine::Button* close = nullptr;
};

// mark: the icon-font glyph over the title, on an object named markName.
DailyPopupParts BuildDailyPopupShell(Engine::GameObject& root, Engine::Vector2 size, Engine::Color tint,
                                     const char* mark, const char* markName, int titleRow);

// A wide rounded button with a caption from the text table, on an object named name.
Engine::Button& WideButton(Engine::Transform& parent, const char* name, Engine::Vector2 at, Engine::Color fill,
                           int caption);

// One small button per caption, left to right, on a row named "Debug Panel"; the row is *panel.
std::vector<Engine::Handle<Engine::Button>> DailyDebugRow(Engine::Transform& parent, Engine::Vector2 at,
                                                          std::span<const std::string_view> captions,
                                                          Engine::GameObject*& panel);

}  // namespace Tonvale
