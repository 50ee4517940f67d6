#pragma once
// What the music player reads and calls on the run controller of the play scene. The run
// controller implements it; the music library does not know the level's classes.
namespace Tonvale::BeatAudio {

class IMusicRun {
public:
    virtual bool PausedByFocusLoss() const = 0;  // music paused because the app lost focus
    virtual void ClearPausedByFocusLoss() = 0;
    virtual bool EndlessMode() const = 0;   // the song loops faster each round
    virtual void CompleteLoop() = 0;        // one endless round done; raises SpeedFactor
    virtual float SpeedFactor() const = 0;  // clock rate, 1..2; the music's pitch follows it

protected:
    ~IMusicRun() = default;
};

}  // namespace Tonvale::BeatAudio
