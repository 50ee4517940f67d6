/*
 * Runs the leaderboard popup, from the request to the rows on screen, and the change of the
 * display name. Show resets the name panel and calls Load, which asks Server_Nox for the top of
 * the board; the reply arrives later in OnAnswer, which rebuilds the rows under listRoot. A
 * confirmed name travels through the input field's end-edit event to OnEndEditName, which stores
 * the cleaned name and loads again. The counter load_ ties each reply to its request. Widget
 * handles are checked before use, so a missing widget costs only its own part of the popup.
 */
#include "leaderboard/PopupLeaderboard.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "frontend/popups/Notice.h"
#include "frontend/popups/PopupManager.h"
#include "leaderboard/ItemLeaderboard.h"
#include "leaderboard/Server_Nox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/net/Http.h"
#include "platform/text/Utf8.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"
#include "services/Logger.h"

namespace Tonvale::Systems::Leaderboard {

namespace {

constexpr std::string_view kTag = "[Leaderboard]";

// The blanks a name is trimmed of, as UTF-8.
constexpr std::array<std::string_view, 19> kBlanks{" ",
                                                   "\t",
                                                   "\n",
                                                   "\v",
                                                   "\f",
                                                   "\r",
                                                   "\xC2\xA0" /* U+00A0 */,
                                                   "\xE3\x80\x80" /* U+3000 */,
                                                   "\xE2\x80\x80",
                                                   "\xE2\x80\x81",
                                                   "\xE2\x80\x82",
                                                   "\xE2\x80\x83",
                                                   "\xE2\x80\x84",
                                                   "\xE2\x80\x85",
                                                   "\xE2\x80\x86",
                                                   "\xE2\x80\x87",
                                                   "\xE2\x80\x88",
                                                   "\xE2\x80\x89",
                                                   "\xE2\x80\x8A" /* U+2000..U+200A */};

// Gives the byte length of the blank at the chosen end, or 0 when there is none, which also ends
// the loops in TrimBlanks on empty text. Matching bytes is enough: in well-formed UTF-8 a match is
// a whole character, never the tail of another one.
size_t BlankAt(std::string_view text, bool atEnd) {
    for (std::string_view blank : kBlanks)
        if (atEnd ? text.ends_with(blank) : text.starts_with(blank)) return blank.size();
    return 0;
}

// Does nothing while no Notice exists.
void ShowNotice(int row) {
    if (Notice* notice = Notice::Existing()) notice->Show(Localization::Text(row), 0);
}

}  // namespace

std::string TrimBlanks(const std::string& text) {
    // A view shrinks from both ends without copying; only the remaining text is copied, on return.
    std::string_view rest = text;
    while (size_t n = BlankAt(rest, false)) rest.remove_prefix(n);
    while (size_t n = BlankAt(rest, true)) rest.remove_suffix(n);
    return std::string(rest);
}

std::string BoardName(std::string_view text) {
    std::vector<std::uint32_t> points;
    std::vector<int> offsets;
    Engine::DecodeUtf8(text, points, offsets);
    std::string kept;
    kept.reserve(text.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const std::uint32_t point = points[i];
        // Tested on code points, not bytes: 0x80 to 0x9F also occur as continuation bytes inside
        // valid multi-byte characters.
        const bool control = point < 0x20 || (point >= 0x7F && point <= 0x9F);
        if (control || point == 0xFFFD) continue;  // 0xFFFD: where the bytes were ill-formed
        // A character runs up to the start of the next one, the last up to the end of the text. In
        // "aé" + tab + "b" the offsets are 0, 1, 3, 4, so é copies bytes 1 and 2, the tab is
        // skipped and b ends at 5.
        const size_t end = i + 1 < offsets.size() ? static_cast<size_t>(offsets[i + 1]) : text.size();
        kept.append(text.substr(static_cast<size_t>(offsets[i]), end - static_cast<size_t>(offsets[i])));
    }
    // Trimmed before counting, so outer blanks use up none of the allowed characters: three spaces
    // and 25 letters become 25 letters, then the first 24.
    std::string name = TrimBlanks(kept);
    // Cut at a character boundary, then trim what the cut left at the end.
    points.clear();
    offsets.clear();
    // Decoded again because the earlier offsets belong to the untrimmed input.
    // offsets[kMaxNameCharacters] is then the byte where the 25th character starts, and it exists
    // only when there are more than 24.
    Engine::DecodeUtf8(name, points, offsets);
    if (points.size() > kMaxNameCharacters)
        name = TrimBlanks(name.substr(0, static_cast<size_t>(offsets[kMaxNameCharacters])));
    return name;
}

void PopupLeaderboard::OnCreated() {
    Popup::OnCreated();
    Engine::Handle<PopupLeaderboard> self(this);
    // The callbacks hold a handle instead of a bare pointer and do nothing once it no longer
    // yields the popup.
    auto bind = [self](Engine::Button* button, auto action) {
        if (button)
            button->onClick.Subscribe([self, action] {
                if (PopupLeaderboard* p = self.Get()) action(*p);
            });
    };
    bind(buttonChangeName ? buttonChangeName->GetComponent<Engine::Button>() : nullptr,
         [](PopupLeaderboard& p) { p.OpenNamePanel(); });
    bind(buttonCloseName.Get(), [](PopupLeaderboard& p) { p.CloseNamePanel(true); });
    bind(buttonClose.Get(), [](PopupLeaderboard& p) { p.Hide(); });
    // Only ends the edit; the name is then taken by the onEndEdit subscription below, so the
    // button and Return share one path.
    bind(buttonConfirmName.Get(), [](PopupLeaderboard& p) {
        if (Engine::InputField* field = p.inputName.Get()) field->Deactivate();
    });
    if (Engine::InputField* field = inputName.Get())
        field->onEndEdit.Subscribe([self](const std::string& text) {
            if (PopupLeaderboard* p = self.Get()) p->OnEndEditName(text);
        });
}

// The panel is hidden without animation, so one left open last time does not reappear, and the
// change button stays hidden until OnAnswer shows it.
void PopupLeaderboard::Show(Callback onShown) {
    Popup::Show(std::move(onShown));
    CloseNamePanel(false);
    SetChangeNameShown(false);
    Load();
}

// A negative row clears the line; OnAnswer passes -1 once the list can be shown.
void PopupLeaderboard::SetStatus(int row) {
    if (Engine::Text* status = textStatus.Get()) status->SetText(row < 0 ? std::string() : Localization::Text(row));
}

void PopupLeaderboard::SetChangeNameShown(bool shown) {
    if (Engine::GameObject* button = buttonChangeName.Get()) button->SetActive(shown);
}

// Destroys every child of listRoot, so nothing but rows may be placed under it.
void PopupLeaderboard::ClearRows() {
    Engine::RectTransform* root = listRoot.Get();
    if (!root) return;
    for (Engine::Transform* child : root->transform().children()) Engine::GameObject::Destroy(child->gameObject());
}

void PopupLeaderboard::Load() {
    Logger::LogEvent(kTag, "Start download leaderboard");
    SetStatus(kTextLoading);
    ClearRows();
    // Counted before the network check, so a reply still on its way from an earlier load is
    // dropped even if this load stops there.
    const std::uint64_t load = ++load_;
    if (Engine::Http::Reachability() == Engine::NetworkReachability::NotReachable) {
        Logger::LogEvent(kTag, "No internet access!");
        SetStatus(kTextNoNetwork);
        SetChangeNameShown(false);
        return;
    }
    // A name stored before the board's rules were applied here is put right once, so it is sent
    // as the board keeps it.
    std::string name = PlayerStore::GetUserName();
    // When nothing is left after cleaning, the stored name is neither replaced nor altered for the
    // request.
    if (std::string fixed = BoardName(name); !fixed.empty() && fixed != name) {
        PlayerStore::SetUserName(fixed);
        name = std::move(fixed);
    }
    Engine::Handle<PopupLeaderboard> self(this);
    StartRoutine(Server_Nox::GetLeaderboardTop10Score(PlayerStore::GetScore(), std::move(name),
                                                      [self, load](const DataLeaderboard* answer) {
                                                          // Only the latest load fills the list, so two loads never
                                                          // stack their rows.
                                                          if (PopupLeaderboard* p = self.Get(); p && p->load_ == load)
                                                              p->OnAnswer(answer);
                                                      }));
}

// Null stands for a failed transfer as well as an unusable reply. The rows were already removed by
// Load, so the list stays empty under the failure text.
void PopupLeaderboard::OnAnswer(const DataLeaderboard* answer) {
    if (!answer) {
        ShowNotice(kTextConnectionError);
        Logger::LogEvent(kTag, "Data return null!");
        SetStatus(kTextFailed);
        // The name may be what the board refused: the player can always change it.
        SetChangeNameShown(true);
        return;
    }
    Logger::LogEvent(kTag, "Load data success!");
    SetStatus(-1);
    // Copied because answer points into Server_Nox::_dataResult, which the next usable reply
    // overwrites.
    data = *answer;
    ClearRows();
    Engine::RectTransform* root = listRoot.Get();
    if (root) {
        const std::vector<ShownRow> rows = data->ShownRows();
        for (size_t i = 0; i < rows.size(); ++i) {
            Engine::GameObject* made = Engine::Resources::Instantiate(rowTemplate, &root->transform());
            if (!made) break;
            // Rows are stacked downward from the root by negative y: with a rowStep of 112 the
            // third row (i = 2) lies at -224.
            if (Engine::RectTransform* rect = Engine::RectTransform::Of(*made))
                rect->SetAnchoredPosition({0, -rowStep * static_cast<float>(i)});
            ItemLeaderboard* item = made->GetComponent<ItemLeaderboard>();
            if (!item) continue;
            item->Set(rows[i].user);
            if (rows[i].highlight) item->Highlight();
        }
    }
    SetChangeNameShown(true);
}

// Starts each opening with an empty field, a clear shade and a dialog of zero size. Tweens left
// from a close are killed before these values are set, or they would go on changing them; OutBack
// then carries the dialog slightly past full size before it settles.
void PopupLeaderboard::OpenNamePanel() {
    Engine::GameObject* panelObject = namePanel.Get();
    if (!panelObject) return;
    panelObject->SetActive(true);
    if (Engine::InputField* field = inputName.Get()) field->SetText("");
    if (Engine::Image* shade = namePanelShade.Get()) {
        Engine::Tween::Kill(*shade);
        shade->SetColor(Engine::Color(0, 0, 0, 0));
        Engine::Tween::Fade(*shade, kShadeOpacity, kNamePanelSeconds).SetUpdate(true);
    }
    if (Engine::RectTransform* dialog = nameDialog.Get()) {
        Engine::Tween::Kill(dialog->transform());
        dialog->transform().SetLocalScale({0, 0, 0});
        Engine::Tween::Scale(dialog->transform(), 1.0f, kNamePanelSeconds)
            .SetEase(Engine::Ease::OutBack)
            .SetUpdate(true);
    }
}

// The panel object's active flag is the only record of whether the panel is open. Without a panel,
// Back hides the popup directly.
void PopupLeaderboard::OnBack() {
    const Engine::GameObject* panelObject = namePanel.Get();
    if (!panelObject || !panelObject->activeSelf()) {
        Hide();
        return;
    }
    CloseNamePanel(true);
    // The popup stays on screen under the panel: Back reaches it next.
    Engine::Handle<PopupLeaderboard> self(this);
    PopupManager::PushOpened(*this, [self] {
        if (PopupLeaderboard* popup = self.Get()) popup->OnBack();
    });
}

// Ends with the panel inactive, either at once or when the dialog has shrunk. The running tweens
// are killed on both paths, so an opening cut short cannot scale the dialog up again.
void PopupLeaderboard::CloseNamePanel(bool animated) {
    Engine::GameObject* panelObject = namePanel.Get();
    if (!panelObject) return;
    Engine::Image* shade = namePanelShade.Get();
    Engine::RectTransform* dialog = nameDialog.Get();
    if (shade) Engine::Tween::Kill(*shade);
    if (dialog) Engine::Tween::Kill(dialog->transform());
    // A panel that is already inactive is just put into its closed state, with no animation to
    // wait for.
    if (!animated || !panelObject->activeSelf()) {
        if (shade) shade->SetColor(Engine::Color(0, 0, 0, 0));
        if (dialog) dialog->transform().SetLocalScale({0, 0, 0});
        panelObject->SetActive(false);
        return;
    }
    if (shade) Engine::Tween::Fade(*shade, 0.0f, kNamePanelSeconds).SetUpdate(true);
    // The tween finishes later, so it keeps a handle to the panel and checks it before hiding.
    Engine::Handle<Engine::GameObject> hide(panelObject);
    auto done = [hide] {
        if (Engine::GameObject* o = hide.Get()) o->SetActive(false);
    };
    // The end of the scaling is what deactivates the panel. Without a dialog there is no such end,
    // so the panel goes at once and the shade's fade is not waited for.
    if (dialog)
        Engine::Tween::Scale(dialog->transform(), 0.0f, kNamePanelSeconds)
            .SetEase(Engine::Ease::InBack)
            .SetUpdate(true)
            .OnComplete(done);
    else
        done();
}

// A name with nothing left after cleaning is refused with a notice; the stored name stays and the
// panel remains open for another try.
void PopupLeaderboard::OnEndEditName(const std::string& text) {
    const std::string name = BoardName(text);
    if (name.empty()) {
        ShowNotice(kTextEmptyName);
        return;
    }
    PlayerStore::SetUserName(name);
    CloseNamePanel(true);
    // Must follow SetUserName, since Load reads the name from PlayerStore. BoardName leaves a
    // cleaned name unchanged, so Load does not store it a second time.
    Load();
}

}  // namespace Tonvale::Systems::Leaderboard
