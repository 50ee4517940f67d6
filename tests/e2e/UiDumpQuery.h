#pragma once
// Reading the UI dumps an input script writes: the whole file, one element by path, whether it shows.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace E2e {

inline nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str(), nullptr, false);
}

inline const nlohmann::json* Find(const nlohmann::json& dump, const std::string& path) {
    for (const nlohmann::json& e : dump["elements"])
        if (e["path"] == path) return &e;
    return nullptr;
}

inline bool Shows(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* e = Find(dump, path);
    return e && (*e)["visible"].get<bool>();
}

}  // namespace E2e
