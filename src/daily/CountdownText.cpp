/*
 * Rewrites a label-and-time countdown only when its second, its language or the text on screen has
 * changed.
 */
#include "daily/CountdownText.h"

#include <algorithm>
#include <chrono>

#include "platform/ui/Text.h"
#include "player/Localization.h"

namespace Tonvale {

void CountdownText::Show(Engine::Text& text, TimeSpan left) {
    // The clamp keeps this at 0 or above, so the initial seconds_ of -1 cannot match and the first
    // call writes.
    const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(std::max(left, TimeSpan::zero())).count();
    const std::string& language = Localization::CurrentLanguage();
    if (seconds == seconds_ && language == language_ && text.text() == written_) return;
    if (language != language_ || label_.empty()) {
        language_ = language;
        label_ = Localization::Text(labelRow_);
    }
    seconds_ = seconds;
    char time[16];
    FormatDayCountdown(seconds, time);
    written_.assign(label_);
    written_ += ' ';
    written_ += time;
    text.SetText(written_);
}

}  // namespace Tonvale
