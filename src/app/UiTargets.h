#pragma once
// Finds what an input script names in the UI: the element to tap for a path or a shown text, and
// whether a path is on screen. When nothing fits, the reason names the closest candidates.
#include <string>
#include <string_view>
#include <vector>

#include "app/UiDump.h"

namespace Beatbound {

// The topmost visible, interactable element whose path matches, reachable by a finger at its
// centre; nullptr and the reason otherwise.
const UiElement* FindByPath(const std::vector<UiElement>& ui, std::string_view path, std::string& why);
// The same for an element showing exactly this text (a control's label, an input's text or placeholder).
const UiElement* FindByText(const std::vector<UiElement>& ui, std::string_view text, std::string& why);
// A visible element whose path matches, or nullptr.
const UiElement* FindVisible(const std::vector<UiElement>& ui, std::string_view path);
// The elements closest to a path, for messages: "path (hidden, not interactable)", ...
std::string ClosePaths(const std::vector<UiElement>& ui, std::string_view path, size_t count = 5);

}  // namespace Beatbound
