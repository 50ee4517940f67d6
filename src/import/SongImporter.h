#pragma once
// The queue of a player's songs being added: each file dropped on the window, typed in, picked
// on the phone or named on the command line runs through the import pipeline on a worker, one at
// a time, while the game thread only reads the running one's progress. Persistent: the first
// instance survives scene changes; a later one destroys itself as it is created.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "import/ImportPipeline.h"
#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace Tonvale::Import {

class SongImporter final : public Engine::PersistentSingleton<SongImporter> {
public:
    ImportSettings settings;  // the limits of what is added

    SongImporter();
    ~SongImporter() override;
    SongImporter(const SongImporter&) = delete;
    SongImporter& operator=(const SongImporter&) = delete;

    static inline Engine::Event<const StoredSong&> songAdded;          // stored and ready to list
    static inline Engine::Event<const std::string&, Problem> refused;  // file name, why
    static inline Engine::Event<int32_t> songRemoved;                  // its files are gone
    static inline Engine::Event<> queueChanged;                        // an import was queued, ended or cancelled

    // Queues the file; its ticket, or 0 when it is refused at once (the songs would be too many).
    int Add(const std::string& path);
    // Stops and forgets the import at once; its worker ends at its next check and leaves nothing.
    void Cancel(int ticket);
    // Deletes the stored song's files; false when it was not stored.
    bool Remove(int32_t id);

    // Imports queued or running, in order; the first one runs.
    int ImportCount() const { return static_cast<int>(jobs_.size()); }
    int TicketAt(int i) const;
    const std::string& FileNameAt(int i) const;  // the file's name, without its folder
    float ProgressAt(int i) const;               // 0..1; 0 while waiting
    bool RunningAt(int i) const;
    int StoredCount() const { return storedCount_; }

    void Update() override;

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    struct Job;
    void StartNext();
    std::deque<std::unique_ptr<Job>> jobs_;      // the front one runs once it has a worker
    std::deque<std::unique_ptr<Job>> stopping_;  // cancelled while running: kept until the worker ends
    int nextTicket_ = 1;
    int storedCount_ = 0;
    Engine::EventToken dropToken_ = 0;
};

}  // namespace Tonvale::Import
