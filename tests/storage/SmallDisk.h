#pragma once
// A real full disk: a tmpfs of a few hundred KiB mounted on a fresh folder (root only; Skip() says
// when the machine does not allow a mount), filled up and emptied again on demand.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class SmallDisk {
public:
    explicit SmallDisk(const std::filesystem::path& at, const char* size = "512k") : at_(at) {
        std::filesystem::create_directories(at_);
        if (::geteuid() != 0) {
            why_ = "mounting a small disk needs root";
            return;
        }
        const std::string options = std::string("size=") + size + ",mode=0700";
        if (::mount("tmpfs", at_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    const std::string& Skip() const { return why_; }  // empty when mounted
    const std::filesystem::path& Path() const { return at_; }

    // Fills every free byte with a filler file; Empty() takes it away again.
    void Fill() {
        std::ofstream out(at_ / "filler", std::ios::binary | std::ios::app);
        const std::vector<char> block(4096, 'f');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) out.flush();
        out.close();
        // The last partial block: one byte at a time into what is left.
        std::ofstream tail(at_ / "filler-tail", std::ios::binary);
        while (tail.put('f') && tail.flush()) {
        }
    }
    void Empty() {
        std::error_code ec;
        std::filesystem::remove(at_ / "filler", ec);
        std::filesystem::remove(at_ / "filler-tail", ec);
    }

private:
    std::filesystem::path at_;
    std::string why_;
    bool mounted_ = false;
};
