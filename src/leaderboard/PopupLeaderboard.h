#pragma once
// The leaderboard popup: loads the top of the board with the player's total score and name each
// time it is shown, lists the rows (the player's own highlighted, inside the top ten or after it)
// and lets the player change the display name in a panel that fades and scales in, which sends
// the new name at once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/popups/Popup.h"
#include "leaderboard/DataLeaderboard.h"
#include "platform/core/Handle.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace Engine

namespace Tonvale::Systems::Leaderboard {

class PopupLeaderboard final : public Popup {
public:
    static constexpr int kTextLoading = 77, kTextFailed = 78, kTextConnectionError = 80, kTextEmptyName = 81,
                         kTextNoNetwork = 82;
    static constexpr float kNamePanelSeconds = 0.25f;
    static constexpr float kShadeOpacity = 0.8f;

    std::string rowTemplate;  // template path of ItemLeaderboard rows
    Engine::Handle<Engine::RectTransform> listRoot;
    std::optional<DataLeaderboard> data;  // the answer shown
    Engine::Handle<Engine::GameObject> buttonChangeName;
    Engine::Handle<Engine::GameObject> namePanel;
    Engine::Handle<Engine::Image> namePanelShade;
    Engine::Handle<Engine::RectTransform> nameDialog;
    Engine::Handle<Engine::Button> buttonCloseName;
    Engine::Handle<Engine::InputField> inputName;
    Engine::Handle<Engine::Button> buttonConfirmName;  // ends the edit, as Return does
    Engine::Handle<Engine::Text> textStatus;
    Engine::Handle<Engine::Button> buttonClose;  // puts the popup away
    float rowStep = 112;                         // canvas units from one row's top to the next

    void Show(Callback onShown) override;
    void OnCreated() override;
    // Back closes the name panel first, then the popup.
    void OnBack() override;

    void Load();
    void OpenNamePanel();
    // animated: fade and scale out first; otherwise hidden at once.
    void CloseNamePanel(bool animated);
    void OnEndEditName(const std::string& text);

private:
    void OnAnswer(const DataLeaderboard* answer);
    void ClearRows();
    void SetStatus(int row);
    void SetChangeNameShown(bool shown);
    std::uint64_t load_ = 0;  // the load whose answer is awaited; earlier answers are dropped
};

// text without leading and trailing blanks (ASCII white space, no-break and ideographic spaces).
std::string TrimBlanks(const std::string& text);

// The display name as the board server accepts it: ill-formed UTF-8 and control characters
// (a pasted tab or line break) dropped, blanks trimmed, at most kMaxNameCharacters characters.
// Empty when nothing is left.
inline constexpr size_t kMaxNameCharacters = 24;
std::string BoardName(std::string_view text);

}  // namespace Tonvale::Systems::Leaderboard
