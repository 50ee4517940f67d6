#include "platform/storage/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/PrefsWriter.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

using Entry = PlayerPrefs::Entry;
using Kind = PlayerPrefs::Entry::Kind;
using PrefsDatabase::OpenMode;

// Everything is mirrored in memory: Get never touches the disk, and saves are handed to the
// writer thread, so no read or write of the store ever waits for the file.
struct Store {
    bool open = false;
    bool readOnly = false;
    fs::path file;
    std::unique_ptr<PrefsWriter> writer;  // null: read-only or memory only
    PrefsDatabase::Rows values;           // what Get sees
    PrefsDatabase::Changes pending;       // set since the last save
    int batchDepth = 0;                   // open Batch scopes
};

Store& S() {
    static Store store;
    return store;
}

// Whether files can be made in folder: a real try, which also tells a read-only mount or a
// folder of another user apart from a writable one whatever the permission bits say.
bool FolderWritable(const fs::path& folder) {
    const fs::path probe = (folder.empty() ? fs::path(".") : folder) / (".prefs-probe-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return errno == EEXIST;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// The newest sound copy (last-good or set aside) read into rows; its path, or empty when none is.
fs::path ReadNewestCopy(const fs::path& file, PrefsDatabase::Rows& rows) {
    for (const fs::path& copy : PrefsDatabase::Copies(file)) {
        std::string ignored;
        if (PrefsDatabase::Open(copy, OpenMode::Read, rows, ignored)) return copy;
    }
    rows.clear();
    return {};
}

// The store as it stands (or its newest sound copy) read into memory; nothing is ever written.
void OpenReadOnly(const fs::path& file) {
    Store& s = S();
    s.readOnly = true;
    std::string error;
    if (!PrefsDatabase::Open(file, OpenMode::Read, s.values, error)) ReadNewestCopy(file, s.values);
    Debug::LogError("PlayerPrefs: the data folder " + file.parent_path().string() +
                    " is read-only; progress is kept in memory only and will not be saved");
}

std::string CopyName(const fs::path& file, const fs::path& copy) {
    return copy == PrefsDatabase::LastGoodFile(file) ? "the last good copy" : "the copy " + copy.filename().string();
}

// The newest sound copy put in the place of the store (missing or set aside). Null when none can
// be used, or when the disk has no room for it (failure NoRoom: rows then hold the copy's values).
PrefsDatabase::Db PutBackNewestCopy(const fs::path& file, const std::string& why, PrefsDatabase::Rows& rows,
                                    PrefsDatabase::Failure& failure) {
    std::string error = "there is none";
    failure = PrefsDatabase::Failure::Damaged;
    for (const fs::path& copy : PrefsDatabase::Copies(file)) {
        PrefsDatabase::Rows good;
        PrefsDatabase::Db source = PrefsDatabase::Open(copy, OpenMode::Read, good, error);
        if (!source) continue;
        if (!PrefsDatabase::Copy(source.get(), file, error)) {
            // No room for the copy: its values are read, the file is made at the first save.
            Debug::LogError(why + "; " + CopyName(file, copy) + " cannot be put back (" +
                            PrefsDatabase::Shorten(error) + "); its " + std::to_string(good.size()) +
                            " values are read");
            rows = std::move(good);
            failure = PrefsDatabase::Failure::NoRoom;
            return nullptr;
        }
        source.reset();
        if (PrefsDatabase::Db db = PrefsDatabase::Open(file, OpenMode::Write, rows, error, &failure)) {
            Debug::LogError(why + "; restored " + CopyName(file, copy) + " (" + std::to_string(rows.size()) +
                            " values)");
            return db;
        }
        if (failure == PrefsDatabase::Failure::NoRoom) {
            rows = std::move(good);
            return nullptr;
        }
        failure = PrefsDatabase::Failure::Damaged;
    }
    Debug::LogError(why + "; the last good copy cannot be used either (" + PrefsDatabase::Shorten(error) +
                    "); starting an empty profile");
    if (Files::Exists(file)) PrefsDatabase::SetAside(file);
    return PrefsDatabase::Open(file, OpenMode::Write, rows, error, &failure);
}

bool OpenStore(const fs::path& file) {
    Store& s = S();
    s.file = file;
    s.open = true;
    s.readOnly = false;
    s.pending = {};
    s.values.clear();
    std::error_code ec;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
    if (!FolderWritable(file.parent_path()) ||
        (Files::Exists(file) && fs::is_regular_file(file, ec) && ::access(file.c_str(), W_OK) != 0)) {
        OpenReadOnly(file);
        return false;
    }
    std::string error;
    auto failure = PrefsDatabase::Failure::None;
    PrefsDatabase::Db db;
    if (!Files::Exists(file) && !PrefsDatabase::Copies(file).empty()) {
        // A store that was there once and is gone comes back from its newest copy, not empty.
        db = PutBackNewestCopy(file, "PlayerPrefs: the store " + file.string() + " is missing", s.values, failure);
    } else {
        db = PrefsDatabase::Open(file, OpenMode::Write, s.values, error, &failure);
        if (!db && failure == PrefsDatabase::Failure::Damaged) {
            const fs::path aside = PrefsDatabase::SetAside(file);
            db = PutBackNewestCopy(file,
                                   "PlayerPrefs: damaged store " + file.string() + " (" +
                                       PrefsDatabase::Shorten(error) + "), set aside as " + aside.filename().string(),
                                   s.values, failure);
        } else if (!db) {
            // A full disk is not damage: the file stays and is read as it is.
            if (!PrefsDatabase::Open(file, OpenMode::Read, s.values, error)) ReadNewestCopy(file, s.values);
        }
    }
    if (!db) {
        Debug::LogError("PlayerPrefs: cannot write " + file.string() + " (" + PrefsDatabase::Shorten(error) +
                        "); progress is kept in memory and saved once there is room");
        s.writer = std::make_unique<PrefsWriter>(nullptr, file, s.values);  // opens it at the first save
        return false;
    }
    // The store just proved sound: it is the copy to come back to. Taken here rather than behind,
    // so no file appears in the folder after Open returns except through a save.
    // A copy that finds no room says the disk is full before the first save does.
    if (!PrefsDatabase::Copy(db.get(), PrefsDatabase::LastGoodFile(file), error, &failure)) {
        const bool full = failure == PrefsDatabase::Failure::NoRoom;
        const std::string line = "PlayerPrefs: cannot keep a last good copy (" + PrefsDatabase::Shorten(error) + ")";
        if (full) {
            Debug::LogError(line + "; the disk is full: progress is kept in memory and saved once there is room");
        } else {
            Debug::LogWarning(line);
        }
        s.writer = std::make_unique<PrefsWriter>(std::move(db), file, s.values, full);
        return !full;
    }
    s.writer = std::make_unique<PrefsWriter>(std::move(db), file, s.values);
    return true;
}

void EnsureOpen() {
    if (!S().open) OpenStore(Files::WritableFolder() / "prefs.db");
}

const Entry* Find(std::string_view key) {
    EnsureOpen();
    const auto& values = S().values;
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

void Set(Entry e) {
    EnsureOpen();
    Store& s = S();
    std::string key = e.key;
    s.pending.keys.insert_or_assign(key, e);
    s.values.insert_or_assign(std::move(key), std::move(e));
}

}  // namespace

bool PlayerPrefs::Open(const fs::path& databaseFile) {
    Close();
    return OpenStore(databaseFile);
}

void PlayerPrefs::Close() {
    Store& s = S();
    if (s.writer) {
        s.writer->RequestLastGoodCopy();  // a clean close: the copy to come back to
        s.writer.reset();
    }
    s.values.clear();
    s.pending = {};
    s.open = false;
    s.readOnly = false;
}

bool PlayerPrefs::IsReadOnly() {
    EnsureOpen();
    return S().readOnly;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(Entry{std::string(key), Kind::Text, std::string(value), 0, 0.0f});
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Entry* e = Find(key);
    return e && e->kind == Kind::Text ? e->text : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(Entry{std::string(key), Kind::Int, {}, value, 0.0f}); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const Entry* e = Find(key);
    return e && e->kind == Kind::Int ? e->intValue : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(Entry{std::string(key), Kind::Float, {}, 0, value});
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const Entry* e = Find(key);
    return e && e->kind == Kind::Float ? e->floatValue : defaultValue;
}

bool PlayerPrefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(std::string_view key) {
    EnsureOpen();
    Store& s = S();
    const auto it = s.values.find(key);
    if (it != s.values.end()) s.values.erase(it);
    s.pending.keys.insert_or_assign(std::string(key), std::nullopt);
}

void PlayerPrefs::DeleteAll() {
    EnsureOpen();
    Store& s = S();
    s.values.clear();
    s.pending.keys.clear();
    s.pending.deleteAll = true;
}

PlayerPrefs::Batch::Batch() { ++S().batchDepth; }

PlayerPrefs::Batch::~Batch() {
    if (--S().batchDepth == 0) Save();
}

bool PlayerPrefs::InBatch() { return S().batchDepth > 0; }

void PlayerPrefs::Save() {
    EnsureOpen();
    Store& s = S();
    if (s.batchDepth > 0) return;  // the outermost batch saves
    if (s.pending.Empty()) return;
    if (s.writer) s.writer->Submit(std::move(s.pending));
    s.pending = {};  // read-only or memory only: the values live on in memory
}

bool PlayerPrefs::CannotSave() {
    const Store& s = S();  // asked every frame: a store not opened yet is not opened for it
    return s.open && (s.readOnly || !s.writer || s.writer->NoRoom());
}

bool PlayerPrefs::Flush(std::chrono::milliseconds wait) {
    EnsureOpen();
    Store& s = S();
    return s.writer && s.writer->Flush(wait);
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::AllEntries() {
    EnsureOpen();
    std::vector<Entry> out;
    out.reserve(S().values.size());
    for (const auto& [key, e] : S().values) out.push_back(e);
    return out;
}

}  // namespace Engine
