/*
 * Builds the two row templates in code on a root object handed in by the caller. Both builders
 * start from the same outlined body, place icon, texts and controls inside it, and only then add
 * the behaviour that drives the row, giving it handles to those controls. No input is handled and
 * no live value is shown here: ItemAddSong and ItemImportRow do that through the handles, and they
 * quietly skip a handle that is left empty.
 */
#include "frontend/music/OwnSongPrefabs.h"

#include "frontend/kit/NeonUi.h"
#include "frontend/kit/RightToLeftLayout.h"
#include "frontend/music/OwnSongRows.h"
#include "import/ImportTexts.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"

namespace Tonvale {

using namespace NeonUi;
namespace ImportTexts = Import::ImportTexts;

namespace {
constexpr float kAddRowHeight = 250, kImportRowHeight = 170;

// Sizes the root to the full row and returns the smaller body that the content hangs in, so
// neighbouring rows keep a gap without any spacing of their own. For the add row, 250 high, the
// body is 1000 by 236 inside 1020 by 250: 10 units free at each side, 7 above and below.
Engine::RectTransform& RowBody(Engine::GameObject& root, float height) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta({1020, height});
    Engine::RectTransform& body = Box("Body", root.transform(), {0.5f, 0.5f}, {1000, height - 14});
    Panel(body, kCell, 36);
    // The outline is an image of its own, stretched over the panel; sliced drawing keeps its
    // rounded corners in shape at either row height, and it takes no pointer events.
    Engine::Image& edge = Fill("Edge", body.transform()).gameObject().AddComponent<Engine::Image>();
    edge.sprite = Engine::UiShapes::RoundedOutline(36, 3);
    edge.type = Engine::Image::Type::Sliced;
    edge.raycastTarget = false;
    edge.SetColor(kCyan.WithAlpha(0.7f));
    return body;
}
}  // namespace

void BuildAddSongRow(Engine::GameObject& root) {
    Engine::RectTransform& body = RowBody(root, kAddRowHeight);
    Icon(Box("Icon", body.transform(), {0, 1}, {90, 90}, {70, -60}), kIconPlus, 56, kCyan);
    Localised(Box("Title", body.transform(), {0, 1}, {560, 70}, {410, -60}), ImportTexts::kAddASong, 44,
              Engine::Color::White(), false)
        .bold = true;

    // The path field (desktop), its placeholder telling of drops too; a phone hides it and the
    // button opens the picker.
    Engine::RectTransform& path = Box("Path", body.transform(), {0, 0}, {680, 84}, {380, 70});
    Panel(path, Engine::Color::Hex(0x120a2e, 0.92f), 30);
    // Starts empty because the input field fills it. Text and placeholder share the same insets,
    // so the hint sits exactly where the typed path will appear.
    Engine::Text& pathText = Label(Fill("Text", path.transform(), 24, 0, 24, 0), "", 32, Engine::Color::White(), false);
    pathText.wrap = false;
    pathText.overflow = Engine::TextOverflow::Ellipsis;
    Engine::Text& placeholder = Localised(Fill("Placeholder", path.transform(), 24, 0, 24, 0), ImportTexts::kAddHint,
                                          30, kMuted, false);
    placeholder.wrap = false;
    placeholder.overflow = Engine::TextOverflow::Ellipsis;
    Engine::InputField& field = path.gameObject().AddComponent<Engine::InputField>();
    field.textComponent = &pathText;
    field.placeholder = &placeholder;

    Engine::RectTransform& add = Box("Add", body.transform(), {1, 0}, {220, 100}, {-140, 70});
    Engine::Button& addButton = MakeButton(add, kPinkFill, Engine::Color::White().WithAlpha(0.8f), 50);
    Localised(Fill("Label", add.transform(), 10, 0, 10, 0), ImportTexts::kAddButton, 38, Engine::Color::White()).bold =
        true;

    // The behaviour's Awake subscribes to whatever these handles hold at that moment, so both must
    // be set before it runs.
    ItemAddSong& row = root.AddComponent<ItemAddSong>();
    row.pathField = &field;
    row.addButton = &addButton;
    root.AddComponent<RightToLeftLayout>();
    root.AddComponent<Engine::RectMask>();
}

void BuildImportRow(Engine::GameObject& root) {
    Engine::RectTransform& body = RowBody(root, kImportRowHeight);
    Icon(Box("Icon", body.transform(), {0, 0.5f}, {80, 80}, {70, 20}), kIconMusic, 48, kPink);
    Engine::Text& name = Label(Box("File", body.transform(), {0, 0.5f}, {600, 60}, {440, 30}), "", 36,
                               Engine::Color::White(), false);
    // File names can be any length: one line cut with an ellipsis keeps a long one off the bar
    // below.
    name.wrap = false;
    name.overflow = Engine::TextOverflow::Ellipsis;
    name.bold = true;

    // Same width and horizontal position as the file name, so the two line up.
    Engine::RectTransform& track = Box("Bar", body.transform(), {0, 0.5f}, {600, 24}, {440, -38});
    Panel(track, Engine::Color::Hex(0x120a2e, 0.95f), 12);
    Engine::Image& fill = Panel(Fill("Fill", track.transform()), kCyan, 12);
    // A filled image shows only a fraction of its width, so progress needs one number and no
    // resizing. It starts at 0 to show an empty bar until the row is bound to an import.
    fill.type = Engine::Image::Type::Filled;
    fill.fillMethod = Engine::Image::FillMethod::Horizontal;
    fill.SetFillAmount(0);
    fill.raycastTarget = false;
    Engine::Text& percent = Label(Box("Percent", body.transform(), {1, 0.5f}, {130, 50}, {-190, -38}), "", 30, kCyan);

    Engine::RectTransform& cancel = Box("Cancel", body.transform(), {1, 0.5f}, {110, 110}, {-75, 0});
    Engine::Button& cancelButton = MakeButton(cancel, Engine::Color::Hex(0x24164f, 0.9f), kPink, 55);
    Icon(Fill("Icon", cancel.transform()), kIconClose, 48, kPink);

    // The row finds its import by ticket, which Bind sets later; the template carries only the
    // controls.
    ItemImportRow& row = root.AddComponent<ItemImportRow>();
    row.fileNameText = &name;
    row.progressImage = &fill;
    row.percentText = &percent;
    row.cancelButton = &cancelButton;
    root.AddComponent<RightToLeftLayout>();
    root.AddComponent<Engine::RectMask>();
}

}  // namespace Tonvale
