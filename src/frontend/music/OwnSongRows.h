#pragma once
// The rows the "My songs" filter shows above the player's songs: the row that adds a song (a
// path typed or, on a phone, the platform's document picker; a file dropped on the window is
// taken wherever the menu is) and one row per import while it runs, with the file's name, a
// progress bar and a cancel button.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Engine {
class Button;
class Image;
class InputField;
class Text;
}  // namespace Engine

namespace Tonvale {

class ItemAddSong final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::InputField> pathField;  // desktop: a path typed in
    Engine::Handle<Engine::Button> addButton;

    // The field's path is queued; with none, a phone opens its document picker and a desktop says
    // what to do.
    void AddSong();
    void Awake() override;
};

class ItemImportRow final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Text> fileNameText;
    Engine::Handle<Engine::Image> progressImage;  // filled from the left as the import runs
    Engine::Handle<Engine::Text> percentText;
    Engine::Handle<Engine::Button> cancelButton;
    int ticket = 0;  // the import shown

    // Shows the importer's i-th import.
    void Bind(int index);
    void Awake() override;
    // Reads the import's progress: a few atomics, no allocation unless the whole percent changed.
    void Update() override;

private:
    int shownPercent_ = -1;
    bool shownWaiting_ = false;
};

}  // namespace Tonvale
