#include "player/Vibration.h"

#include "platform/device/Device.h"
#include "player/PlayerStore.h"

namespace Tonvale {

// The platform layer owns the vibrator service and its duration handling; durations and patterns
// reach it as one short rumble, the most the desktop haptics offer.
// Every call honours the player's vibration switch.
void Vibration::Vibrate(long milliseconds) {
    if (milliseconds > 0 && PlayerStore::IsVibrationOn()) Engine::Device::Vibrate();
}

void Vibration::Vibrate(const std::vector<long>& pattern, int /*repeat*/) {
    if (!PlayerStore::IsVibrationOn()) return;
    for (long duration : pattern) {
        if (duration > 0) {
            Engine::Device::Vibrate();
            return;
        }
    }
}

void Vibration::Cancel() {}

}  // namespace Tonvale
