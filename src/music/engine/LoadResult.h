#pragma once
// One record per report of an asynchronous load, as one callback receives it: reports before the
// last carry the progress; the last says finished and how (done, failed with the text, or
// cancelled), with the answer while the callback runs.
#include <functional>
#include <string>

namespace Engine {
class HttpRequest;
}

namespace Tonvale::BeatAudio {

struct LoadResult {
    bool finished = false;                   // the last report of the call; earlier ones carry progress only
    bool failed = false;                     // finished without what was asked: message says why
    bool cancelled = false;                  // finished by a cancel (failed too)
    float progress = 0;                      // 0..1
    std::string message;                     // failed: the error text; done: the content manager's note, if any
    Engine::HttpRequest* request = nullptr;  // done: the answer (bytes, headers), during the callback only

    bool ok() const { return finished && !failed; }

    static LoadResult Done(std::string note = {}) {
        LoadResult r;
        r.finished = true;
        r.progress = 1;
        r.message = std::move(note);
        return r;
    }
    static LoadResult Failed(std::string error) {
        LoadResult r = Done(std::move(error));
        r.failed = true;
        return r;
    }
};

using LoadCallback = std::function<void(const LoadResult&)>;

}  // namespace Tonvale::BeatAudio
