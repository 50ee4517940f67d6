#pragma once
// Command-line words of the content tool: positional words and "--name value" options.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tonvale::ContentTool {

struct Arguments {
    std::vector<std::string> positional;         // in order, options removed
    std::map<std::string, std::string> options;  // "--key" -> value, without the dashes
    std::string error;                           // non-empty when the words could not be read

    static Arguments Parse(const std::vector<std::string>& words);
    std::optional<std::string> Option(const std::string& name) const;
    // Fails (error set) when an option outside `allowed` was given.
    bool OnlyOptions(std::initializer_list<const char*> allowed);
};

}  // namespace Tonvale::ContentTool
