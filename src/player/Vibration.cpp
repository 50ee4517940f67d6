#include "player/Vibration.h"

#include "platform/device/Device.h"
#include "player/PlayerStore.h"

namespace Tonvale {

namespace {
void Rumble() {
    if (Vibration::vibrator)
        Vibration::vibrator();
    else
        Engine::Device::Vibrate();
}
}  // namespace

// The platform layer owns the vibrator service and its duration handling; durations and patterns
// reach it as one short rumble, the most the desktop haptics offer.
void Vibration::Vibrate(long milliseconds) {
    if (milliseconds > 0 && PlayerStore::IsVibrationOn()) Rumble();
}

void Vibration::Vibrate(const std::vector<long>& pattern, int /*repeat*/) {
    if (!PlayerStore::IsVibrationOn()) return;
    for (long duration : pattern) {
        if (duration > 0) {
            Rumble();
            return;
        }
    }
}

void Vibration::Cancel() {}

}  // namespace Tonvale
