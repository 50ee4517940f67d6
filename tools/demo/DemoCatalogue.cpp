/*
 * Holds the demo songs as a fixed table and turns a row into its JSON catalogue entry.
 * SongInforJson chooses the level and lets Infor fill the keys, once for the song and once more
 * for an announced release. The file names in an entry come from AudioFile and BeatFile, so code
 * that names its output through the same methods matches the catalogue. A song's id feeds its file
 * names, its seed and, except for the default song, its level, so renumbering a row changes all of
 * them.
 */
#include "demo/DemoCatalogue.h"

#include <cstring>

namespace Demo {
namespace {

constexpr const char* kSourceName = "Beatbound Demo Set";

// id, slug, name, artist, template, seconds, genre text, style, region, year, hard, badges, unlock, value, newInfor
const DemoSong kSongs[] = {
    {1, "neon_tideglass", "Neon Tideglass", "Kaelo Verin", "edm", 118, "EDM", "Dance", "UnitedStates", 2023, 2, "H", 0,
     0, false},
    {2, "cafe_des_etoiles", "Café des Étoiles Bleues", "Léonie Varadé", "pop", 104, "Pop,,Dance", "Love", "France",
     2021, 0, "N", 0, 0, false},
    {3, "dem_pho_long_den", "Đêm Phố Lồng Đèn", "Vân Khải Minh", "lofi", 96, "EasyListening", "Love", "VietNam", 2022,
     0, "T", 0, 0, false},
    {4, "hoshikuzu_highway", "星屑ハイウェイ", "水瀬ソラネ", "synthwave", 124, "EDM,Pop", "Soundtrack", "Japan", 2020,
     1, "P", 1, 1, true},
    {5, "pureun_saebyeok", "푸른 새벽 정류장", "하람 윤슬", "ballad", 92, "Pop,EasyListening", "Love", "Korea", 2024, 0,
     "HN", 0, 0, false},
    {6, "ledyanoy_kompas", "Ледяной Компас", "Ансамбль Зорянка", "dnb", 132, "EDM", "Dance", "Unkown", 2022, 3, "P", 2,
     12, false},
    {7, "brasa_de_marco", "Brasa de Março", "Joana Tavaré", "latin", 100, "Latin,Pop", "Dance", "Brazil", 2023, 1, "H",
     0, 0, false},
    {8, "ubermorgen_lichter", "Übermorgen Lichter", "Fenja Löhrmann", "house", 126, "House,EDM", "Dance", "Germany",
     2021, 2, "T", 3, 500, false},
    {9, "gravel_hymn_engine", "Gravel Hymn Engine", "The Copperlanterns", "rock", 110, "RockMusic", "Unknow",
     "UnitedKingdom", 2019, 2, "P", 0, 0, true},
    {10, "chuyen_xe_cuoi", "Chuyến Xe Cuối Của Gió", "Nhóm Mây Bạc", "hiphop", 98, "HipHop,RnB", "Unknow", "VietNam",
     2024, 1, "N", 0, 0, false},
    {11, "natsu_no_kaisatsu", "夏の終わりの改札", "夜凪レイ", "pop", 112, "Pop", "Love", "Japan", 2022, 1, "HT", 1, 1,
     false},
    {12, "eunhasu_jajeongeo", "은하수 자전거", "소리결 프로젝트", "trance", 136, "EDM,,Trance", "Dance", "Korea", 2023,
     3, "H", 4, 20, false},
    {13, "lunny_tramvay", "Лунный Трамвай", "Тимофей Ветлугин", "disco", 108, "Pop,Dance", "Dance", "Unkown", 2020, 1,
     "T", 0, 0, false},
    {14, "arstid_for_aska", "Årstid för Åska", "Saga Ekvärn", "rock", 120, ",RockMusic", "Unknow", "Sweden", 2021, 2,
     "N", 5, 5, false},
    {15, "cancion_del_faro", "Canción del Faro Roto", "Inés Caravell", "ballad", 88, "Latin,EasyListening", "Love",
     "Mexico", 2019, 0, "P", 0, 0, false},
    {16, "tinfoil_comet", "Tinfoil Comet Parade", "Jun Halvorsen Trio", "lofi", 84, "Jazz,EasyListening", "Unknow",
     "Norway", 2025, 0, "H", 0, 0, false},
    {17, "mua_ngau_cau_go", "Mưa Ngâu Trên Cầu Gỗ", "Bạch Dương Lam", "edm", 128, "EDM,Pop,,", "Event", "VietNam", 2024,
     2, "P", 7, 1, true},
    {18, "raimei_stride", "雷鳴ストライド", "黒鉄ビート研究会", "dnb", 140, "EDM", "Soundtrack", "Japan", 2023, 3, "NP",
     2, 30, false},
    {19, "dosi_ui_bandinbul", "도시의 반딧불", "민트 라디오", "house", 116, "House", "Dance", "Korea", 2022, 1, "T", 0,
     0, false},
    {20, "zimniy_sintezator", "Зимний Синтезатор", "Группа Кварцевый Сад", "synthwave", 106, "EDM,Pop", "Christmas",
     "Finland", 2020, 1, "H", 6, 3, false},
    {21, "senales_malecon", "Señales en el Malecón", "Dúo Arenisca", "latin", 94, "Latin,,HipHop", "Dance", "Mexico",
     2025, 2, "N", 0, 0, false},
    {22, "creme_brulee_funk", "Crème Brûlée Funk", "Les Frères Ribaudière", "disco", 114, "Pop,,Dance", "Dance",
     "Belgium", 2021, 1, "T", 3, 800, false},
    {23, "brickyard_cipher", "Brickyard Moon Cipher", "Okonkwo Vale", "hiphop", 90, "HipHop", "Unknow", "UnitedStates",
     2024, 1, "P", 0, 0, false},
    {24, "fjoralys_ascension", "Fjøralys Ascension", "Ørjan Sælvik", "trance", 138, "EDM,Trance", "Dance", "Norway",
     2025, 3, "TH", 4, 40, false},
};

// Kept out of kSongs, so a walk over DemoSongs() doesn't meet it. Its id must stay different from
// every table id, because SongInforJson recognises this song by id alone. The seed follows from
// the id as for any row: 1000 * 7919 + 104729 = 8023729.
const DemoSong kDefaultSong = {
    1000, "default", "Lantern Step", "Beatbound", "pop", 60, "Pop", "Unknow", "Unkown", 2025, 0, "", 0, 0, false};

// The order of the letters doesn't matter: "HT" and "TH" set the same flags. badges must not be
// null, since strchr reads it.
bool HasBadge(const DemoSong& s, char letter) { return std::strchr(s.badges, letter) != nullptr; }

// The level is a parameter, not a field of the row, so one row can yield two entries with the same
// Id and different levels.
nlohmann::json Infor(const DemoSong& s, int level) {
    // Each inner pair starts with a string, which makes the JSON library build an object; an
    // element of another shape would turn the whole list into an array. Top is marked by 'P'
    // because 'T' already stands for trend.
    return {{"Id", s.id},
            {"Name", s.name},
            {"Artist", s.artist},
            {"Level", level},
            {"Hard", s.hard},
            {"IsHot", HasBadge(s, 'H')},
            {"IsNew", HasBadge(s, 'N')},
            {"IsTrend", HasBadge(s, 'T')},
            {"IsTop", HasBadge(s, 'P')},
            {"Style", s.style},
            {"Genre", s.genreText},
            {"Region", s.region},
            {"Year", s.year},
            {"UnlockCondition", s.unlockCondition},
            {"ValueUnlockCondition", s.unlockValue},
            {"NameSourceAudio", kSourceName},
            {"source_Audio", s.AudioFile()},
            {"source_Beat", s.BeatFile()}};
}

// Pads to at least three digits and never cuts: 7 gives "007", 24 gives "024" and 1000 stays
// "1000". Names therefore sort by id up to 999.
std::string Padded(int id) {
    std::string text = std::to_string(id);
    while (text.size() < 3) text.insert(text.begin(), '0');
    return text;
}

}  // namespace

// Plain ASCII names: they travel in addresses and in the writable folder of every platform.
std::string DemoSong::AudioFile() const { return "song_" + Padded(id) + "_" + slug + ".ogg"; }
// Shares number and slug with the audio name, so the two files of a song pair up: song 7 has
// "song_007_brasa_de_marco.ogg" and "beat_007_brasa_de_marco.json".
std::string DemoSong::BeatFile() const { return "beat_" + Padded(id) + "_" + slug + ".json"; }

// The span views a static table, so it and the rows stay valid for the whole run and nothing is
// copied.
std::span<const DemoSong> DemoSongs() { return kSongs; }

const DemoSong& DefaultSong() { return kDefaultSong; }

nlohmann::json SongInforJson(const DemoSong& song) {
    // A table song's level equals its id, while the default song takes level 1 instead of 1000.
    const int level = song.id == kDefaultSong.id ? 1 : song.id;
    nlohmann::json infor = Infor(song, level);
    // Both entries are built from the same row, so Id, artist and file names agree and only the
    // fields set below differ. Song 4 yields level 4 outside and level 5 inside.
    if (song.hasNewInfor) {
        // The updated release of the same song, as the catalogue announces it ahead of time.
        nlohmann::json next = Infor(song, level + 1);
        // The name is a plain C string, so it has to become a std::string before the suffix can be
        // added.
        next["Name"] = std::string(song.name) + " (Extended Mix)";
        next["Year"] = song.year + 1;
        // Overrides the badge letters: song 9 carries only "P", so its outer entry has IsNew false
        // and the nested one true.
        next["IsNew"] = true;
        // The nested entry comes from Infor, not from this function, so it never holds a newInfor
        // of its own. Songs without one lack the key altogether.
        infor["newInfor"] = std::move(next);
    }
    return infor;
}

}  // namespace Demo
