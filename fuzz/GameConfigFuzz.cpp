// The game configuration reader on any text, plain or enciphered: it never fails in a way that
// leaves old values behind. A text it refuses leaves every value empty or 0; a text it reads
// reads the same again; and a read configuration, enciphered as the build packs it, reads back
// to the same values.
#include <string>

#include "FuzzInput.h"
#include "music/StringCipher.h"
#include "platform/core/GameObject.h"
#include "player/GameResources.h"

using Tonvale::GameResources;

namespace {

std::string Values(const GameResources& r) {
    std::string out = std::to_string(r.groundThemeCount) + "|" + std::to_string(r.leaderboardModeId) + "|" +
                      std::to_string(r.GEM_ADS_VALUE) + "|" + std::to_string(r.GEM_ADS_MAX);
    for (const int v :
         {r.COIN_CONVERT_1, r.COIN_CONVERT_2, r.COIN_CONVERT_3, r.GEM_CONVERT_1, r.GEM_CONVERT_2, r.GEM_CONVERT_3})
        out += "|" + std::to_string(v);
    for (const std::string* s : {&r.leaderboardUrl, &r.policyUrl, &r.termsUrl, &r.fanpageUrl, &r.moreGamesUrl,
                                 &r.LINK_SERVER, &r.LINK_CONFIG, &r.KEY_CONFIG})
        out += "|" + std::to_string(s->size()) + ":" + *s;
    return out;
}

GameResources& Resources() {
    static GameResources& resources = Engine::GameObject::Create("Game Resources").AddComponent<GameResources>();
    return resources;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const std::string_view text = Fuzz::Text(data, size);
    GameResources& r = Resources();
    // Values left from the last input must not survive a refusal.
    r.LINK_SERVER = "left over";
    r.GEM_ADS_MAX = 99;
    const bool read = r.ReadConfig(text);
    const std::string first = Values(r);
    Fuzz::Require(r.groundThemeCount == GameResources::GroundThemes, "the ground themes are set either way");
    if (!read) {
        std::string blank = std::to_string(GameResources::GroundThemes);
        for (int i = 0; i < 9; ++i) blank += "|0";
        for (int i = 0; i < 8; ++i) blank += "|0:";
        Fuzz::Require(first == blank, "a refused text leaves every value empty or 0");
        return 0;
    }
    Fuzz::Require(r.ReadConfig(text) && Values(r) == first, "reading the same text again gives the same values");
    // Enciphering runs the key derivation: only now and then, so the fuzzer stays fast.
    if (text.starts_with("{") && size < 4096 && size % 8 == 0) {
        const std::string packed = Tonvale::BeatAudio::StringCipher::Encrypt(std::string(text),
                                                                             GameResources::ConfigPassPhrase());
        Fuzz::Require(r.ReadConfig(packed) && Values(r) == first, "the enciphered text reads the same");
    }
    return 0;
}
