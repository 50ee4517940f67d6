/*
 * Copies one player's record into the row's texts and switches its highlight on, skipping a part
 * whose handle is empty.
 */
#include "leaderboard/ItemLeaderboard.h"

#include <string>

#include "leaderboard/UserLeaderBoard.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace Tonvale::Systems::Leaderboard {

void ItemLeaderboard::Set(const UserLeaderBoard& user) {
    if (Engine::Text* t = textName.Get()) t->SetText(user.Name);
    if (Engine::Text* t = textRank.Get()) t->SetText(std::to_string(user.Rank));
    if (Engine::Text* t = textScore.Get()) t->SetText(user.Score);
}

// The row is not dimmed again here, so a reused row would stay lit.
void ItemLeaderboard::Highlight() {
    if (Engine::GameObject* h = highlight.Get()) h->SetActive(true);
}

}  // namespace Tonvale::Systems::Leaderboard
