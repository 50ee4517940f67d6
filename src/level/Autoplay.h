#pragma once
// A bot finger for the play scene. It injects touches through the same input path a player's
// finger takes, before the behaviours of each frame run: it taps the overlay to start (or to resume
// after a continue or a lost focus), then holds the finger down and drags it so that the ball
// stands where the mode wants it when it reaches each tile. Before a tap it lets the requests in
// flight (the launch's catalogue fetch) finish, so a run measures play alone.
//   perfect: dead centre of every tile;
//   good:    0.21 … 0.29 units off every tile's centre, on the side away from its fake tiles;
//   miss:N:  the first run of the session is the scripted miss: each ball life lands N tiles, then
//            steers off the track; every later run (a song from the list, the next song, a
//            replay) plays perfect, so one unattended session can miss, continue and still finish.
#include <optional>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Tonvale {

class CharacterController;
class GameController;
class GenMap;
class Jumpable;

class Autoplay {
public:
    enum class Mode { Perfect, Good, Miss };
    struct Options {
        Mode mode = Mode::Perfect;
        int missAfter = 0;         // scored landings before steering off (Miss)
        float goodOffset = 0.25f;  // units off the centre (Good), between 0.21 and 0.29
        int settleFrames = 3;      // frames the overlay is on screen before a tap: no finger is faster
        int networkWaitFrames =
            60;  // frames (30 ms of real time each) a tap waits, at most, for HTTP requests in flight
    };

    // "perfect", "good" or "miss:N"; nothing for anything else.
    static std::optional<Options> Parse(std::string_view text);

    explicit Autoplay(Options options);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    const Options& options() const { return options_; }
    int taps() const { return taps_; }  // starts and resumes tapped
    int runs() const { return runs_; }  // play scenes met so far; the first is run 1

    // One frame of the bot; the installed hook calls it before the frame's updates.
    void Tick();

private:
    bool Find();
    bool Missing(const CharacterController& ball) const;
    float DesiredX(const CharacterController& ball) const;
    float TileX(const Jumpable& tile) const;
    void Press(Engine::Vector2 position);
    void Release();

    Options options_;
    int hook_ = 0;
    bool fingerDown_ = false;
    int taps_ = 0;
    int runs_ = 0;
    int overlayFrames_ = 0;      // frames the tap-to-start overlay has been waiting
    int deathsSeen_ = 0;         // ends of the ball met in this run
    int lifeStartLandings_ = 0;  // the ball's landings when its current life began
    Engine::Vector2 finger_{};
    Engine::Handle<CharacterController> ball_;
    Engine::Handle<GameController> game_;
    Engine::Handle<GenMap> map_;
};

}  // namespace Tonvale
