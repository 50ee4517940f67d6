#include "platform/storage/PrefsWriter.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace Engine {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto kFirstRetry = 10ms;
constexpr auto kLongestRetry = 200ms;     // a file another process holds
constexpr auto kLongestNoRoomRetry = 3s;  // a full disk
constexpr auto kExitPatience = 3s;        // a file held by another process at exit

void Apply(const PrefsDatabase::Changes& changes, PrefsDatabase::Rows& rows) {
    if (changes.deleteAll) rows.clear();
    for (const auto& [key, e] : changes.keys) {
        if (!e) {
            if (auto it = rows.find(key); it != rows.end()) rows.erase(it);
            continue;
        }
        rows.insert_or_assign(key, *e);
    }
}

// Later saves over earlier ones, in order: the result commits as one transaction.
void MergeInto(PrefsDatabase::Changes& into, PrefsDatabase::Changes&& later) {
    if (later.deleteAll) {
        into.deleteAll = true;
        into.keys.clear();
    }
    for (auto& [key, e] : later.keys) into.keys.insert_or_assign(key, std::move(e));
}

}  // namespace

PrefsWriter::PrefsWriter(PrefsDatabase::Db db, fs::path file, PrefsDatabase::Rows rows, bool noRoom)
    : file_(std::move(file)), db_(std::move(db)), written_(std::move(rows)) {
    noRoom_ = noRoom || db_ == nullptr;
    thread_ = std::thread([this] { Run(); });
}

PrefsWriter::~PrefsWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        giveUpAt_ = std::chrono::steady_clock::now() + kExitPatience;
    }
    wake_.notify_all();
    thread_.join();
}

void PrefsWriter::Submit(PrefsDatabase::Changes changes) {
    {
        std::lock_guard lock(mutex_);
        if (gaveUp_) return;  // the writer has stopped: the values live on in memory
        ++submitted_;
        queue_.push_back(Queued{std::move(changes), submitted_});
    }
    wake_.notify_one();
}

void PrefsWriter::RequestLastGoodCopy() {
    {
        std::lock_guard lock(mutex_);
        copyWanted_ = true;
    }
    wake_.notify_one();
}

bool PrefsWriter::Flush(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    const uint64_t target = submitted_;
    done_.wait_for(lock, wait, [&] { return committed_ >= target || gaveUp_ || NoRoom(); });
    return committed_ >= target;
}

void PrefsWriter::Run() {
    std::unique_lock lock(mutex_);
    auto retry = kFirstRetry;
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty() || copyWanted_; });
        if (!queue_.empty()) {
            // Every save waiting goes in one transaction, in the order they were made.
            PrefsDatabase::Changes merged = std::move(queue_.front().changes);
            uint64_t upTo = queue_.front().upTo;
            queue_.pop_front();
            while (!queue_.empty()) {
                MergeInto(merged, std::move(queue_.front().changes));
                upTo = queue_.front().upTo;
                queue_.pop_front();
            }
            lock.unlock();
            PrefsDatabase::Failure failure = PrefsDatabase::Failure::None;
            const bool ok = Write(merged, failure);
            lock.lock();
            if (ok) {
                committed_ = upTo;
                retry = kFirstRetry;
                busyLogged_ = false;
                if (noRoom_.exchange(false)) Debug::Log("PlayerPrefs: saving again; every value is on disk");
                done_.notify_all();
                continue;
            }
            const bool held = failure == PrefsDatabase::Failure::Busy;
            if (stopping_ && std::chrono::steady_clock::now() >= giveUpAt_) {
                Debug::LogError(held
                                    ? "PlayerPrefs: the store is still held by another process; the last saves are lost"
                                    : "PlayerPrefs: the disk is still full; the last saves are lost");
                gaveUp_ = true;
                done_.notify_all();
                break;
            }
            if (held && !busyLogged_)
                Debug::LogWarning("PlayerPrefs: the store is held by another process; saving again shortly");
            busyLogged_ = busyLogged_ || held;
            if (!held && !noRoom_.exchange(true)) done_.notify_all();  // a Flush waits no longer
            queue_.push_front(Queued{std::move(merged), upTo});        // newer saves stay behind it
            if (stopping_) {
                lock.unlock();
                std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(retry, kLongestRetry));
                lock.lock();
            } else {
                // A full disk is tried again every few seconds; a close wakes the retry at once.
                wake_.wait_for(lock, retry, [&] { return stopping_; });
            }
            retry = std::min<std::chrono::milliseconds>(retry * 2, held ? kLongestRetry : kLongestNoRoomRetry);
            continue;
        }
        if (copyWanted_) {
            copyWanted_ = false;
            lock.unlock();
            CopyLastGood();
            lock.lock();
            continue;
        }
        if (stopping_) break;
    }
    db_.reset();
}

