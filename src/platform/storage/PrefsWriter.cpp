#include "platform/storage/PrefsWriter.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"

namespace Engine {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto kFirstRetry = 10ms;
constexpr auto kLongestRetry = 200ms;
constexpr auto kExitPatience = 3s;  // a file held by another process at exit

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

PrefsWriter::PrefsWriter(PrefsDatabase::Db db, fs::path file, PrefsDatabase::Rows rows)
    : file_(std::move(file)), db_(std::move(db)), written_(std::move(rows)) {
    failed_ = db_ == nullptr;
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
        if (failed_) return;  // nothing can be written: the values live on in memory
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
    done_.wait_for(lock, wait, [&] { return committed_ >= target || failed_; });
    return committed_ >= target && !failed_;
}

bool PrefsWriter::Writing() const {
    std::lock_guard lock(mutex_);
    return !failed_;
}

void PrefsWriter::Run() {
    std::unique_lock lock(mutex_);
    auto retry = kFirstRetry;
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty() || copyWanted_; });
        if (failed_) queue_.clear();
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
            bool busy = false;
            const bool ok = Write(merged, busy);
            lock.lock();
            if (ok) {
                committed_ = upTo;
                retry = kFirstRetry;
                busyLogged_ = false;
                done_.notify_all();
                continue;
            }
            if (busy) {
                if (stopping_ && std::chrono::steady_clock::now() >= giveUpAt_) {
                    Debug::LogError("PlayerPrefs: the store is still held by another process; the last saves are lost");
                    failed_ = true;
                    done_.notify_all();
                    break;
                }
                if (!busyLogged_)
                    Debug::LogWarning("PlayerPrefs: the store is held by another process; saving again shortly");
                busyLogged_ = true;
                queue_.push_front(Queued{std::move(merged), upTo});  // newer saves stay behind it
                lock.unlock();
                std::this_thread::sleep_for(retry);
                retry = std::min<std::chrono::milliseconds>(retry * 2, kLongestRetry);
                lock.lock();
                continue;
            }
            failed_ = true;  // Write logged why
            done_.notify_all();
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

bool PrefsWriter::Write(const PrefsDatabase::Changes& changes, bool& busy) {
    if (!db_) return false;
    std::string error;
    if (PrefsDatabase::Commit(db_.get(), changes, error, busy)) {
        Apply(changes, written_);
        return true;
    }
    if (busy) return false;
    // The file went bad under us: set it aside and write everything to a fresh one, so nothing the
    // player has is lost.
    db_.reset();
    const fs::path aside = PrefsDatabase::SetAside(file_);
    Debug::LogError("PlayerPrefs: save failed (" + PrefsDatabase::Shorten(error) + "); the store is set aside as " +
                    aside.filename().string() + " and written again in full");
    Apply(changes, written_);
    PrefsDatabase::Rows ignored;
    db_ = PrefsDatabase::Open(file_, PrefsDatabase::OpenMode::Write, ignored, error);
    if (db_ && PrefsDatabase::CommitEverything(db_.get(), written_, error)) return true;
    Debug::LogError("PlayerPrefs: save failed (" + PrefsDatabase::Shorten(error) + "); values are kept in memory only");
    db_.reset();
    return false;
}

void PrefsWriter::CopyLastGood() {
    if (!db_) return;
    std::string error;
    if (!PrefsDatabase::Copy(db_.get(), PrefsDatabase::LastGoodFile(file_), error))
        Debug::LogWarning("PlayerPrefs: cannot keep a last good copy (" + PrefsDatabase::Shorten(error) + ")");
}

}  // namespace Engine
