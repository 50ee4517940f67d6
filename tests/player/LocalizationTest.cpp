/*
 * Checks how a text is found by row number and language, how the language is chosen, stored and
 * shown in the picker, and that the packaged table has no gaps. The fixture puts a small table
 * into GameResources, where the lookups find it, and selects Korean. The last tests leave the
 * fixture aside: one maps system language codes by a static function, the other loads the packaged
 * table. The chosen language is kept in PlayerPrefs, so a test of the first start has to delete
 * it.
 */
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/AutoTranslate.h"
#include "player/GameResources.h"
#include "player/LanguageRow.h"
#include "player/Localization.h"
#include "player/LocalizeConfig.h"
#include "player/PlayerFixture.h"
#include "player/PopupSelectLanguage.h"

using Tonvale::GameResources;
using Tonvale::LanguageRow;
using Tonvale::Localization;
using Tonvale::LocalizeConfig;

namespace {

class LocalizationTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        auto table = std::make_shared<LocalizeConfig>();
        // Thirteen rows make 12 the last valid number and 13 the first one past the end.
        for (int i = 0; i < 13; ++i) {
            LanguageRow row;
            row.Id = i;
            row.English = "en" + std::to_string(i);
            row.Korean = i == 3 ? "" : "ko" + std::to_string(i);  // row 3 has no Korean text
            table->rows.push_back(row);
        }
        // Assigned after the component is created, so this table takes the place of one that
        // creation may have set.
        Engine::GameObject::Create("Game Resources").AddComponent<GameResources>().localizeConfig = table;
        Localization::SetLanguage("Korean");
    }
};

TEST_F(LocalizationTest, LooksRowsUpInTheCurrentLanguage) {
    EXPECT_EQ(Localization::Text(12), "ko12");
    EXPECT_EQ(Localization::TextFromKey("12"), "ko12");
    // A key that is not a number is returned unchanged, so a label can also carry literal text.
    EXPECT_EQ(Localization::TextFromKey("Play"), "Play");
    EXPECT_EQ(Localization::Text(2, "English"), "en2");
}

TEST_F(LocalizationTest, EmptyCellOrUnknownLanguageGivesTheEnglishText) {
    EXPECT_EQ(Localization::Text(3), "en3");
    EXPECT_EQ(Localization::Text(4, "english"), "en4");
    // Language names must match in case as well: "korean" is not taken for Korean and falls back
    // to "en4" instead of giving "ko4".
    EXPECT_EQ(Localization::Text(4, "korean"), "en4");
    EXPECT_EQ(Localization::Text(4, "EngLish"), "en4");
}

TEST_F(LocalizationTest, RowsPastTheEndGiveEmptyTextAndOneErrorEach) {
    Engine::LogCapture log;
    EXPECT_EQ(Localization::Text(13), "");
    EXPECT_EQ(Localization::Text(200), "");
    // A row out of range gives no English text either, unlike an empty cell, and the error is
    // logged again for a second bad row.
    EXPECT_EQ(log.Count("Out of key localization"), 2);
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 2);
}

TEST_F(LocalizationTest, FirstStartPicksFromTheDeviceThenReadsTheChoiceBack) {
    // SetUp has already stored Korean, which would otherwise be read back instead of the device
    // language being used.
    Engine::PlayerPrefs::DeleteKey(Localization::DEFAULT_LANGUAGE);
    Localization::StartUp("ko");
    EXPECT_EQ(Localization::CurrentLanguage(), "Korean");
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Localization::DEFAULT_LANGUAGE), "Korean");
    Localization::SetLanguage("Hindi");
    // The stored Hindi wins over the device's "ru": the system language counts only while nothing
    // is stored.
    Localization::StartUp("ru");
    EXPECT_EQ(Localization::CurrentLanguage(), "Hindi");
}

TEST_F(LocalizationTest, AutoTranslateSetsItsLabelWhenEnabled) {
    Engine::GameObject& object = Engine::GameObject::Create("Caption");
    // Kept inactive while it is put together, so that the key is set before AutoTranslate is
    // enabled. The label then has its text at once, without a frame being stepped.
    object.SetActive(false);
    auto& label = object.AddComponent<Engine::Text>();
    object.AddComponent<Tonvale::AutoTranslate>().key = "7";
    object.SetActive(true);
    EXPECT_EQ(label.text(), "ko7");
}

