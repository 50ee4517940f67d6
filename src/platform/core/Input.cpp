/*
 * Keeps the touch, key, mouse and wheel state that game code polls, and turns SDL events into
 * changes of it. Each frame starts with NewFrame, which expires the one-frame flags; the Inject
 * calls then apply what happened, and the readers report the result until the next NewFrame. Real
 * events pass through HandleSdlEvent to the same Inject calls that scripts use, so both follow the
 * same rules. Finger 0 doubles as the left mouse button, so its presses and releases update both
 * sets of state. All state is static and has no locking.
 */
#include "platform/core/Input.h"

#include <SDL.h>

namespace Engine {

// Searches only the live slots, 0 to count_ - 1. The slot is a position in touches_, not the
// finger id, and can change when NewFrame compacts the array.
int Input::FindSlot(int fingerId) {
    for (int i = 0; i < count_; ++i)
        if (touches_[i].fingerId == fingerId) return i;
    return -1;
}

int Input::touchCount() {
    if (multiTouch_) return count_;
    return count_ > 0 ? 1 : 0;  // with multi-touch off only the first finger is seen
}

// The index must be below touchCount(). The reference points into the live array, so its contents
// change with the next injection or NewFrame.
const Touch& Input::GetTouch(int index) { return touches_[index]; }

bool Input::GetKey(KeyCode key) { return keys_[static_cast<size_t>(key)] & 1; }
bool Input::GetKeyDown(KeyCode key) { return keys_[static_cast<size_t>(key)] & 2; }
bool Input::TakeKeyDown(KeyCode key) {
    uint8_t& k = keys_[static_cast<size_t>(key)];
    const bool down = k & 2;
    // Clears only the down bit. The held bit stays, so GetKey still reports the key and a second
    // down event cannot raise the press again.
    k = static_cast<uint8_t>(k & ~2);
    return down;
}
bool Input::GetKeyUp(KeyCode key) { return keys_[static_cast<size_t>(key)] & 4; }

void Input::NewFrame() {
    // Ended touches were seen for one frame; the rest become stationary until they move, and a
    // release held back from the frame of its press ends now.
    int w = 0;
    // Compacts in place, keeping the order of the survivors. w never passes i, so no unread touch
    // is overwritten. If fingers 0 and 1 are down and 0 has ended, finger 1 moves to index 0.
    for (int i = 0; i < count_; ++i) {
        Touch t = touches_[i];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = t.releaseNextFrame ? TouchPhase::Ended : TouchPhase::Stationary;
        t.releaseNextFrame = false;
        t.deltaPosition = {};
        touches_[w++] = t;
    }
    count_ = w;
    // Keeps the held bit and drops the down and up bits, which last one frame.
    for (auto& k : keys_) k &= 1;
    mouseWentDown_ = false;
    // Delivers a button release held back by InjectTouchUp. The flag must be read here before it
    // is cleared below, or the button would stay down.
    mouseWentUp_ = mouseUpNextFrame_;
    if (mouseUpNextFrame_) mouseDown_ = false;
    mouseUpNextFrame_ = false;
    scrollDelta_ = {};
}

void Input::InjectTouchDown(int fingerId, Vector2 position) {
    int slot = FindSlot(fingerId);
    if (slot < 0) {
        // With all slots taken the press is dropped before any mouse state changes.
        if (count_ >= MaxTouches) return;
        slot = count_++;
    }
    // Overwrites the whole slot, so takenByUi and releaseNextFrame return to false even when the
    // finger id was already present.
    touches_[slot] = {fingerId, position, {}, TouchPhase::Began};
    if (fingerId == 0) {
        mouseDown_ = mouseWentDown_ = true;
        mouseUpNextFrame_ = false;
        mousePosition_ = position;
    }
}

void Input::InjectTouchMove(int fingerId, Vector2 position) {
    int slot = FindSlot(fingerId);
    // Updated before the slot check, so the pointer follows a mouse that moves with no button
    // pressed.
    if (fingerId == 0) mousePosition_ = position;
    if (slot < 0) return;
    Touch& t = touches_[slot];
    // Adds up all moves of the frame: going from x 10 to 14 and then 20 gives 4 + 6 = 10.
    t.deltaPosition += position - t.position;
    t.position = position;
    // A touch that moves in its first frame stays Began, otherwise readers would miss the press.
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
}

void Input::InjectTouchUp(int fingerId, Vector2 position) {
    int slot = FindSlot(fingerId);
    if (fingerId == 0) {
        mousePosition_ = position;
        // Pressed and released within one frame: the button stays down for now and NewFrame
        // reports the release, so the press and the release are seen in separate frames.
        if (mouseWentDown_) {
            mouseUpNextFrame_ = true;
        } else {
            mouseDown_ = false;
            mouseWentUp_ = true;
        }
    }
    if (slot < 0) return;
    Touch& t = touches_[slot];
    t.deltaPosition += position - t.position;
    t.position = position;
    if (t.phase == TouchPhase::Began)
        t.releaseNextFrame = true;
    else
        t.phase = TouchPhase::Ended;
}

void Input::InjectScroll(Vector2 position, Vector2 notches) {
    mousePosition_ = position;
    scrollDelta_ += notches;
}

void Input::MarkTakenByUi(int fingerId) {
    if (const int slot = FindSlot(fingerId); slot >= 0) touches_[slot].takenByUi = true;
}

// Looks at index 0, the oldest touch still held in the array, whatever its finger id. Don't keep
// the pointer across frames, as NewFrame may put another touch in that slot.
const Touch* Input::GameTouch() {
    if (touchCount() == 0 || touches_[0].takenByUi) return nullptr;
    return &touches_[0];
}

void Input::InjectKey(KeyCode key, bool down) {
    uint8_t& k = keys_[static_cast<size_t>(key)];
    // A down event for a key already held changes nothing, so the down bit is set only on a real
    // transition.
    if (down && !(k & 1)) k |= 1 | 2;
    // The down bit survives a release in the same frame: 3 becomes 6, so GetKeyDown and GetKeyUp
    // are both true while GetKey is false. Keys, unlike touches, do not hold the release back.
    if (!down && (k & 1)) k = static_cast<uint8_t>((k & ~1) | 4);
}

namespace {
KeyCode Translate(SDL_Keycode code) {
    // The offset arithmetic needs the letters, digits and function keys to stay consecutive in
    // KeyCode: SDLK_c is 2 past SDLK_a and so gives A + 2, which is C.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's Back key
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        default: return KeyCode::None;
    }
}
}  // namespace

