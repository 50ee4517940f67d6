#pragma once
// The preference store's writer thread. The main thread hands it each save as a set of changes
// and goes on at once; the thread commits them in the order they were handed over (saves waiting
// together go in one transaction), retries later while another process holds the file or the disk
// is full, and when the file goes bad sets it aside and writes everything it has to a fresh one.
// It also takes the last-good copy. Flush waits until every save handed over is on disk.
#include <atomic>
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
    // Takes over db (opened for writing) holding rows. A null db is a file that could not be opened
    // for writing (a full disk): it is opened again at the first save and written whole. noRoom:
    // the disk is known to be full already (until a save lands).
    PrefsWriter(PrefsDatabase::Db db, std::filesystem::path file, PrefsDatabase::Rows rows, bool noRoom = false);
    // Writes everything handed over (giving up after a few seconds on a file another process
    // holds or a disk still full), then stops the thread.
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    void Submit(PrefsDatabase::Changes changes);
    // Asks for a last-good copy once the saves handed over so far are written.
    void RequestLastGoodCopy();
    // Waits for every save handed over so far; false when they could not all be written (the disk
    // is full, or another process still holds the file after the wait). Returns at once while
    // the disk is known to be full.
    bool Flush(std::chrono::milliseconds wait);
    // True while saves do not reach the disk (it is full or failing); they are kept and retried.
    bool NoRoom() const { return noRoom_.load(std::memory_order_acquire); }

private:
    struct Queued {
        PrefsDatabase::Changes changes;
        uint64_t upTo;  // the count of saves handed over once these are written
    };
    void Run();
    // Runs on the writer thread without the lock.
    bool Write(const PrefsDatabase::Changes& changes, PrefsDatabase::Failure& failure);
    bool WriteWhole(const PrefsDatabase::Changes& changes, PrefsDatabase::Failure& failure, std::string& error);
    void CopyLastGood();

    std::filesystem::path file_;
    PrefsDatabase::Db db_;         // the writer thread's; null while the file cannot be opened for writing
    PrefsDatabase::Rows written_;  // what the file holds: rewritten in full when the file goes bad

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Queued> queue_;
    uint64_t submitted_ = 0, committed_ = 0;  // counts of saves
    bool copyWanted_ = false;
    bool stopping_ = false;
    bool gaveUp_ = false;  // while stopping, the last saves could not be written
    bool busyLogged_ = false;
    std::atomic<bool> noRoom_{false};
    std::chrono::steady_clock::time_point giveUpAt_{};  // while stopping: last moment to retry
    std::thread thread_;
};

}  // namespace Engine
