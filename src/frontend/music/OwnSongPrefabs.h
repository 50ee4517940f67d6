#pragma once
// Templates of the "My songs" rows of the song list: the row that adds a song and the row of a
// running import.
namespace Engine {
class GameObject;
}

namespace Tonvale {

inline constexpr const char* kAddSongTemplate = "UI_Add_Song";
inline constexpr const char* kImportRowTemplate = "UI_Import_Row";

void BuildAddSongRow(Engine::GameObject& root);
void BuildImportRow(Engine::GameObject& root);

}  // namespace Tonvale