bool PrefsWriter::Write(const PrefsDatabase::Changes& changes, PrefsDatabase::Failure& failure) {
    std::string error;
    if (db_) {
        if (PrefsDatabase::Commit(db_.get(), changes, error, failure)) {
            Apply(changes, written_);
            return true;
        }
        if (failure == PrefsDatabase::Failure::Busy) return false;
        if (failure == PrefsDatabase::Failure::NoRoom) {
            // Not damage: the file stays as it is and the same changes are tried again later.
            if (!NoRoom())
                Debug::LogError("PlayerPrefs: save failed (" + PrefsDatabase::Shorten(error) +
                                "); the disk is full or cannot be written: values are kept in memory and saved "
                                "once there is room");
            return false;
        }
        // The file went bad under us: set it aside and write everything to a fresh one, so nothing the
        // player has is lost.
        db_.reset();
        const fs::path aside = PrefsDatabase::SetAside(file_);
        Debug::LogError("PlayerPrefs: save failed (" + PrefsDatabase::Shorten(error) + "); the store is set aside as " +
                        aside.filename().string() + " and written again in full");
    }
    if (WriteWhole(changes, failure, error)) return true;
    if (!NoRoom())
        Debug::LogError("PlayerPrefs: save failed (" + PrefsDatabase::Shorten(error) +
                        "); values are kept in memory and saved once the store can be written");
    failure = PrefsDatabase::Failure::NoRoom;  // retried later, whatever stopped it
    return false;
}

// The file opened for writing again (or made anew) and given everything: what it held, what this
// run has saved and these changes.
bool PrefsWriter::WriteWhole(const PrefsDatabase::Changes& changes, PrefsDatabase::Failure& failure,
                             std::string& error) {
    PrefsDatabase::Rows all = written_;
    Apply(changes, all);
    PrefsDatabase::Rows ignored;
    if (Files::Exists(file_)) {
        db_ = PrefsDatabase::Open(file_, PrefsDatabase::OpenMode::Write, ignored, error, &failure);
        if (!db_ && failure != PrefsDatabase::Failure::Damaged) return false;
        if (!db_) {
            const fs::path aside = PrefsDatabase::SetAside(file_);
            Debug::LogError("PlayerPrefs: damaged store " + file_.string() + " (" + PrefsDatabase::Shorten(error) +
                            "), set aside as " + aside.filename().string() + " and written again in full");
        }
    }
    if (db_) {
        if (!PrefsDatabase::CommitEverything(db_.get(), all, error, failure)) {
            db_.reset();
            return false;
        }
    } else {
        if (!PrefsDatabase::WriteNew(file_, all, error, failure)) return false;
        // Written whole; should the open fail now, the next save opens it again.
        db_ = PrefsDatabase::Open(file_, PrefsDatabase::OpenMode::Write, ignored, error, &failure);
    }
    written_ = std::move(all);
    return true;
}

void PrefsWriter::CopyLastGood() {
    if (!db_) return;
    std::string error;
    if (!PrefsDatabase::Copy(db_.get(), PrefsDatabase::LastGoodFile(file_), error))
        Debug::LogWarning("PlayerPrefs: cannot keep a last good copy (" + PrefsDatabase::Shorten(error) + ")");
}

}  // namespace Engine
