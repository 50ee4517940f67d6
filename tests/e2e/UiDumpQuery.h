#pragma once
// Reading the UI dumps an input script writes: the whole file, one element by path, whether it
// shows, the songs a list shows.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// The song names of the cells under songsPath that show, top to bottom.
inline std::vector<std::string> ShownSongs(const nlohmann::json& dump, const std::string& songsPath) {
    std::vector<std::pair<float, std::string>> cells;
    for (const nlohmann::json& e : dump["elements"]) {
        const std::string path = e["path"];
        if (path.starts_with(songsPath + "UI_Song_Item") && path.ends_with("/Body/Name") && e["visible"].get<bool>())
            cells.push_back({e["rect"]["y"].get<float>(), e["text"].get<std::string>()});
    }
    std::sort(cells.begin(), cells.end());
    std::vector<std::string> names;
    for (const auto& c : cells) names.push_back(c.second);
    return names;
}

}  // namespace E2e
