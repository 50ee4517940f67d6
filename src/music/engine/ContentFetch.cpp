/*
 * Runs one download as a routine that is resumed frame by frame: transfer into a side file,
 * optional hold, check on a worker, then a move onto the target. Each way out calls done once: the
 * error text with false for a failed transfer, the reason with true for a refused file, an empty
 * text with false for success.
 */
#include "music/engine/ContentFetch.h"

#include <memory>
#include <system_error>

#include "music/engine/ContentCheck.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/Files.h"

namespace Tonvale::BeatAudio {

namespace fs = std::filesystem;
using Engine::Debug;

// Arguments are taken by value because the routine outlives the call that starts it; references
// could dangle after the first wait.
Engine::Routine ContentFetch::Run(std::string address, fs::path target, std::uint64_t maxBytes, ContentLimits limits,
                                  Check check, Done done, Progress progress, Hold hold) {
    fs::path part = target;
    part += std::string(kPartSuffix);
    Engine::Files::CreateFolder(target.parent_path());
    std::shared_ptr<Engine::HttpRequest> request = Engine::Http::Download(address, part.string(),
                                                                          limits.Options(maxBytes));
    while (!request->IsDone()) {
        if (progress) progress(request->Progress());
        co_await Engine::NextFrame{};
    }
    // Waiting costs a call a frame and allocates nothing.
    while (hold && hold()) co_await Engine::NextFrame{};
    if (request->IsError()) {
        Debug::LogError(request->Error());
        done(request->Error(), false);
        co_return;
    }
    std::string problem = ContentCheck::AnswerProblem(*request);
    if (problem.empty() && check) {
        std::shared_ptr<ContentCheck> job = ContentCheck::Start([check, part] { return check(part); });
        co_await job;
        // A run may have started while the worker checked; even taking its verdict allocates.
        while (hold && hold()) co_await Engine::NextFrame{};
        problem = job->Problem();
    }
    // The move is tried only when no problem was found, and its own failure joins the refusal path
    // below, which deletes the side file.
    if (problem.empty() && !Engine::Files::Move(part, target)) problem = "cannot move it into place";
    if (!problem.empty()) {
        std::error_code ignored;
        fs::remove(part, ignored);
        Debug::LogError("Refused the downloaded file " + target.filename().string() + ": " + problem);
        done(problem, true);
        co_return;
    }
    done({}, false);
}

}  // namespace Tonvale::BeatAudio
