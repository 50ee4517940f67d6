#pragma once
// A daily view's live countdown ("Next gift in 07:05:09"), written into its text only when the
// second shown or the language changed, or when something else was written there meanwhile: the
// frames between two seconds allocate nothing, and once its strings have their room neither do
// the seconds.
#include <cstdint>
#include <string>

#include "daily/TimeCore.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Tonvale {

class CountdownText {
public:
    explicit CountdownText(int labelRow) : labelRow_(labelRow) {}
    // The label's row in the player's language, a space, and the time left as FormatDayCountdown
    // writes it (00:00:00 once it has run out).
    void Show(Engine::Text& text, TimeSpan left);

private:
    int labelRow_;
    int64_t seconds_ = -1;
    std::string language_, label_, written_;
};

}  // namespace Tonvale
