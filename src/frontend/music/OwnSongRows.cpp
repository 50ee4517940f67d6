/*
 * Drives the two rows: one hands a song to the importer, the other follows a single import until
 * it ends. Both look up SongImporter on each use and do nothing while there is none. An import row
 * must be bound first; Bind turns a list position into a ticket, and Update and the cancel button
 * work from that ticket alone.
 */
#include "frontend/music/OwnSongRows.h"

#include <cmath>

#include "import/ImportTexts.h"
#include "import/SongImporter.h"
#include "platform/core/GameObject.h"
#include "platform/device/DocumentPicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "player/GameResources.h"
#include "player/Localization.h"

namespace Tonvale {

using Import::SongImporter;
namespace ImportTexts = Import::ImportTexts;

void ItemAddSong::Awake() {
    // The callbacks hold a handle instead of the bare pointer, so one that fires after the row is
    // gone finds null and does nothing.
    Engine::Handle<ItemAddSong> self(this);
    if (Engine::Button* button = addButton.Get())
        button->onClick.Subscribe([self] {
            if (ItemAddSong* row = self.Get()) row->AddSong();
        });
    if (Engine::InputField* field = pathField.Get()) {
        field->onEndEdit.Subscribe([self](const std::string& text) {
            ItemAddSong* row = self.Get();
            // Leaving the field empty must not count as a request, or AddSong would go on to the
            // picker or the notice.
            if (row && !text.empty()) row->AddSong();
        });
        // A phone has no paths to type: the button opens the picker.
        if (Engine::DocumentPicker::IsAvailable()) field->gameObject().SetActive(false);
    }
}

void ItemAddSong::AddSong() {
    SongImporter* importer = SongImporter::Instance();
    if (!importer) return;
    Engine::InputField* field = pathField.Get();
    // A hidden field counts as empty, which leads on to the picker. The path is copied because the
    // field is cleared before it is used.
    const std::string path = field && field->gameObject().activeSelf() ? field->text() : std::string();
    if (!path.empty()) {
        field->SetText("");
        importer->Add(path);
        return;
    }
    // The picker hands the chosen file over as a dropped file, which the importer takes.
    if (Engine::DocumentPicker::Open()) return;
    GameResources::noticeRequested.Raise(Localization::Text(ImportTexts::kNeedAPath));
}

void ItemImportRow::Awake() {
    Engine::Handle<ItemImportRow> self(this);
    if (Engine::Button* button = cancelButton.Get())
        button->onClick.Subscribe([self] {
            ItemImportRow* row = self.Get();
            if (SongImporter* importer = SongImporter::Instance(); row && importer) importer->Cancel(row->ticket);
        });
}

void ItemImportRow::Bind(int index) {
    SongImporter* importer = SongImporter::Instance();
    if (!importer || index < 0 || index >= importer->ImportCount()) return;
    // Positions shift as other imports end, so the ticket is kept and the index is not.
    ticket = importer->TicketAt(index);
    if (Engine::Text* name = fileNameText.Get()) name->SetText(importer->FileNameAt(index));
    // No real percentage is -1, so the Update below writes the text at once, even if a reused row
    // still shows another import's.
    shownPercent_ = -1;
    shownWaiting_ = false;
    Update();
}

void ItemImportRow::Update() {
    SongImporter* importer = SongImporter::Instance();
    if (!importer) return;
    for (int i = 0; i < importer->ImportCount(); ++i) {
        if (importer->TicketAt(i) != ticket) continue;
        const bool waiting = !importer->RunningAt(i);
        const float progress = importer->ProgressAt(i);
        if (Engine::Image* bar = progressImage.Get()) bar->SetFillAmount(progress);
        // Rounds down, so 0.999 still reads 99 % and 100 % appears only at full progress.
        const int percent = static_cast<int>(std::floor(progress * 100.0f));
        // Moving from 0.421 to 0.428 stays at 42 and builds no string. The waiting flag is
        // compared too, since an import that starts running at 0 % changes its text but not its
        // number.
        if (Engine::Text* text = percentText.Get(); text && (percent != shownPercent_ || waiting != shownWaiting_)) {
            text->SetText(waiting ? Localization::Text(ImportTexts::kWaiting) : std::to_string(percent) + " %");
            shownPercent_ = percent;
            shownWaiting_ = waiting;
        }
        return;
    }
}

}  // namespace Tonvale
