#pragma once
// The device vibrator. Android drives the vibrator service of the host activity; elsewhere the
// platform's haptics (a rumble where one exists, nothing otherwise).
#include <vector>

namespace Tonvale {

class Vibration {
public:
    static void Vibrate(long milliseconds);
    // pattern: alternating off/on durations in milliseconds; repeat: index to loop from, -1 none.
    static void Vibrate(const std::vector<long>& pattern, int repeat);
    static void Cancel();
    static bool HasVibrator() { return true; }
};

}  // namespace Tonvale
