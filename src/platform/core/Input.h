#pragma once
// Touches and keys as behaviours read them each frame. The window layer (or a headless script)
// feeds events in; the mouse acts as the first finger on desktop.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Math.h"

union SDL_Event;

namespace Engine {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{};       // pixels, origin bottom-left like screen-space UI
    Vector2 deltaPosition{};  // pixels since last frame
    TouchPhase phase = TouchPhase::Began;
    // The press landed on the UI (an overlay, popup or ad): the whole touch, release included,
    // belongs to it and the game underneath ignores it.
    bool takenByUi = false;
    // Released in the frame it began (a quick tap or click): it stays Began for that frame and
    // ends on the next, so every reader sees the press.
    bool releaseNextFrame = false;
};

enum class KeyCode : uint16_t {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

class Input {
public:
    static constexpr int MaxTouches = 10;

    static int touchCount();
    static const Touch& GetTouch(int index);
    static bool multiTouchEnabled() { return multiTouch_; }
    static void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);  // went down this frame
    // GetKeyDown, and the press is used up: later readers in this frame see no press. What covers
    // the screen takes Back this way so nothing underneath answers it as well.
    static bool TakeKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button) { return button == 0 && mouseDown_; }
    static bool GetMouseButtonDown(int button) { return button == 0 && mouseWentDown_; }
    static bool GetMouseButtonUp(int button) { return button == 0 && mouseWentUp_; }
    static Vector2 mousePosition() { return mousePosition_; }
    // Wheel notches this frame (fractions from precise wheels and touchpads): y > 0 away from the
    // player, x > 0 to the right. The UI scrolls the list under mousePosition().
    static Vector2 mouseScrollDelta() { return scrollDelta_; }

    // Feeding, once per frame: NewFrame() first, then events or injected input.
    static void NewFrame();
    static void InjectTouchDown(int fingerId, Vector2 position);
    static void InjectTouchMove(int fingerId, Vector2 position);
    static void InjectTouchUp(int fingerId, Vector2 position);
    static void InjectKey(KeyCode key, bool down);
    static void InjectScroll(Vector2 position, Vector2 notches);
    // The event system marks a touch whose press hit the UI.
    static void MarkTakenByUi(int fingerId);
    // The first finger as the game sees it: null when there is none or the UI took it.
    static const Touch* GameTouch();
    // Translates an SDL event; screenHeight flips y to bottom-left origin. Returns true if used.
    static bool HandleSdlEvent(const SDL_Event& event, int screenWidth, int screenHeight);
    // A file dropped onto the window (its path), raised as the frame's events are read.
    static inline Event<const std::string&> fileDropped;
    static void Reset();

private:
    static int FindSlot(int fingerId);

    static inline std::array<Touch, MaxTouches> touches_{};
    static inline int count_ = 0;
    static inline bool multiTouch_ = false;
    static inline std::array<uint8_t, static_cast<size_t>(KeyCode::Count)> keys_{};  // bit0 held, bit1 down, bit2 up
    static inline bool mouseDown_ = false, mouseWentDown_ = false, mouseWentUp_ = false;
    static inline bool mouseUpNextFrame_ = false;  // the button came up in the frame it went down
    static inline Vector2 mousePosition_{};
    static inline Vector2 scrollDelta_{};
    static inline bool realTouchSeen_ = false;
};

}  // namespace Engine
