/*
 * Takes a non-blocking flock on a file in the given folder and hands back an object that owns the
 * descriptor. Null is returned only when another process holds the lock; other failures give an
 * object whose Held() is false.
 */
#include "platform/storage/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace Engine {

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::filesystem::path& folder, std::string& refusal) {
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC matters because a flock belongs to the open file: a program started by exec would
    // otherwise inherit it and keep the lock after this process ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogWarning("InstanceLock: cannot make " + file.string() + " (" + std::strerror(errno) + ")");
        return std::unique_ptr<InstanceLock>(new InstanceLock(-1));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            refusal = "Beatbound is already running with the data folder " + folder.string() +
                      "; close it before starting another.";
            Debug::LogError("InstanceLock: " + refusal);
            return nullptr;
        }
        Debug::LogWarning("InstanceLock: cannot lock " + file.string() + " (" + std::strerror(error) + ")");
        return std::unique_ptr<InstanceLock>(new InstanceLock(-1));
    }
    // The holder's pid, for whoever looks at a refusal.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Truncated only once the lock is won, so a refused process leaves the holder's pid intact.
    if (::ftruncate(fd, 0) == 0 && ::write(fd, pid.data(), pid.size()) < 0) {
        // Only a note for people; the lock is what counts.
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

}  // namespace Engine
