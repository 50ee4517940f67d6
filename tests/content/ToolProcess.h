#pragma once
// Runs the content tool as a child process with its output captured.
#include <string>
#include <vector>

#include <sys/types.h>

namespace ToolProcess {

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs BB_CONTENT_TOOL with the arguments and waits for it.
Result Run(const std::vector<std::string>& args);

// A tool process left running (serve): its first output line has been read.
struct Running {
    pid_t pid = -1;
    std::string firstLine;
    int outFd = -1;
};
// Its standard error (the request log) goes to the file errPath.
Running Start(const std::vector<std::string>& args, const std::string& errPath);
// Sends SIGTERM and reaps the process.
void Stop(Running& running);

}  // namespace ToolProcess
