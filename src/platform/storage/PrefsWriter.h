#pragma once
// The preference store's writer thread. The main thread hands it each save as a set of changes
// and goes on at once; the thread commits them in the order they were handed over (saves waiting
// together go in one transaction), retries later while another process holds the file, and when
// the file goes bad sets it aside and writes everything it has to a fresh one. It also takes the
// last-good copy. Flush waits until every save handed over is on disk.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/storage/PrefsDatabase.h"

namespace Engine {

class PrefsWriter {
public:
    // Takes over db (opened for writing) holding rows.
    PrefsWriter(PrefsDatabase::Db db, std::filesystem::path file, PrefsDatabase::Rows rows);
    // Writes everything handed over (giving up after a few seconds on a file another process
    // holds), then stops the thread.
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    void Submit(PrefsDatabase::Changes changes);
    // Asks for a last-good copy once the saves handed over so far are written.
    void RequestLastGoodCopy();
    // Waits for every save handed over so far; false when they could not all be written (the file
    // cannot be written at all, or another process still holds it after the wait).
    bool Flush(std::chrono::milliseconds wait);
    // False once no file can be written any more (values then live only in memory).
    bool Writing() const;

private:
    struct Queued {
        PrefsDatabase::Changes changes;
        uint64_t upTo;  // the count of saves handed over once these are written
    };
    void Run();
    // Runs on the writer thread without the lock.
    bool Write(const PrefsDatabase::Changes& changes, bool& busy);
    void CopyLastGood();

    std::filesystem::path file_;
    PrefsDatabase::Db db_;         // the writer thread's; null once writing has failed for good
    PrefsDatabase::Rows written_;  // what the file holds: rewritten in full when the file goes bad

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Queued> queue_;
    uint64_t submitted_ = 0, committed_ = 0;  // counts of saves
    bool copyWanted_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    bool busyLogged_ = false;
    std::chrono::steady_clock::time_point giveUpAt_{};  // while stopping: last moment to retry a held file
    std::thread thread_;
};

}  // namespace Engine