bool Input::HandleSdlEvent(const SDL_Event& e, int width, int height) {
    // SDL measures y from the top, Input from the bottom: with height 720, y 20 becomes 700.
    auto flip = [height](float x, float y) { return Vector2{x, static_cast<float>(height) - y}; };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat from a held key is consumed but not injected.
            if (e.key.repeat) return true;
            KeyCode k = Translate(e.key.keysym.sym);
            if (k != KeyCode::None) InjectKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            realTouchSeen_ = true;
            // SDL's finger ids are large and arbitrary; ours are small, the first finger down is 0.
            static std::array<std::pair<SDL_FingerID, int>, MaxTouches> map{};
            static int mapped = 0;
            int id = -1;
            for (int i = 0; i < mapped; ++i)
                if (map[i].first == e.tfinger.fingerId) id = map[i].second;
            // Only a finger-down creates a mapping. A motion or release from an unmapped finger
            // keeps id -1 and is swallowed below.
            if (id < 0 && e.type == SDL_FINGERDOWN && mapped < MaxTouches) {
                id = 0;
                // Finds the smallest free id: if 0 and 1 are in use and 0 lifts, the next finger
                // gets 0 again and drives the mouse state.
                for (bool used = true; used;) {
                    used = false;
                    for (int i = 0; i < mapped; ++i) used |= map[i].second == id;
                    if (used) ++id;
                }
                map[mapped++] = {e.tfinger.fingerId, id};
            }
            if (id < 0) return true;
            // Frees the mapping once id has been read, so the release below still carries it. The
            // last entry fills the gap.
            if (e.type == SDL_FINGERUP)
                for (int i = 0; i < mapped; ++i)
                    if (map[i].first == e.tfinger.fingerId) map[i] = map[--mapped];
            // Finger coordinates arrive as fractions of the window, so they are scaled to pixels
            // before the flip.
            Vector2 p = flip(e.tfinger.x * width, e.tfinger.y * height);
            if (e.type == SDL_FINGERDOWN)
                InjectTouchDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                InjectTouchMove(id, p);
            else
                InjectTouchUp(id, p);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
            // SDL can synthesise mouse events from touches. Skipping those keeps one press from
            // being injected twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            InjectTouchDown(0, flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            InjectTouchMove(0, flip(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            InjectTouchUp(0, flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // Natural scrolling flips what the device reports; the notches here are the wheel's own.
            const float turn = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InjectScroll(flip(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)),
                         {e.wheel.preciseX * turn, e.wheel.preciseY * turn});
            return true;
        }
        case SDL_DROPFILE: {
            // SDL hands the path over to us to free.
            if (e.drop.file) {
                const std::string path(e.drop.file);
                SDL_free(e.drop.file);
                fileDropped.Raise(path);
            }
            return true;
        }
        default: return false;
    }
}

// Drops everything held without reporting a release: no Ended phase and no key-up follows.
void Input::Reset() {
    count_ = 0;
    keys_ = {};
    mouseDown_ = mouseWentDown_ = mouseWentUp_ = mouseUpNextFrame_ = false;
    scrollDelta_ = {};
    realTouchSeen_ = false;
}

}  // namespace Engine
