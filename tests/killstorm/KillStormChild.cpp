// Runs every write a player triggers, at random, forever, on one preference store, and prints on
// stdout (one write(2) per line, so a kill never cuts a line) what the screen shows:
//     pending <coins> <gems>   a change is about to be made; this is what it leads to
//     granted <coins> <gems>   a grant (coins or gems given) is made; the next frame shows it
//     shown <coins> <gems>     any other change is made and would be shown
// scripts/kill_storm.py kills it at random moments and compares the store with the last lines.
//     kill_storm_child STORE_FILE SEED
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

#include "daily/DailyRewards.h"
#include "frontend/shop/Menu_TabShop.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceClock.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/GameResources.h"
#include "player/PlayerStore.h"

using Engine::PlayerPrefs;
using Tonvale::PlayerStore;

namespace {

void Say(const char* what, int coins, int gems) {
    const std::string line = std::string(what) + " " + std::to_string(coins) + " " + std::to_string(gems) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(1);
}

constexpr int kExchangeGems = 10, kExchangeCoins = 500, kVideoGems = 20, kBallPrice = 300;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    Engine::Debug::SetConsoleEnabled(false);
    PlayerPrefs::Open(argv[1]);
    PlayerStore::ForgetCachedValues();
    std::mt19937 rng(static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)));
    Engine::HeadlessDriver driver(0.1f);

    auto& resources = Engine::GameObject::Create("Game Resources").AddComponent<Tonvale::GameResources>();
    auto& gifts = Engine::GameObject::Create("DailyRewards").AddComponent<Tonvale::DailyRewards>();
    gifts.rewards.assign(100000, Tonvale::ItemDailyRewards{"Coins", 1, ""});
    gifts.onClaimPrize.Subscribe([&](int day) { PlayerStore::AddCoins(gifts.GetReward(day).reward); });
    Engine::AdNetwork::SetRewardedAvailability(Engine::AdAvailability::After(0));
    Engine::AdNetwork::Init(Engine::AdNetwork::ApplicationKey());
    driver.Step();
    resources.GEM_ADS_VALUE = kVideoGems;
    resources.GEM_ADS_MAX = 1 << 30;
    if (PlayerStore::GetGems() < kExchangeGems) {
        Say("pending", PlayerStore::GetCoins(), 1000);
        PlayerStore::SetGems(1000);
        PlayerPrefs::Flush();
    }
    Say("shown", PlayerStore::GetCoins(), PlayerStore::GetGems());

    for (int step = 0;; ++step) {
        const int coins = PlayerStore::GetCoins(), gems = PlayerStore::GetGems();
        bool grant = false;
        switch (rng() % 7) {
            case 0:  // the shop tab's gem-to-coin exchange
                if (gems < kExchangeGems) break;
                Say("pending", coins + kExchangeCoins, gems - kExchangeGems);
                Tonvale::Menu_TabShop::ExchangeGems(kExchangeGems, kExchangeCoins);
                grant = true;
                break;
            case 1:  // the daily gift, a day after the last claim
                Engine::DeviceClock::AddShift(std::chrono::hours(25));
                gifts.RefreshTime();
                gifts.CheckRewards();
                if (gifts.availableReward <= 0) break;
                Say("pending", coins + 1, gems);
                gifts.ClaimPrize();
                grant = true;
                break;
            case 2:  // the gem video of the shop tab
                Say("pending", coins, gems + kVideoGems);
                resources.GrantVideoGems({});
                grant = true;
                break;
            case 3: {  // the results of a run: best score, stars and the run's coins together
                Say("pending", coins + 7, gems);
                grant = true;
                PlayerStore::Grant commit;
                PlayerStore::SetBestScore(1000, static_cast<int>(rng() % 100000));
                PlayerStore::SetStars(1000, static_cast<int>(rng() % 4));
                PlayerStore::AddCoins(7);
                break;
            }
            case 4:  // a ball bought in the ball shop and chosen
                if (coins < kBallPrice) break;
                Say("pending", coins - kBallPrice, gems);
                {
                    PlayerStore::Batch batch;
                    PlayerStore::AddCoins(-kBallPrice);
                    PlayerStore::UnlockBall(static_cast<int>(rng() % 40));
                }
                PlayerStore::SetLastPlayedBall(static_cast<int>(rng() % 40));
                break;
            case 5:  // the settings
                PlayerStore::SetSoundOn(rng() % 2 == 0);
                PlayerStore::SetMusicOn(rng() % 2 == 0);
                PlayerStore::SetSensitivity(static_cast<int>(rng() % 10));
                break;
            case 6:  // a favourite and the leaderboard name
                PlayerStore::WriteBool("user_song_favorite_" + std::to_string(rng() % 50), rng() % 2 == 0);
                PlayerStore::SetUserName("Storm" + std::to_string(step));
                break;
        }
        // A grant that gave nothing (no video to show, no gift due) is no grant shown.
        grant = grant && (PlayerStore::GetCoins() != coins || PlayerStore::GetGems() != gems);
        Say(grant ? "granted" : "shown", PlayerStore::GetCoins(), PlayerStore::GetGems());
        driver.Step();
    }
}
