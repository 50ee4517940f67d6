/*
 * Splits command words into positional ones and option values, then lets a command look options up
 * and reject names it does not take. Parse stops at the first option that lacks a value and
 * reports it through error, so callers test error before using the rest.
 */
#include "content/Arguments.h"

#include <algorithm>

namespace Tonvale::ContentTool {

Arguments Arguments::Parse(const std::vector<std::string>& words) {
    Arguments args;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A bare "--" is only two characters long, so it counts as a positional word.
        if (word.size() > 2 && word.starts_with("--")) {
            if (i + 1 >= words.size()) {
                args.error = "option " + word + " needs a value";
                return args;
            }
            // The next word is taken whatever it looks like: "--pass --key" gives pass the value
            // "--key". A repeated option keeps its last value.
            args.options[word.substr(2)] = words[++i];
        } else {
            args.positional.push_back(word);
        }
    }
    return args;
}

std::optional<std::string> Arguments::Option(const std::string& name) const {
    auto it = options.find(name);
    if (it == options.end()) return std::nullopt;
    return it->second;
}

bool Arguments::OnlyOptions(std::initializer_list<const char*> allowed) {
    for (const auto& option : options) {
        const std::string& name = option.first;  // a named copy: clang 14 cannot capture a binding
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return name == a; })) {
            error = "unknown option --" + name;
            return false;
        }
    }
    return true;
}

}  // namespace Tonvale::ContentTool
