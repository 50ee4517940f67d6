#pragma once
// Reading the game's UI dump in the daily walks: elements by the tail of their path (the panels
// sit under different canvases in different scenes).
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/UiDumpQuery.h"  // ReadJson

namespace E2e {

// The element whose path ends with tail (after a '/'), or null.
inline nlohmann::json Element(const nlohmann::json& dump, const std::string& tail) {
    for (const auto& e : dump["elements"]) {
        const std::string path = e["path"];
        if (path.size() > tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
            path[path.size() - tail.size() - 1] == '/')
            return e;
    }
    return nullptr;
}

inline bool Shown(const nlohmann::json& dump, const std::string& tail) {
    const nlohmann::json e = Element(dump, tail);
    return e.is_object() && e["visible"].get<bool>();
}

inline std::string Text(const nlohmann::json& dump, const std::string& tail) {
    const nlohmann::json e = Element(dump, tail);
    return e.is_object() && e["text"].is_string() ? e["text"].get<std::string>() : "";
}

}  // namespace E2e
