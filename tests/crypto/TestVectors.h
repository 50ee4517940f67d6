#pragma once
// Reads the published vector files: one record per line, fields NAME=value separated by spaces
// (a quoted value may hold spaces; "\0" in it is a NUL byte). Lines starting with '#' are notes.
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace TestVectors {

using Record = std::map<std::string, std::string>;

inline std::vector<Record> Load(const std::string& name) {
    std::ifstream in(std::string(BB_TESTDATA_DIR) + "/crypto/" + name);
    std::vector<Record> records;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        Record r;
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && line[i] == ' ') ++i;
            const size_t eq = line.find('=', i);
            if (eq == std::string::npos) break;
            const std::string key = line.substr(i, eq - i);
            std::string value;
            i = eq + 1;
            if (i < line.size() && line[i] == '"') {
                const size_t close = line.find('"', i + 1);
                value = line.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const size_t end = line.find(' ', i);
                value = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
                i = end == std::string::npos ? line.size() : end;
            }
            for (size_t p = value.find("\\0"); p != std::string::npos; p = value.find("\\0", p + 1)) {
                value.replace(p, 2, std::string(1, '\0'));
            }
            r[key] = value;
        }
        if (!r.empty()) records.push_back(r);
    }
    return records;
}

// Lines of KEY=VALUE where the value runs to the end of the line (it may hold spaces and '=').
inline std::map<std::string, std::string> LoadWholeLines(const std::string& name) {
    std::ifstream in(std::string(BB_TESTDATA_DIR) + "/crypto/" + name);
    std::map<std::string, std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

inline std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

inline std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace TestVectors
