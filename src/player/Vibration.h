#pragma once
// The device vibrator. Android drives the vibrator service of the host activity; elsewhere the
// platform's haptics (a rumble where one exists, nothing otherwise). Nothing vibrates while the
// player has switched vibration off.
#include <functional>
#include <vector>

namespace Tonvale {

class Vibration {
public:
    static void Vibrate(long milliseconds);
    // pattern: alternating off/on durations in milliseconds; repeat: index to loop from, -1 none.
    static void Vibrate(const std::vector<long>& pattern, int repeat);
    static void Cancel();
    static bool HasVibrator() { return true; }

    // Where a vibration goes; empty: the device's vibrator (tests count the calls here).
    static inline std::function<void()> vibrator;
};

}  // namespace Tonvale
