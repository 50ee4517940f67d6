#pragma once
// One game per data folder: an exclusive flock on a lock file in the writable folder, held for the
// life of the process (the kernel lets go when the process dies, however it dies). A second
// instance on the same folder is refused, so two games never write one store.
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class InstanceLock {
public:
    static constexpr const char* kFileName = "beatbound.lock";

    // The lock on folder, or null with a message for the player when another process holds it.
    // A folder where the lock file cannot be made (read-only) is not refused: nothing there can be
    // written by either process; the lock then holds nothing.
    static std::unique_ptr<InstanceLock> Acquire(const std::filesystem::path& folder, std::string& refusal);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool Held() const { return fd_ >= 0; }

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace Engine
