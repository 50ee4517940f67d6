#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "content/Arguments.h"
#include "content/Commands.h"
#include "content/ContentServer.h"
#include "platform/core/Log.h"

namespace Tonvale::ContentTool {

namespace {
constexpr int kDefaultPort = 8080;
}

int RunServe(const std::vector<std::string>& words) {
    Arguments args = Arguments::Parse(words);
    if (!args.error.empty() || !args.OnlyOptions({"port"})) return Fail(kExitUsage, args.error);
    if (args.positional.size() != 1) return Fail(kExitUsage, "usage: serve DIR [--port P]");
    int port = kDefaultPort;
    if (auto text = args.Option("port")) {
        auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), port);
        if (ec != std::errc() || end != text->data() + text->size() || port < 0 || port > 65535) {
            return Fail(kExitUsage, "--port takes a number from 0 to 65535 (0 picks a free port)");
        }
    }
    std::filesystem::path folder = args.positional[0];
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return Fail(kExitFailed, "not a folder: " + folder.string());

    // The request log is what this command is for, so it is written even under BB_LOG_QUIET.
    Engine::Debug::SetConsoleEnabled(true);
    ContentServer server(folder);
    int bound = server.Bind(port);
    if (bound == 0 && ContentServer::PortInUse(port))
        return Fail(kExitFailed, "port " + std::to_string(port) +
                                     " on 127.0.0.1 is already in use; stop the other server or pick another --port");
    if (bound == 0) return Fail(kExitFailed, "cannot listen on 127.0.0.1:" + std::to_string(port));
    // The first line of standard output names the address, so scripts and tests can read the port.
    std::cout << "Serving " << folder.string() << " at http://127.0.0.1:" << bound << "/" << std::endl;
    server.Run();
    return kExitOk;
}

}  // namespace Tonvale::ContentTool
