/*
 * Runs imports one after another from a queue: Add appends a Job, StartNext gives the front one a
 * worker, and the worker fills the Job's outcome through RunImport. Update sees that it is done,
 * takes it off the queue, raises songAdded or refused and starts the next. The outcome may be read
 * only after the worker's IsDone. The stored count is taken from the disk in OnCreated and
 * adjusted in memory from then on.
 */
#include "import/SongImporter.h"

#include <filesystem>

#include "analysis/AnalysisWorker.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"

namespace Tonvale::Import {

using Engine::Debug;

// Held by unique_ptr so that its address stays the same while it moves between the queues; the
// worker's function keeps that address.
struct SongImporter::Job {
    int ticket = 0;
    std::string path;
    std::string fileName;
    ImportOutcome outcome;  // written by the worker before it is done
    // Declared after the path and the outcome, so it is destroyed first and its destructor waits
    // for the thread while both still exist.
    std::unique_ptr<Analysis::AnalysisWorker> worker;
    int loggedStep = 0;  // the last fifth of the progress logged
};

namespace {
constexpr int kLoggedSteps = 5;
}

SongImporter::SongImporter() = default;
// Defined here because deleting a Job needs its full type, which the header does not have.
SongImporter::~SongImporter() = default;

void SongImporter::OnCreated() {
    // Nothing runs yet, so whatever part or gone folder is there was left by a killed run.
    OwnSongStore::SweepLeftovers();
    storedCount_ = OwnSongStore::Count();
    dropToken_ = Engine::Input::fileDropped.Subscribe([](const std::string& path) {
        if (SongImporter* importer = Instance()) importer->Add(path);
    });
}

void SongImporter::OnDestroy() {
    if (dropToken_ != 0) Engine::Input::fileDropped.Unsubscribe(dropToken_);
    dropToken_ = 0;
    // The workers' destructors cancel and wait; a part folder they leave is swept at the next start.
    jobs_.clear();
    stopping_.clear();
}

int SongImporter::Add(const std::string& path) {
    const std::string fileName = std::filesystem::path(path).filename().string();
    // Queued imports count as songs: with a limit of 200, 198 stored and 2 queued refuse the next
    // one.
    if (storedCount_ + ImportCount() >= settings.maxSongs) {
        Debug::Log("[Import] refused " + fileName + ": too many songs");
        refused.Raise(fileName, Problem::TooMany);
        return 0;
    }
    auto job = std::make_unique<Job>();
    // Tickets start at 1, which leaves 0 to mean refused.
    job->ticket = nextTicket_++;
    job->path = path;
    // A path ending in a separator has no file name, so the path itself is shown.
    job->fileName = fileName.empty() ? path : fileName;
    Debug::Log("[Import] queued " + job->fileName);
    const int ticket = job->ticket;
    jobs_.push_back(std::move(job));
    StartNext();
    queueChanged.Raise();
    return ticket;
}

void SongImporter::StartNext() {
    // Does nothing while the front import has a worker, so it can be called after each change to
    // the queue.
    if (jobs_.empty() || jobs_.front()->worker) return;
    Job* job = jobs_.front().get();
    Debug::Log("[Import] analysing " + job->fileName);
    // The settings are copied, so changing them later affects only imports not yet started.
    job->worker = std::make_unique<Analysis::AnalysisWorker>(
        [job, settings = settings](Analysis::AnalysisWorker::Control& control) {
            job->outcome = RunImport(job->path, settings, control);
        });
}

void SongImporter::Cancel(int ticket) {
    for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
        if ((*it)->ticket != ticket) continue;
        Debug::Log("[Import] cancelled " + (*it)->fileName);
        if ((*it)->worker) {
            (*it)->worker->Cancel();
            // Destroying the Job here would make the caller wait for its worker; Update lets it go
            // once it is done.
            stopping_.push_back(std::move(*it));
        }
        jobs_.erase(it);
        StartNext();
        queueChanged.Raise();
        return;
    }
}

bool SongImporter::Remove(int32_t id) {
    if (!OwnSongStore::Remove(id)) return false;
    if (storedCount_ > 0) --storedCount_;
    Debug::Log("[Import] removed own song " + std::to_string(id));
    songRemoved.Raise(id);
    return true;
}

// The indexed getters do not check i, which must be from 0 to ImportCount() - 1. An index shifts
// as the queue moves; a ticket does not.
int SongImporter::TicketAt(int i) const { return jobs_[static_cast<size_t>(i)]->ticket; }

const std::string& SongImporter::FileNameAt(int i) const { return jobs_[static_cast<size_t>(i)]->fileName; }

float SongImporter::ProgressAt(int i) const {
    const Job& job = *jobs_[static_cast<size_t>(i)];
    return job.worker ? job.worker->Progress() : 0.0f;
}

bool SongImporter::RunningAt(int i) const { return jobs_[static_cast<size_t>(i)]->worker != nullptr; }

void SongImporter::Update() {
    std::erase_if(stopping_, [](const std::unique_ptr<Job>& job) { return job->worker->IsDone(); });
    // The log follows the running import by fifths: a handful of lines, the frames between read
    // one atomic and write nothing.
    if (!jobs_.empty() && jobs_.front()->worker) {
        Job& running = *jobs_.front();
        // Progress 0.47 gives step 2 and logs 40 %; a jump from 0.1 to 0.7 logs 60 % alone.
        const int step = static_cast<int>(running.worker->Progress() * kLoggedSteps);
        if (step > running.loggedStep) {
            running.loggedStep = step;
            Debug::Log("[Import] " + running.fileName + " at " + std::to_string(step * 100 / kLoggedSteps) + " %");
        }
    }
    if (jobs_.empty() || !jobs_.front()->worker || !jobs_.front()->worker->IsDone()) return;
    // Taken off the queue before the events, so a listener sees a count without it and may call
    // Add.
    std::unique_ptr<Job> job = std::move(jobs_.front());
    jobs_.pop_front();
    const ImportOutcome& outcome = job->outcome;
    if (outcome.problem == Problem::None && outcome.song) {
        ++storedCount_;
        Debug::Log("[Import] added " + job->fileName + ": " + outcome.reason);
        songAdded.Raise(*outcome.song);
    } else if (outcome.problem != Problem::Cancelled) {
        Debug::LogWarning("[Import] refused " + job->fileName + ": " + ProblemName(outcome.problem) + " (" +
                          outcome.reason + ")");
        refused.Raise(job->fileName, outcome.problem);
    }
    StartNext();
    queueChanged.Raise();
}

}  // namespace Tonvale::Import
