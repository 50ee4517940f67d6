#pragma once
// The bot player's part in the main menu (--autoplay without --play): once the song list is ready
// and the loading overlay has gone, it taps the play button of one song whose files are not stored
// yet, so the song is downloaded with its progress in the cell and then played. Once a session.
#include <string_view>

#include "platform/core/Event.h"

namespace Tonvale {
class CellBaiHat;
}

namespace Beatbound {

class MenuAutopilot {
public:
    struct Options {
        int settleFrames = 30;  // frames the ready list is on screen before the tap: no finger is faster
    };

    explicit MenuAutopilot(Options options);
    ~MenuAutopilot();
    MenuAutopilot(const MenuAutopilot&) = delete;
    MenuAutopilot& operator=(const MenuAutopilot&) = delete;

    bool tapped() const { return tapped_; }

    // One frame of the bot; the installed hook calls it before the frame's updates.
    void Tick();

    // The song's audio and beat map are in neither the writable nor the packaged folder.
    static bool NeedsDownload(const Tonvale::CellBaiHat& cell);

private:
    Tonvale::CellBaiHat* ChooseCell() const;

    Options options_;
    int hook_ = 0;
    Engine::EventToken readyToken_ = 0, sceneToken_ = 0;
    bool listReady_ = false;
    int readyFrames_ = 0;
    bool tapped_ = false;
};

}  // namespace Beatbound