TEST_F(LocalizationTest, LanguagePickerMarksAndSetsTheChosenLanguage) {
    auto& popup = Engine::GameObject::Create("Languages").AddComponent<Tonvale::PopupSelectLanguage>();
    ASSERT_EQ(popup.buttons.size(), 16u);
    std::string selected;
    auto token = Tonvale::PopupSelectLanguage::LanguageSelected.Subscribe([&](std::string name) { selected = name; });
    popup.Open();
    // Joins the names of all marked buttons, so a mark left on the old language would give two
    // names run together and fail the comparison.
    auto marked = [&] {
        std::string names;
        for (const auto& entry : popup.buttons)
            if (entry.mark->activeSelf()) names += entry.language;
        return names;
    };
    EXPECT_EQ(marked(), "Korean");
    popup.Select("German");
    EXPECT_EQ(marked(), "German");
    EXPECT_EQ(selected, "German");
    EXPECT_EQ(Localization::CurrentLanguage(), "German");
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Localization::DEFAULT_LANGUAGE), "German");
    popup.Close();
    // The popup takes a moment to close, so time has to pass before its object is inactive.
    driver.StepSeconds(0.6f);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    Tonvale::PopupSelectLanguage::LanguageSelected.Unsubscribe(token);
}

struct SystemCase {
    const char* system;
    const char* language;
};
void PrintTo(const SystemCase& c, std::ostream* os) { *os << c.system; }

// Needs no player fixture, as the mapping is a static function tested on its input alone.
class SystemLanguageTest : public ::testing::TestWithParam<SystemCase> {};

TEST_P(SystemLanguageTest, MapsToOneOfTheSixteen) {
    EXPECT_EQ(Localization::FromSystemLanguage(GetParam().system), GetParam().language);
}

// Region and script may follow a hyphen or an underscore. Plain "zh" counts as simplified, while
// "zh-Hant" and "zh_TW" give traditional. A language the game does not offer, such as "nl", and an
// empty code both give English.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemLanguageTest,
    ::testing::Values(SystemCase{"ru", "Russian"}, SystemCase{"fr", "French"}, SystemCase{"en", "English"},
                      SystemCase{"es", "Spanish"}, SystemCase{"tr", "Turkish"}, SystemCase{"vi", "Vietnamese"},
                      SystemCase{"de", "German"}, SystemCase{"id", "Indonesian"}, SystemCase{"it", "Italian"},
                      SystemCase{"ja", "Japanese"}, SystemCase{"ko", "Korean"}, SystemCase{"pt-BR", "Portuguese"},
                      SystemCase{"zh", "Chinese_Simplified"}, SystemCase{"zh-Hans", "Chinese_Simplified"},
                      SystemCase{"zh-Hant", "Chinese_Traditional"}, SystemCase{"zh_TW", "Chinese_Traditional"},
                      SystemCase{"fa", "Persian"}, SystemCase{"fa_IR", "Persian"}, SystemCase{"hi_IN", "Hindi"},
                      SystemCase{"hi-IN", "Hindi"}, SystemCase{"nl", "English"}, SystemCase{"", "English"}));

// Rows the screens and notices ask for by number: the language's own name (0), the settings
// caption (7), the sound and music switches (60, 61), the download notices (85 to 87), "not
// enough gems" (98), the video gem limit (102) and the rest that the menus, popups and daily
// systems show.
constexpr int kRowsUsed[] = {0,  7,  11, 12, 13, 14, 29, 40, 60, 61, 75, 77, 78, 80,
                             81, 82, 83, 84, 85, 86, 87, 88, 92, 93, 97, 98, 102};

TEST(LocalizationTable, EveryRowTheGameUsesHasAllSixteenLanguages) {
    // This test runs without the fixture, so it has to name the packaged folder itself before
    // loading.
    Engine::Files::SetPackagedFolder(BB_ASSETS_DIR);
    auto table = LocalizeConfig::LoadPackaged();
    // When a screen starts to use another row, its number belongs in kRowsUsed; without it an
    // empty cell in that row goes unnoticed.
    for (int number : kRowsUsed) {
        ASSERT_LT(static_cast<size_t>(number), table->rows.size()) << "row " << number;
        const LanguageRow& row = table->rows[static_cast<size_t>(number)];
        // Rows are looked up by position, so a row inserted or removed in the middle would shift
        // the later texts; the stored Id reveals that.
        EXPECT_EQ(row.Id, number);
        // Each language entry holds a pointer to its column's member, so the loop covers the
        // columns without naming them.
        for (const auto& language : LanguageRow::Languages)
            EXPECT_FALSE((row.*language.field).empty()) << "row " << number << " " << language.name;
    }
}

}  // namespace
