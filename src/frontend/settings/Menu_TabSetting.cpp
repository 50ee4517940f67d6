/*
 * Buttons are wired once in Awake, and from then on a tap reaches the tab through a handle that is
 * resolved at the moment of the tap. ShowPage is the one way between pages: it slides from
 * currentPage to the new page, sets up Back and fills the language or notice list when that page
 * is opened. Both lists are kept after the first successful fill, with a non-empty languageItems
 * or noticeLines as the sign that the work is done. The on/off state is not held here: Relabel
 * reads it from PlayerStore after a flip, on enabling and after a language change.
 */
#include "frontend/settings/Menu_TabSetting.h"

#include "frontend/kit/NeonUi.h"
#include "frontend/kit/RightToLeftLayout.h"
#include "frontend/menu/TabPages.h"
#include "frontend/settings/SoundSwitches.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Files.h"
#include "platform/text/TextLanguage.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Text.h"
#include "player/AutoTranslate.h"
#include "player/GameResources.h"
#include "player/LanguageRow.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"
#include "player/SoundController.h"
#include "services/Base.h"
#include "services/LogEventController.h"

namespace Tonvale {

namespace {

SoundController* Sound() { return SoundController::Instance(); }

// The switches, walked by one loop: how each reads and flips.
struct SwitchRule {
    bool (*isOn)();
    void (*flip)();
    std::string_view event;
};

// The wired handlers keep references to these rules, which works because constants at namespace
// scope live as long as the program.
constexpr SwitchRule kSound{PlayerStore::IsSoundOn, SoundSwitches::FlipSound, "Button_Click_Setting_Sound"};
constexpr SwitchRule kMusic{PlayerStore::IsMusicOn, SoundSwitches::FlipMusic, "Button_Click_Setting_Music"};
// Paired by index with comfortSwitches, so the order must stay that of the Comfort enum:
// vibration, reduced flashing, high contrast.
constexpr std::array<SwitchRule, 3> kComfort{{
    {PlayerStore::IsVibrationOn, [] { PlayerStore::SetVibrationOn(!PlayerStore::IsVibrationOn()); },
     "Button_Click_Setting_Vibration"},
    {PlayerStore::IsReducedFlashing, [] { PlayerStore::SetReducedFlashing(!PlayerStore::IsReducedFlashing()); },
     "Button_Click_Setting_ReducedFlashing"},
    {PlayerStore::IsHighContrastTiles, [] { PlayerStore::SetHighContrastTiles(!PlayerStore::IsHighContrastTiles()); },
     "Button_Click_Setting_HighContrast"},
}};

// The icon is a text too, so its on and off looks are glyph strings. Icon and label are looked up
// separately, and a missing one does not stop the other from being updated.
void ShowSwitch(const Engine::Handle<Engine::Text>& icon, const Engine::Handle<Engine::Text>& label,
                const std::string& onSprite, const std::string& offSprite, bool on) {
    if (Engine::Text* i = icon.Get()) i->SetText(on ? onSprite : offSprite);
    if (Engine::Text* l = label.Get()) {
        NeonUi::ApplyLanguage(*l);
        l->SetText(Localization::Text(SoundSwitches::CaptionRow(on)));
    }
}

void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// An empty event plays the click effect but logs nothing, which suits the back buttons and callers
// that log for themselves.
void Menu_TabSetting::Click(std::string_view event) {
    if (SoundController* sound = Sound()) sound->PlayEffect("Button_Click");
    if (!event.empty()) LogEventController::LogEvent(event, "");
}

void Menu_TabSetting::Awake() {
    Engine::Handle<Menu_TabSetting> self(this);
    // Skips a button the tab does not have. The handler owns a copy of the action and looks the
    // tab up on each tap, so a tap after the tab is gone does nothing.
    auto wire = [self](const Engine::Handle<Engine::Button>& button, std::function<void(Menu_TabSetting&)> action) {
        if (Engine::Button* b = button.Get())
            b->onClick.Subscribe([self, action] {
                if (Menu_TabSetting* tab = self.Get()) action(*tab);
            });
    };
    // The returned handler refers to the rule without copying it, so pass only rules that outlive
    // the buttons. Click comes before the flip, so the effect is requested under the old sound
    // setting; Relabel comes last because it reads the newly stored value.
    auto flip = [](const SwitchRule& rule) {
        return [&rule](Menu_TabSetting& tab) {
            Click(rule.event);
            rule.flip();
            tab.Relabel();
        };
    };
    wire(soundButton, flip(kSound));
    wire(musicButton, flip(kMusic));
    for (size_t i = 0; i < comfortSwitches.size(); ++i) wire(comfortSwitches[i].button, flip(kComfort[i]));

    struct PageButton {
        const Engine::Handle<Engine::Button>* button;
        int page;
        std::string_view event;  // empty: the back buttons log nothing
    };
    const PageButton pageButtons[] = {
        {&languageButton, LANGUAGE, "Button_Click_Setting_Language"},
        {&helpButton, HELP, "Button_Click_Setting_Help"},
        {&noticeButton, NOTICE, "Button_Click_Setting_CopyRight"},
        {&timingButton, TIMING, "Button_Click_Setting_AudioTiming"},
        {&backButton1, MAIN, ""},
        {&backButton2, MAIN, ""},
        {&backButton3, MAIN, ""},
        {&backButton4, MAIN, ""},
    };
    // Page and event are copied into the handler because the table ends with Awake. The event view
    // stays valid, as it points at a string literal.
    for (const PageButton& p : pageButtons)
        wire(*p.button, [page = p.page, event = p.event](Menu_TabSetting& tab) {
            Click(event);
            tab.ShowPage(page);
        });
    wire(rateButton, [](Menu_TabSetting&) {
        Click("Button_Click_Setting_Rate");
        Base::RateMe();
    });
    wire(policyButton, [](Menu_TabSetting&) {
        Click("Button_Click_Setting_Policy");
        // The address is checked again at the tap, although OnEnable already hides the button when
        // there is none.
        if (GameResources* resources = GameResources::Instance(); resources && !resources->policyUrl.empty())
            Base::OpenLink(resources->policyUrl);
    });
}

// The tab returns to its main page whenever it is enabled. The labels are read afresh because the
// settings popups flip the same stored switches.
void Menu_TabSetting::OnEnable() {
    ShowPage(MAIN);
    Relabel();
    GameResources* resources = GameResources::Exists() ? GameResources::Instance() : nullptr;
    if (Engine::Button* policy = policyButton.Get())
        policy->gameObject().SetActive(resources && !resources->policyUrl.empty());
}

void Menu_TabSetting::Relabel() {
    ShowSwitch(soundIcon, soundLabel, soundOnSprite, soundOffSprite, kSound.isOn());
    ShowSwitch(musicIcon, musicLabel, musicOnSprite, musicOffSprite, kMusic.isOn());
    for (size_t i = 0; i < comfortSwitches.size(); ++i) {
        const Switch& s = comfortSwitches[i];
        ShowSwitch(s.icon, s.label, s.onSprite, s.offSprite, kComfort[i].isOn());
    }
    if (Engine::Text* label = languageLabel.Get()) {
        NeonUi::ApplyLanguage(*label);
        label->SetText(Localization::Text(kTextLanguage));
    }
}

// Numbers outside 0 to 4 are ignored, leaving the current page as it is.
void Menu_TabSetting::ShowPage(int page) {
    if (page < MAIN || page >= kPageCount) return;
    // Indexed by page number, so the order must follow the Page enum.
    const std::array<Engine::Handle<Engine::RectTransform>, kPageCount> pages{mainPage, languagePage, helpPage,
                                                                              noticePage, timingPage};
    // currentPage must still name the page being left here; it is updated only after the slide has
    // been given both ends.
    TabPages::Show(pages, currentPage, page, slideDuration);
    currentPage = page;
    // Back is answered on sub-pages only. Its action comes through this method again with MAIN,
    // which passes false and so switches the answer off.
    TabPages::AnswerBack(*this, page != MAIN, [this] { ShowPage(MAIN); });
    if (page == LANGUAGE) BuildLanguageList();
    if (page == NOTICE) FillNotices();
}

void Menu_TabSetting::BuildLanguageList() {
    // A missing template or builder leaves the map empty, so the next opening tries again.
    if (!languageItems.empty()) return;
    Engine::GameObject* itemTemplate = languageItemTemplate.Get();
    if (!itemTemplate || !buildLanguageItem) return;
    Engine::Transform* parent = itemTemplate->transform().parent();
    currentLanguage = Localization::CurrentLanguage();
    Engine::Handle<Menu_TabSetting> self(this);
    // Two columns, read in the language's direction; a line made while the layout reads right to
    // left starts mirrored like the rest of the page.
    const bool rightToLeft = NeonUi::IsRightToLeft();
    const float side = rightToLeft ? -1.0f : 1.0f;
    int index = 0;
    for (const LanguageRow::Language& language : LanguageRow::Languages) {
        Engine::GameObject& item = Engine::GameObject::Create(std::string(language.name), parent);
        buildLanguageItem(item);
        if (rightToLeft) RightToLeftLayout::Mirror(item.transform());
        if (Engine::RectTransform* rect = Engine::RectTransform::Of(item)) {
            const float column = index % 2 == 0 ? -1.0f : 1.0f;
            // Cells are 470 by 128, so column centres lie 235 + 12 = 247 units either side of the
            // middle and the first row's centre 64 + 20 = 84 below the top. Index 3 is the second
            // column of the second row: (247, -230), or (-247, -230) when reading right to left.
            rect->SetAnchoredPosition({side * column * (kLanguageCell.x / 2 + 12),
                                       -(kLanguageCell.y / 2 + 20 + kLanguageRowStep * static_cast<float>(index / 2))});
        }
        ++index;
        if (auto* text = item.GetComponentInChildren<Engine::Text>(true)) {
            // The text takes the line's own language, not the interface's, since the caption set
            // below is fetched in that language as well.
            text->language = std::string(Engine::LanguageTag(language.name));
            // Every name on the page's reading side, whatever its own script's direction.
            text->alignment = rightToLeft ? Engine::HorizontalAlignment::Right : Engine::HorizontalAlignment::Left;
            text->SetText(Localization::Text(kTextLanguage, language.name));
        }
        if (Engine::Transform* check = item.transform().Find("Check"))
            check->gameObject().SetActive(language.name == currentLanguage);
        if (auto* button = item.GetComponent<Engine::Button>())
            button->onClick.Subscribe([self, name = std::string(language.name)] {
                if (Menu_TabSetting* tab = self.Get()) tab->SelectLanguage(name);
            });
        item.SetActive(true);
        languageItems.emplace(std::string(language.name), Engine::Handle<Engine::GameObject>(&item));
    }
    // The template shares the lines' parent and would otherwise stand among them as an extra line.
    itemTemplate->SetActive(false);
}

// The click is not logged at the start; the event at the end carries the chosen name.
void Menu_TabSetting::SelectLanguage(std::string_view name) {
    Click("");
    // Gives null for an unknown name, a vanished item or an item without a mark, and SetActive
    // accepts null.
    auto check = [this](std::string_view language) -> Engine::GameObject* {
        auto it = languageItems.find(language);
        Engine::GameObject* item = it == languageItems.end() ? nullptr : it->second.Get();
        Engine::Transform* mark = item ? item->transform().Find("Check") : nullptr;
        return mark ? &mark->gameObject() : nullptr;
    };
    // The old mark goes off before the new one comes on. In the reverse order, choosing the
    // language already in use would leave it unmarked.
    SetActive(check(currentLanguage), false);
    SetActive(check(name), true);
    currentLanguage = std::string(name);
    // The language must be set before the refresh, the event and Relabel, so that the texts they
    // fetch are in the new one.
    Localization::SetLanguage(name);
    AutoTranslate::RefreshAll();
    LanguageChanged.Raise();
    Relabel();
    LogEventController::LogEvent("Button_Click_Setting_SelectLanguage_" + currentLanguage, "");
}

std::vector<std::string> Menu_TabSetting::NoticeLines(std::string_view text, size_t columns) {
    std::vector<std::string> lines;
    // Blank lines inside the text are kept, but a final newline adds none: "a\n\nb\n" gives "a",
    // "" and "b".
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (line.size() > columns) {
            // The width counts bytes, not characters. A space at index columns itself qualifies:
            // with 10 columns, "alpha beta gamma" is cut at 10 into "alpha beta" and, once the
            // leading space is dropped, "gamma".
            size_t cut = line.rfind(' ', columns);
            if (cut == std::string_view::npos || cut == 0) cut = columns;
            // Never inside a UTF-8 sequence.
            while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
            // No cut is possible, as with zero columns, so the rest stays in one piece; going on
            // would remove nothing and loop for ever.
            if (cut == 0) break;
            lines.emplace_back(line.substr(0, cut));
            line.remove_prefix(cut);
            while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        }
        lines.emplace_back(line);
    }
    return lines;
}

void Menu_TabSetting::FillNotices() {
    Engine::RecyclingListView* list = noticeList.Get();
    if (!list || !noticeLines.empty()) return;
    // Stored before Init because the callback reads the lines from the tab. If the text comes back
    // empty, the next opening reads it again.
    noticeLines = NoticeLines(Engine::Files::ReadPackagedText(kNoticesResource), kNoticeColumns);
    Engine::Handle<Menu_TabSetting> self(this);
    list->Init(static_cast<int>(noticeLines.size()), [self](Engine::RecyclingListView& view, int index) {
        Engine::GameObject* item = view.NewItem(kNoticeLineTemplate);
        Menu_TabSetting* tab = self.Get();
        Engine::Text* text = item ? item->GetComponentInChildren<Engine::Text>(true) : nullptr;
        if (tab && text && index >= 0 && index < static_cast<int>(tab->noticeLines.size())) {
            const std::string& line = tab->noticeLines[index];
            const bool heading = line.starts_with("== ");
            // Weight and colour are set for plain lines as well, so an item handed out again does
            // not keep a heading's look.
            text->bold = heading;
            text->SetColor(heading ? NeonUi::kCyan : NeonUi::kMuted);
            text->SetText(line);
        }
        return item;
    });
}

}  // namespace Tonvale
