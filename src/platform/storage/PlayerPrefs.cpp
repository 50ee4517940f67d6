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

// The store as it stands (or its last good copy) read into memory; nothing is ever written.
void OpenReadOnly(const fs::path& file) {
    Store& s = S();
    s.readOnly = true;
    std::string error;
    if (!PrefsDatabase::Open(file, OpenMode::Read, s.values, error)) {
        std::string ignored;
        if (!PrefsDatabase::Open(PrefsDatabase::LastGoodFile(file), OpenMode::Read, s.values, ignored))
            s.values.clear();
    }
    Debug::LogError("PlayerPrefs: the data folder " + file.parent_path().string() +
                    " is read-only; progress is kept in memory only and will not be saved");
}

// A damaged store is set aside and its last good copy put in its place; an empty store only when
// both are damaged.
PrefsDatabase::Db Restore(const fs::path& file, const std::string& damage, PrefsDatabase::Rows& rows) {
    const fs::path aside = PrefsDatabase::SetAside(file);
    const std::string what = "PlayerPrefs: damaged store " + file.string() + " (" + PrefsDatabase::Shorten(damage) +
                             "), set aside as " + aside.filename().string();
    std::string error;
    PrefsDatabase::Rows good;
    if (PrefsDatabase::Db copy = PrefsDatabase::Open(PrefsDatabase::LastGoodFile(file), OpenMode::Read, good, error)) {
        if (PrefsDatabase::Copy(copy.get(), file, error)) {
            copy.reset();
            if (PrefsDatabase::Db db = PrefsDatabase::Open(file, OpenMode::Write, rows, error)) {
                Debug::LogError(what + "; restored the last good copy (" + std::to_string(rows.size()) + " values)");
                return db;
            }
        }
    }
    Debug::LogError(what + "; the last good copy cannot be used either (" + PrefsDatabase::Shorten(error) +
                    "); starting an empty profile");
    if (Files::Exists(file)) PrefsDatabase::SetAside(file);
    return PrefsDatabase::Open(file, OpenMode::Write, rows, error);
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
    PrefsDatabase::Db db = PrefsDatabase::Open(file, OpenMode::Write, s.values, error);
    if (!db) db = Restore(file, error, s.values);
    if (!db) {
        Debug::LogError("PlayerPrefs: cannot create " + file.string() + "; values are kept in memory only");
        return false;
    }
    // The store just proved sound: it is the copy to come back to. Taken here rather than behind,
    // so no file appears in the folder after Open returns except through a save.
    if (!PrefsDatabase::Copy(db.get(), PrefsDatabase::LastGoodFile(file), error))
        Debug::LogWarning("PlayerPrefs: cannot keep a last good copy (" + PrefsDatabase::Shorten(error) + ")");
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
