#include "platform/device/Device.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace Device = Engine::Device;
namespace fs = std::filesystem;

namespace {

// One writable folder for the whole binary: the device id is cached per process, like the real one.
// It goes when the process ends normally (the forked runs leave by _exit and keep it).
fs::path DataDir() {
    struct Folder {
        fs::path path = fs::temp_directory_path() / ("bb-device-" + std::to_string(::getpid()));
        Folder() {
            fs::remove_all(path);
            Engine::Files::SetWritableFolder(path);
        }
        ~Folder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

// Runs UniqueIdentifier in a fresh child process, as a later start of the app would.
std::string IdFromAnotherRun() {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const std::string id = Device::UniqueIdentifier();
        const ssize_t n = ::write(fds[1], id.data(), id.size());
        ::_exit(n == static_cast<ssize_t>(id.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    char buffer[128];
    std::string id;
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) id.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    return id;
}

}  // namespace

TEST(Device, UniqueIdentifierIsMadeOnceAndKeptAcrossRuns) {
    DataDir();
    const std::string first = IdFromAnotherRun();  // the first run makes and keeps it
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Engine::Files::ReadText(DataDir() / "device_id"), first);
    EXPECT_EQ(Device::UniqueIdentifier(), first);  // this run reads it
    EXPECT_EQ(Device::UniqueIdentifier(), first);
    EXPECT_EQ(IdFromAnotherRun(), first);
}

TEST(Device, OpenUrlRefusesAnythingButWebLinks) {
    const std::vector<std::string> refused = {"file:///etc/passwd", "javascript:alert(1)", "",
                                              "ftp://example.com",  "httpx://example.com", " http://example.com",
                                              "intent://scan",      "http:/example.com"};
    for (const auto& url : refused) {
        Engine::LogCapture log;
        EXPECT_FALSE(Device::OpenURL(url)) << url;
        EXPECT_TRUE(log.Contains("Device: refused to open a link that is not http or https: " + url)) << url;
    }
}

TEST(Device, LanguageComesFromThePreferredLocale) {
    const struct {
        const char* env;
        const char* language;
    } cases[] = {{"vi_VN.UTF-8", "vi"}, {"fa_IR", "fa"}, {"pt_BR.UTF-8", "pt"}, {"C", "en"}, {"", "en"}};
    for (const auto& c : cases) {
        ::setenv("LC_ALL", c.env, 1);
        ::setenv("LANG", c.env, 1);
        ::unsetenv("LANGUAGE");
        ::unsetenv("LC_MESSAGES");
        EXPECT_EQ(Device::SystemLanguage(), c.language) << c.env;
    }
}

TEST(Device, PlatformAppIdQuitAndShare) {
    EXPECT_EQ(Device::PlatformKind(), "LinuxPlayer");
    EXPECT_EQ(Device::AppIdentifier(), "com.tonvale.beatbound");
    Device::SetAppIdentifier("com.example.test");
    EXPECT_EQ(Device::AppIdentifier(), "com.example.test");
    Device::SetAppIdentifier("com.tonvale.beatbound");

    int quits = 0;
    Device::SetQuitHandler([&] { ++quits; });
    Device::Quit();
    EXPECT_EQ(quits, 1);
    Device::SetQuitHandler(nullptr);

    EXPECT_FALSE(Device::ShareText("Play with me"));
    ::setenv("SDL_HAPTIC_DRIVER", "dummy", 1);
    Device::Vibrate();  // no haptic device here: nothing happens, nothing breaks
}
