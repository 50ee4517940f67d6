#pragma once
// The settings tab: sound and music switches, the comfort switches (vibration, reduced flashing,
// high-contrast tiles), the interface language, how to play, the third-party notices, the audio
// timing page, the policy link and the rating. A main page and sub-pages that slide in from the
// reading side; Back (the key or a page's button) returns to the main page.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Engine {
class Button;
class GameObject;
class RecyclingListView;
class RectTransform;
class Text;
}  // namespace Engine

namespace Tonvale {

class Menu_TabSetting final : public Engine::Behaviour {
public:
    enum Page : int { MAIN = 0, LANGUAGE = 1, HELP = 2, NOTICE = 3, TIMING = 4 };
    static constexpr int kPageCount = 5;

    // An on/off row: the icon shows the on or off glyph, the label text 60 or 61.
    struct Switch {
        Engine::Handle<Engine::Button> button;
        Engine::Handle<Engine::Text> icon;
        Engine::Handle<Engine::Text> label;
        std::string onSprite, offSprite;  // icon-font glyphs
    };
    enum Comfort : int { VIBRATION = 0, REDUCED_FLASHING = 1, HIGH_CONTRAST = 2 };

    Engine::Handle<Engine::RectTransform> mainPage, languagePage, helpPage, noticePage, timingPage;
    float slideDuration = 0.3f;  // seconds
    Engine::Handle<Engine::Button> soundButton;
    Engine::Handle<Engine::Text> soundIcon, soundLabel;
    std::string soundOnSprite, soundOffSprite;
    Engine::Handle<Engine::Button> musicButton;
    Engine::Handle<Engine::Text> musicIcon, musicLabel;
    std::string musicOnSprite, musicOffSprite;
    std::array<Switch, 3> comfortSwitches;  // by Comfort
    Engine::Handle<Engine::Button> languageButton;
    Engine::Handle<Engine::Text> languageLabel;
    Engine::Handle<Engine::Button> rateButton, helpButton, policyButton, noticeButton, timingButton;
    Engine::Handle<Engine::Button> backButton1, backButton2, backButton3, backButton4;
    // One language line: a button with its text and, as its second image, the check mark.
    Engine::Handle<Engine::GameObject> languageItemTemplate;
    std::function<void(Engine::GameObject&)> buildLanguageItem;  // makes a copy of the template
    std::map<std::string, Engine::Handle<Engine::GameObject>, std::less<>> languageItems;
    std::string currentLanguage;
    int currentPage = MAIN;
    static constexpr Engine::Vector2 kLanguageCell{470, 128};  // canvas units; lines in two columns
    static constexpr float kLanguageRowStep = 146;
    // The notices page: the packaged third-party notices, read on first opening, one list line each.
    Engine::Handle<Engine::RecyclingListView> noticeList;
    std::vector<std::string> noticeLines;

    static constexpr std::string_view kNoticesResource = "legal/third_party_notices.txt";
    static constexpr std::string_view kNoticeLineTemplate = "Notice Line";
    static constexpr size_t kNoticeColumns = 84;  // longer lines are wrapped at a space
    static constexpr int kTextLanguage = 0;

    // Raised after a language was set (also the one already in use).
    static inline Engine::Event<> LanguageChanged;

    void ShowPage(int page);
    void SelectLanguage(std::string_view name);
    // The notices as list lines: one per line of the file, long ones wrapped at a space.
    static std::vector<std::string> NoticeLines(std::string_view text, size_t columns);

    void Awake() override;
    void OnEnable() override;

private:
    void BuildLanguageList();
    void FillNotices();
    void Relabel();
    static void Click(std::string_view event);
};

}  // namespace Tonvale
