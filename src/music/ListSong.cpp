/*
 * Keeps the catalogue's entries with their announced count, edits them, and converts them from and
 * to JSON. Lookups by GetInfor see only the announced part of the list, while FindInList searches
 * all of it; the edit uses the first to decide what exists and the second to get a writable slot.
 */
#include "music/ListSong.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "music/CatalogueReader.h"
#include "platform/core/Log.h"
#include "platform/storage/Json.h"

namespace Tonvale::BeatAudio {

const Data::SongInfor* ListSong::GetInfor(int32_t id) const {
    // A negative numberSong counts as 0, and a numberSong of 5 over 3 entries gives 3, so the loop
    // stays inside the list.
    size_t count = std::min(static_cast<size_t>(std::max(numberSong, 0)), listSong.size());
    for (size_t i = 0; i < count; ++i) {
        if (listSong[i].Id == id) return &listSong[i];
    }
    return nullptr;
}

Data::SongInfor* ListSong::FindInList(int32_t id) {
    auto it = std::find_if(listSong.begin(), listSong.end(), [id](const Data::SongInfor& e) { return e.Id == id; });
    return it == listSong.end() ? nullptr : &*it;
}

// An id already present is accepted only when oldEntry has the same id, which overwrites that
// entry in place; otherwise the list stays as it is and done gets false.
void ListSong::Add_Song_To_Config(const Data::SongInfor* oldEntry, const Data::SongInfor& newEntry,
                                  const std::function<void(bool)>& done) {
    auto report = [&](bool changed) {
        if (done) done(changed);
    };
    // Copied first: oldEntry may point into this list.
    Data::SongInfor replacement(newEntry);
    if (GetInfor(newEntry.Id) != nullptr) {
        if (oldEntry != nullptr && oldEntry->Id == newEntry.Id) {
            Data::SongInfor* slot = FindInList(newEntry.Id);
            if (slot == nullptr) {
                Engine::Debug::Log("Không tìm thấy infor trong list!!!!");
                report(false);
                return;
            }
            *slot = std::move(replacement);
            report(true);
            return;
        }
        Engine::Debug::Log(oldEntry != nullptr ? "Id mới đã tồn tại trong list, không thể thay thế!!!!"
                                               : "Id mới đã tồn tại trong list, không thể thêm mới!!!!");
        report(false);
        return;
    }
    if (oldEntry != nullptr) {
        // The new id is free here. Replacing id 5 by id 9 puts the new entry in the old one's
        // position and leaves numberSong alone; when the old id is not found, the entry is
        // appended instead. FindInList cannot return null after GetInfor has found the id.
        if (GetInfor(oldEntry->Id) != nullptr) {
            *FindInList(oldEntry->Id) = std::move(replacement);
            report(true);
            return;
        }
    }
    listSong.push_back(std::move(replacement));
    ++numberSong;
    report(true);
}

std::optional<ListSong> ListSong::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    ListSong catalogue;
    Engine::JsonReader reader(value);
    reader.Field("numberSong", catalogue.numberSong);
    auto list = value.find("listSong");
    if (list != value.end() && list->is_array()) {
        catalogue.listSong.reserve(list->size());
        for (const nlohmann::json& entry : *list) {
            // Skipped entries do not lower numberSong, so it can exceed the list's size;
            // GetInfor's limit allows for that.
            if (entry.is_object()) catalogue.listSong.push_back(Data::SongInfor::FromJson(entry));
        }
    }
    return catalogue;
}

std::optional<ListSong> ListSong::FromText(std::string_view text) {
    std::string error;
    std::optional<ListSong> catalogue = CatalogueReader::Read(text, &error);
    if (!catalogue && !error.empty()) Engine::Debug::LogError("Catalogue is not valid JSON: " + error);
    return catalogue;
}

nlohmann::json ListSong::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const Data::SongInfor& entry : listSong) list.push_back(entry.ToJson());
    // The stored count is written as it stands, not recomputed from the list.
    return nlohmann::json{{"numberSong", numberSong}, {"listSong", std::move(list)}};
}

}  // namespace Tonvale::BeatAudio
