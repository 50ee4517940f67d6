// `beatbound --play` refuses local files it cannot play, saying what is wrong, instead of starting
// a level that waits for ever or lands nothing.
#include <gtest/gtest.h>

#include <string>

#include "e2e/GameRun.h"

namespace {

// Each case spoils one file of a generated song, starts the game on it and expects a non-zero exit
// with both "--play: " and the case's reason in the log. The whole song is written first and one
// file is then overwritten, so the refusal can be put down to that file.
struct RefusalCase {
    const char* name;
    const char* file;  // the file of the song replaced: "song.json" or "song.wav"
    // A std::string, not a char pointer, because the zero_frame_audio bytes contain NULs; that
    // case passes its length, 44, so that they are not cut at the first one.
    std::string text;
    const char* reason;
};

// GoogleTest calls this to show the parameter, so a failure names the case instead of printing its
// raw contents.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class PlayRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PlayRefusalTest, ExitsWithTheReason) {
    E2e::GameRun game;
    game.WriteSong(E2e::EvenSong(3, 6, 0.5f));
    game.WriteFile(GetParam().file, GetParam().text);
    E2e::Result r = game.Play({"--headless", "--fixed-dt", "0.0166667", "--max-seconds", "5"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.log.find(std::string("--play: ")), std::string::npos) << r.log;
    // A substring match, so a case may give only part of the message. In out_of_order the times 1,
    // 3, 2 are counted from 0: beat 1 is at 3 s and beat 2 at 2 s.
    EXPECT_NE(r.log.find(GetParam().reason), std::string::npos) << r.log;
}

INSTANTIATE_TEST_SUITE_P(
    LocalFiles, PlayRefusalTest,
    ::testing::Values(
        RefusalCase{"out_of_order", "song.json", R"({"nodesEasy":[{"Appear":1},{"Appear":3},{"Appear":2}]})",
                    "beats out of order: beat 2 at 2 s comes after beat 1 at 3 s"},
        RefusalCase{"reversed", "song.json", R"({"nodesEasy":[{"Appear":3},{"Appear":2},{"Appear":1}]})",
                    "beats out of order"},
        RefusalCase{"absurd_time", "song.json", R"({"nodesEasy":[{"Appear":1},{"Appear":1e9}]})",
                    "outside 0 to 3600 s"},
        RefusalCase{"not_an_object", "song.json", "[1,2]", "is a JSON array, not an object"},
        RefusalCase{"no_beats", "song.json", R"({"foo":1})", "nodesEasy has 0 active beats"},
        RefusalCase{"empty_audio", "song.wav", "", "the audio file is empty"},
        RefusalCase{"text_audio", "song.wav", "this is not a sound", "the audio cannot be decoded"},
        RefusalCase{
            "zero_frame_audio", "song.wav",
            std::string("RIFF$\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\x44\xac\0\0\x10\xb1\x02\0\x04\0\x10\0data\0\0\0\0",
                        44),
            "holds no sound"}),
    [](const ::testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.name); });

}  // namespace
