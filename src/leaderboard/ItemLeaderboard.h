#pragma once
// One row of the leaderboard popup: rank, name and score, with a highlight for the player's own.
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Tonvale::Systems::Leaderboard {

struct UserLeaderBoard;

class ItemLeaderboard final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Text> textName, textRank, textScore;
    Engine::Handle<Engine::GameObject> highlight;  // hidden until Highlight()

    void Set(const UserLeaderBoard& user);
    void Highlight();
};

}  // namespace Tonvale::Systems::Leaderboard
