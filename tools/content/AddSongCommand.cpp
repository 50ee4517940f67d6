/*
 * Implements the add-song command: it adds one audio file with its beat map to a content folder,
 * enters it in the catalogue and raises the content version. RunAddSong checks the options, loads
 * the catalogue and remote_config.json, builds the new contents in memory and hands them to Apply
 * as one ordered list of changes. Each Change carries the old contents, from which Apply undoes
 * earlier writes when a later one fails. Slug, Padded and RaisedVersion derive the file names and
 * the new version.
 */
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/Arguments.h"
#include "content/BeatmapFrom.h"
#include "content/CatalogueFile.h"
#include "content/Commands.h"
#include "content/ToolFiles.h"
#include "music/BeatMapCheck.h"
#include "music/CatalogueCodec.h"
#include "music/StringCipher.h"
#include "music/engine/FileController.h"
#include "platform/storage/Json.h"

namespace Tonvale::ContentTool {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: add-song CONTENT_DIR AUDIO --name N --artist A --genre G [--beatmap MAP] [--difficulty 0-3] "
    "[--badge hot|new|trend|top[,...]]";
constexpr const char* kRemoteConfig = "remote_config.json";

// Catalogue keys of the badges --badge names.
struct Badge {
    const char* word;
    const char* key;
};
// Used twice: to check the words of --badge, and to write a true or false under each key of the
// new entry.
constexpr Badge kBadges[] = {{"hot", "IsHot"}, {"new", "IsNew"}, {"trend", "IsTrend"}, {"top", "IsTop"}};

// Plain ASCII for the file names, as the demo's: lower-case letters and digits, runs of anything
// else one underscore.
std::string Slug(const std::string& name) {
    // "Don't Stop!" becomes "don_t_stop": the apostrophe and the space each turn into an
    // underscore, and the one from the final "!" is stripped. The loop takes unsigned char because
    // isalnum is undefined for negative values.
    std::string slug;
    for (unsigned char c : name) {
        if (std::isalnum(c) && c < 128) {
            slug += static_cast<char>(std::tolower(c));
        } else if (!slug.empty() && slug.back() != '_') {
            slug += '_';
        }
        if (slug.size() >= 40) break;
    }
    while (!slug.empty() && slug.back() == '_') slug.pop_back();
    // A name without a single ASCII letter or digit leaves nothing; the id in the file name still
    // keeps such songs apart.
    return slug.empty() ? "song" : slug;
}

// Pads to at least three digits: 7 gives "007", while 1234 stays as it is.
std::string Padded(int id) {
    std::string text = std::to_string(id);
    while (text.size() < 3) text.insert(text.begin(), '0');
    return text;
}

// "1.2.9" -> "1.2.10"; an empty version counts as the game's "0.0.1". Nothing for other texts.
std::optional<std::string> RaisedVersion(const std::string& version) {
    const std::string current = version.empty() ? "0.0.1" : version;
    std::vector<long> parts;
    std::istringstream in(current);
    std::string part;
    while (std::getline(in, part, '.')) {
        // Nine digits at most, so that std::stol cannot overflow and throw, even where long has 32
        // bits. The digit test refuses signs and suffixes such as "1.0-beta".
        if (part.empty() || part.size() > 9 || !std::all_of(part.begin(), part.end(), ::isdigit)) return std::nullopt;
        parts.push_back(std::stol(part));
    }
    // getline reports no empty part after a final dot, so without the second test "1.2." would
    // pass as "1.2".
    if (parts.empty() || current.back() == '.') return std::nullopt;
    ++parts.back();
    std::string raised;
    // Joined from numbers, so leading zeros disappear: "1.02.3" gives "1.2.4".
    for (size_t i = 0; i < parts.size(); ++i) raised += (i ? "." : "") + std::to_string(parts[i]);
    return raised;
}

// One file the command writes, with what stood there before so that a later failure can put it back.
struct Change {
    fs::path path;
    std::string bytes;
    std::optional<std::string> before;  // nothing: the file did not exist
};

// Writes every change or, at the first failure, restores the ones written: the folder is left as it was.
bool Apply(const std::vector<Change>& changes, std::string& error) {
    for (size_t i = 0; i < changes.size(); ++i) {
        // The failed change is not undone itself; the rollback relies on WriteFileAtomic leaving
        // the old file in place when it fails.
        if (WriteFileAtomic(changes[i].path, changes[i].bytes, error)) continue;
        // Newest first. The decrement inside the condition suits the unsigned index: with i = 0
        // the body never runs.
        for (size_t j = i; j-- > 0;) {
            // Errors of the undo go here, so that `error` still tells why the write failed.
            std::string ignored;
            std::error_code ec;
            if (changes[j].before)
                WriteFileAtomic(changes[j].path, *changes[j].before, ignored);
            else
                fs::remove(changes[j].path, ec);
        }
        return false;
    }
    return true;
}

// The map of --beatmap as the game would read it, renamed to the new song.
std::optional<std::string> GivenMap(const std::string& path, const Analysis::MapHeader& header, std::string& error) {
    std::optional<std::string> stored = ReadWholeFile(path, error);
    if (!stored) return std::nullopt;
    const std::string text = BeatAudio::FileController::DecryptIfNeeded(*stored);
    if (std::string problem = BeatAudio::BeatMapCheck::TextProblem(text); !problem.empty()) {
        error = path + ": " + problem;
        return std::nullopt;
    }
    std::optional<nlohmann::json> map = Engine::ParseJson(text, &error);
    if (!map) return std::nullopt;
    (*map)["Id"] = header.id;
    (*map)["Name"] = header.name;
    (*map)["Artist"] = header.artist;
    return map->dump(-1, ' ', true) + "\n";
}

}  // namespace

