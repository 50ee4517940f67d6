#pragma once
// The UI as a driver from outside sees it: every element of the active canvases in draw order, with
// its object path, kind, rectangle in reference coordinates (1080x1920, origin top left), whether
// it shows and takes a tap, its text and how the text looks, the colour it is drawn over and the
// popup it belongs to. Input scripts find their targets in it; --dump-ui writes it as JSON.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Engine {
class GameObject;
}

namespace Beatbound {

struct UiElement {
    std::string path;                  // object names from the scene root, "Name[i]" among same-named siblings
    std::string kind;                  // button, toggle, input, slider, scroll view, text, image, rect
    float x = 0, y = 0, w = 0, h = 0;  // reference coordinates of the screen rectangle, y down
    bool visible = false;              // active, not faded out, on screen and not clipped away
    bool outside = false;  // drawn, but off the screen or clipped away (a page that scrolls, or out of reach)
    bool clipped = false;  // a mask above cuts the element: shown* is the part drawn
    float shownX = 0, shownY = 0, shownW = 0, shownH = 0;
    bool interactable = false;  // a control that takes a finger now (enabled, not disabled by a group)
    bool hasText = false;       // labels, buttons with a label, input fields
    std::string text;           // a button's: its label's; an input field's: what it holds
    std::string placeholder;    // input fields
    float textSize = 0;         // reference points per em, as laid out (best fit included)
    int missingGlyphs = 0;      // characters no font has, drawn as the missing-glyph box
    Engine::Color textColor{};
    Engine::Color behind{};           // what the element is drawn over, at its centre (alpha: coverage)
    std::string popup;                // the popup the element belongs to; empty when none
    std::vector<std::string> labels;  // shown texts a tap-text step may name (own and inner labels)
    Engine::Handle<Engine::GameObject> object;
    Engine::Vector2 centre{};  // screen pixels, origin bottom left
};

// The elements of every active canvas, in draw order (later ones are drawn on top).
std::vector<UiElement> CollectUi();

// The UI as JSON text, and written to a file (false and a log line when it cannot be written).
std::string UiDumpJson(const std::vector<UiElement>& elements);
bool WriteUiDump(const std::string& path);

// True when an active behaviour of the object answers a finger (click, press or drag).
bool TakesPointer(const Engine::GameObject& object);

// Whether an element's path is `path`, or ends with it at a '/' boundary.
bool PathMatches(std::string_view elementPath, std::string_view path);

// Reference coordinates (1080x1920, origin top left) to screen pixels (origin bottom left), and back.
Engine::Vector2 ReferenceToScreen(float x, float y);
Engine::Vector2 ScreenToReference(Engine::Vector2 screen);

}  // namespace Beatbound
