/*
 * Stands between SQLite and its default file layer. Install registers a copy of that layer whose
 * xOpen is replaced; Open then pairs each SQLite file with a real one and hands SQLite the
 * kMethods table. From there calls arrive at the static functions, which find the real file
 * through Real and forward to it, while Write, Truncate and Sync look at the shared full flag
 * first. Install has to run before a connection is opened, because a connection keeps the layer it
 * was opened with; the flag can change at any time after that.
 */
#pragma once
// A full disk for the preference store's tests without a real one (SmallDisk.h mounts one): SQLite's
// default file layer wrapped so that, while `full` is set, every write, truncate and sync of a
// database file fails as a full disk does (SQLITE_FULL); everything else passes through. Install()
// makes it the default for the rest of the process (connections opened through it may outlive a
// test); Scope sets `full` back on leaving.
#include <sqlite3.h>

#include <atomic>
#include <string>

#include "storage/SmallDisk.h"

class FullDiskVfs {
public:
    // Atomic because the test sets it while the store's writer thread may be inside Write or Sync.
    static inline std::atomic<bool> full{false};

    // The function-local static registers once however often this is called, and it stays in place
    // because SQLite keeps the pointer to vfs_.
    static void Install() { static FullDiskVfs instance; }
    struct Scope {
        // Entering installs the layer but leaves the flag alone; a test sets full itself when the
        // disk should fill.
        Scope() { Install(); }
        ~Scope() { full = false; }
    };

private:
    FullDiskVfs() {
        // Must come before the registration below: afterwards a lookup of the default would find
        // this wrapper and the calls would go round in a loop.
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "bb-full-disk";
        // SQLite allocates szOsFile bytes for each open file, so the size covers this struct plus
        // the real layer's own file object behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = real_;
        vfs_.xOpen = &Open;
        // The last argument, 1, makes this the default, so connections that name no layer use it.
        sqlite3_vfs_register(&vfs_, 1);
    }

    struct File {
        // Has to stay the first member: SQLite passes a pointer to it, which the functions cast
        // back to File.
        sqlite3_file base;
        sqlite3_file* real;  // right behind this struct
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
        File* file = reinterpret_cast<File*>(f);
        // file + 1 is the first byte after the struct, inside the space reserved through szOsFile.
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        // SQLite calls xClose after a failed open when pMethods is set, so it stays null until the
        // real layer has set its own methods.
        file->base.pMethods = nullptr;
        // Passes the real layer, not this one, since the real xOpen may use its own pAppData.
        // Opening ignores the full flag.
        const int rc = real->xOpen(real, name, file->real, flags, outFlags);
        if (file->real->pMethods) file->base.pMethods = &kMethods;
        return rc;
    }
    // Closes the real file; the memory of both objects belongs to SQLite, so nothing is freed
    // here.
    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
        return Real(f)->pMethods->xRead(Real(f), p, n, at);
    }
    static int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
        // Fails before the real file is touched, so no part of the page is written and earlier
        // content still reads back.
        return full ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), p, n, at);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        return full ? SQLITE_FULL : Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        // A failed sync is reported as an I/O error of fsync, unlike the SQLITE_FULL of the two
        // calls above.
        return full ? SQLITE_IOERR_FSYNC : Real(f)->pMethods->xSync(Real(f), flags);
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
    // The shared WAL index is not subject to the full flag, so readers and locking go on working
    // while writes fail.
    static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

    // Version 2: no memory-mapped reads, so every page goes through Read.
    static constexpr sqlite3_io_methods kMethods = {2,
                                                    &Close,
                                                    &Read,
                                                    &Write,
                                                    &Truncate,
                                                    &Sync,
                                                    &FileSize,
                                                    &Lock,
                                                    &Unlock,
                                                    &CheckReservedLock,
                                                    &FileControl,
                                                    &SectorSize,
                                                    &DeviceCharacteristics,
                                                    &ShmMap,
                                                    &ShmLock,
                                                    &ShmBarrier,
                                                    &ShmUnmap,
                                                    nullptr,
                                                    nullptr};

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};
