#pragma once
// Builders of the song list's templates ("Top_Music", "UI_Song_Item" and the filter button).
namespace Engine {
class GameObject;
}

namespace Tonvale {

inline constexpr float kTopMusicHeight = 780;  // canvas units: the card and the filter bar's place
inline constexpr float kGenreBarTop = 690;     // below the header's top: the filter bar's centre
inline constexpr float kSongCellHeight = 210;
inline constexpr int kTitleMinSize = 38;  // canvas units: the now-playing title shrinks no further

void BuildTopMusic(Engine::GameObject& root);
void BuildSongCell(Engine::GameObject& root);
void BuildGenreButton(Engine::GameObject& root);

}  // namespace Tonvale
