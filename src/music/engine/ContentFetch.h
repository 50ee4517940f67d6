#pragma once
// One content file fetched into the writable folder: the answer streams into "<target>.part",
// is checked (ContentCheck) and only then takes its real name, so a refused or broken answer
// leaves the previous good copy, if any, in place and nothing under the real name otherwise.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "music/engine/ContentLimits.h"
#include "platform/core/Routine.h"

namespace Tonvale::BeatAudio {

class ContentFetch {
public:
    using Check = std::function<std::string(const std::filesystem::path&)>;  // "" or what is wrong
    // "" or the failure; refused: the answer arrived but was not a usable file (as opposed to a
    // transfer that failed), which the player is told about.
    using Done = std::function<void(const std::string& failure, bool refused)>;
    using Progress = std::function<void(float)>;  // 0..1 while running
    // True while the finished answer must wait: its checks, the move into place and the report
    // allocate and touch the disk, which a frame of play must not do.
    using Hold = std::function<bool()>;

    static constexpr std::string_view kPartSuffix = ".part";

    // GET of address into target, at most maxBytes, under the limits' time-outs; check runs on a
    // worker thread. A refused file is logged ("Refused the downloaded file ...") and deleted.
    static Engine::Routine Run(std::string address, std::filesystem::path target, std::uint64_t maxBytes,
                               ContentLimits limits, Check check, Done done, Progress progress = {}, Hold hold = {});
};

}  // namespace Tonvale::BeatAudio
