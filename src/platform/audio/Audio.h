#pragma once
// The audio system's entry: which output runs, the per-frame housekeeping and the virtual clock.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

enum class AudioMode {
    Device,   // the SDL audio device; falls back to Virtual when it cannot open
    Virtual,  // no sound card: the play position advances only with AdvanceVirtual
    Off,      // no mixing at all; sources keep their settings but never advance
};

struct AudioStats {
    int voicesInUse = 0;
    int streams = 0;                  // clip streams being refilled now
    int64_t streamFramesDecoded = 0;  // every frame the stream decoder has produced since Init
    size_t streamBufferBytes = 0;     // memory held by the rings of those streams
    int64_t underruns = 0;            // pulls from a stream that found nothing decoded
};

class Audio {
public:
    // Starts the system in the given mode (restarting it when already running). Never fails hard:
    // a device that cannot open gives the virtual device, with a log line.
    static void Init(AudioMode mode);
    static void Shutdown();
    static void Update();                        // once per frame on the game thread
    static void AdvanceVirtual(double seconds);  // mixes exactly that much time on the virtual device
    static AudioMode Mode();

    static int OutputRate();          // 48000
    static int OutputBufferFrames();  // frames per device callback (0 when virtual or off)
    // Seconds from the mix to the ear: one device buffer plus what the platform reports past it
    // (0 when virtual or off and nothing is reported).
    static double OutputLatency();
    // The output path's own latency past the device buffer, as the platform reports it (the
    // browser's audio context); 0 until it does, and again after Init.
    static void SetReportedOutputLatency(double seconds);
    // Music seconds a second of the steady clock plays on the device, as measured (1 when virtual or off).
    static double ClockRate();
    // The largest distance of a device callback from its smoothed clock so far, seconds (0 when virtual).
    static double ClockJitter();

    // Virtual device: what it has played. Capture is off by default so long runs keep no sink.
    static int64_t VirtualFramesPlayed();
    static void SetVirtualCapture(bool capture);
    static const std::vector<float>& VirtualOutput();  // interleaved stereo since capture began
    static void ClearVirtualOutput();

    static AudioStats Stats();
};

}  // namespace Engine
