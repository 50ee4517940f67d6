#pragma once
// The platform's document picker, where there is one (Android's ACTION_OPEN_DOCUMENT). The host
// activity copies the chosen document into the app's cache and hands its path back through
// OnDocumentPicked, which posts it as a dropped file: the game takes a picked file and a file
// dropped onto a desktop window the same way.
#include <string>

namespace Engine::DocumentPicker {

// True where Open can show a picker (Android); a desktop takes typed paths and drops instead.
bool IsAvailable();
// Opens the picker for audio documents; false where there is none or it could not be asked.
bool Open();
// Called (from any thread) with the local copy of the picked document: posts SDL_DROPFILE.
void OnDocumentPicked(const std::string& path);

}  // namespace Engine::DocumentPicker