// Wrong command words end with kExitUsage, trouble with files or data with kExitFailed. The option
// checks come first, before the content folder is looked at.
int RunAddSong(const std::vector<std::string>& words) {
    Arguments args = Arguments::Parse(words);
    if (!args.error.empty() || !args.OnlyOptions({"name", "artist", "genre", "beatmap", "difficulty", "badge"}))
        return Fail(kExitUsage, args.error);
    if (args.positional.size() != 2 || !args.Option("name") || !args.Option("artist") || !args.Option("genre"))
        return Fail(kExitUsage, kUsage);
    const fs::path folder = args.positional[0];
    const std::string audioPath = args.positional[1];
    int difficulty = 0;
    if (auto d = args.Option("difficulty")) {
        // Comparing the single character also refuses "03", "+1" and "1x", which a number parser
        // could let through.
        if (d->size() != 1 || (*d)[0] < '0' || (*d)[0] > '3')
            return Fail(kExitUsage, "--difficulty takes 0, 1, 2 or 3");
        difficulty = (*d)[0] - '0';
    }
    std::set<std::string> badges;
    if (auto b = args.Option("badge")) {
        std::istringstream list(*b);
        std::string word;
        while (std::getline(list, word, ',')) {
            // An empty word matches no badge, so "hot,,new" is refused; a repeated word is
            // absorbed by the set.
            if (std::none_of(std::begin(kBadges), std::end(kBadges), [&](const Badge& k) { return word == k.word; }))
                return Fail(kExitUsage, "--badge takes hot, new, trend or top (several joined by commas)");
            badges.insert(word);
        }
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return Fail(kExitFailed, "no content folder at " + folder.string());

    // Everything is read, checked and made in memory first; only then is anything written.
    std::string error;
    const fs::path cataloguePath = folder / CatalogueFileName();
    // Stays empty when there is no catalogue yet, which tells Apply to remove the new file on
    // rollback rather than restore an old one.
    std::optional<std::string> oldCatalogue;
    nlohmann::json record{{"numberSong", 0}, {"listSong", nlohmann::json::array()}};
    if (fs::exists(cataloguePath, ec)) {
        oldCatalogue = ReadWholeFile(cataloguePath, error);
        if (!oldCatalogue) return Fail(kExitFailed, error);
        std::optional<std::string> inner = BeatAudio::CatalogueCodec::DecodeText(*oldCatalogue, BB_CATALOGUE_KEY);
        std::optional<nlohmann::json> value = inner ? Engine::ParseJson(*inner, &error) : std::nullopt;
        // A catalogue that exists but cannot be read ends the command. Going on with the empty
        // record would replace all the songs in it.
        if (!value || !value->is_object() || !BeatAudio::ListSong::FromJson(*value))
            return Fail(kExitFailed,
                        "the catalogue " + cataloguePath.string() + " cannot be decoded with the configured key");
        record = std::move(*value);
        if (!record["listSong"].is_array()) record["listSong"] = nlohmann::json::array();
    }
    // Serves only to read the ids. The JSON record is what gets extended and written, so keys that
    // ListSong does not know survive.
    const BeatAudio::ListSong catalogue = *BeatAudio::ListSong::FromJson(record);
    int id = 1;
    // One above the highest id, so gaps are not filled: 1, 2 and 7 give 8, and an empty catalogue
    // gives 1.
    for (const auto& entry : catalogue.listSong) id = std::max(id, entry.Id + 1);

    const fs::path remotePath = folder / kRemoteConfig;
    std::optional<std::string> oldRemote;
    // The empty version counts as 0.0.1, so a folder without this file starts at 0.0.2.
    nlohmann::json remote{{"config", ""}, {"ios", ""}, {"android", ""}};
    if (fs::exists(remotePath, ec)) {
        oldRemote = ReadWholeFile(remotePath, error);
        if (!oldRemote) return Fail(kExitFailed, error);
        std::optional<nlohmann::json> value = Engine::ParseJson(*oldRemote, &error);
        if (!value || !value->is_object()) return Fail(kExitFailed, remotePath.string() + " is not a JSON object");
        remote = std::move(*value);
    }
    // A missing "config" key becomes null here and ends in the error below, unlike an empty
    // string. The reference points into `remote`, so the version has to be read before it is
    // replaced.
    const nlohmann::json& version = remote["config"];
    std::optional<std::string> raised = version.is_string() ? RaisedVersion(version.get<std::string>()) : std::nullopt;
    if (!raised)
        return Fail(kExitFailed, remotePath.string() + ": the content version \"config\" is not a version like 1.0.0");
    remote["config"] = *raised;

    const Analysis::MapHeader header{id, *args.Option("name"), *args.Option("artist")};
    // These bytes go into the folder unchanged; nothing is re-encoded.
    std::optional<std::string> audio = ReadWholeFile(audioPath, error);
    if (!audio) return Fail(kExitFailed, error);
    std::optional<std::string> map;
    if (auto given = args.Option("beatmap")) {
        // The audio must still play: the game refuses a song whose audio does not decode.
        Analysis::MonoAudio decoded;
        std::string reason;
        if (!Analysis::DecodeMono(audioPath, decoded, reason))
            return Fail(kExitFailed, "cannot decode " + audioPath + ": " + reason);
        map = GivenMap(*given, header, error);
    } else {
        map = BeatMapTextFrom(audioPath, {}, header, error);
    }
    if (!map) return Fail(kExitFailed, error);
    BeatAudio::FileController::CheckPass();
    // The textEnscrypt prefix stands in the clear before the ciphertext; only the map itself is
    // enciphered.
    const std::string enciphered = std::string(BeatAudio::FileController::textEnscrypt) +
                                   BeatAudio::StringCipher::Encrypt(*map, BeatAudio::FileController::password);

    std::string extension = fs::path(audioPath).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Id 7, "Don't Stop!" and Track.MP3 give song_007_don_t_stop.mp3 and beat_007_don_t_stop.txt.
    const std::string stem = Padded(id) + "_" + Slug(header.name);
    const std::string audioName = "song_" + stem + extension, beatName = "beat_" + stem + ".txt";
    // Both files are listed below as having no earlier contents, so one that existed would be
    // overwritten, and a rollback would delete it.
    for (const std::string& name : {audioName, beatName})
        if (fs::exists(folder / name, ec)) return Fail(kExitFailed, (folder / name).string() + " exists already");

    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // UTC, so that the year around New Year does not depend on the machine's time zone.
    gmtime_r(&now, &utc);
    nlohmann::json entry{{"Id", id},
                         {"Name", header.name},
                         {"Artist", header.artist},
                         {"Level", id},
                         {"Hard", difficulty},
                         {"Style", "Unknow"},
                         {"Genre", *args.Option("genre")},
                         {"Region", "Unkown"},
                         {"Year", utc.tm_year + 1900},
                         {"UnlockCondition", 0},
                         {"ValueUnlockCondition", 0},
                         {"NameSourceAudio", fs::path(audioPath).filename().string()},
                         {"source_Audio", audioName},
                         {"source_Beat", beatName}};
    for (const Badge& b : kBadges) entry[b.key] = badges.count(b.word) > 0;
    record["listSong"].push_back(std::move(entry));
    // Every entry counted, the new one too, so none hides behind a short numberSong.
    record["numberSong"] = static_cast<int>(record["listSong"].size());
    std::string catalogueFile;
    // The last step that can fail before the folder is touched.
    if (!MaskCatalogue(record, catalogueFile, error)) return Fail(kExitFailed, error);

    // New files first, the catalogue and its version last: a game never sees an entry without its files.
    const std::vector<Change> changes = {{folder / audioName, std::move(*audio), std::nullopt},
                                         {folder / beatName, enciphered, std::nullopt},
                                         {cataloguePath, catalogueFile, oldCatalogue},
                                         {remotePath, remote.dump(2) + "\n", oldRemote}};
    // The order serves the rollback as well: if the remote config cannot be written, the old
    // catalogue comes back first, and then the beat map and the audio are removed.
    if (!Apply(changes, error)) return Fail(kExitFailed, error + "; the folder is left as it was");
    std::cout << "Added song " << id << " \"" << header.name << "\" as " << audioName << " and " << beatName
              << "; content version " << *raised << "\n";
    return kExitOk;
}

}  // namespace Tonvale::ContentTool
