// A long night of play: a restless player at the keys for a day of game time,
// the clock stalling now and then, boxes left up for seconds and answered at
// random, and every rule checked after every event.
// ZARNOK_SOAK_SEED and ZARNOK_SOAK_HOURS choose another seed or a longer run.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "GameInvariants.h"

namespace {

using namespace Invariants;

double EnvOr(const char* Name, double Default)
{
    const char* Value = std::getenv(Name);
    return Value != nullptr && *Value != '\0' ? std::strtod(Value, nullptr) : Default;
}

class TPlayer {
public:
    explicit TPlayer(std::uint32_t Seed) : Rng(Seed) {}

    bool OneIn(std::uint32_t N) { return Rng() % N == 0; }
    int Below(int N) { return static_cast<int>(Rng() % static_cast<std::uint32_t>(N)); }

    // What the player does in one system tick of play.
    void Play(TPlayedGame& Game)
    {
        if (--ModeLeft <= 0) {
            Mode = static_cast<TMode>(Below(4));
            ModeLeft = 30 + Below(300);
            Held = Keys[Below(4)];
        }
        if (OneIn(40000))
            Game.Apply({TEventKind::Key, VK_ESCAPE});
        if (OneIn(40000))
            Game.Apply({TEventKind::Close});
        switch (Mode) {
        case Mash:
            if (OneIn(3))
                Game.Apply({TEventKind::Key, OneIn(8) ? Below(0x10000) : Keys[Below(4)]});
            break;
        case Chase: {
            // Steers under the alien's middle and fires whenever it may.
            const TImage* Alien = Game.Window().Image1;
            const TImage* Ship = Game.Window().Image2;
            const int Gap = (Alien->Left + Alien->Width / 2) - (Ship->Left + Ship->Width / 2);
            if (Gap > 10 || Gap < -10)
                Game.Apply({TEventKind::Key, Gap > 0 ? VK_RIGHT : VK_LEFT});
            Game.Apply({TEventKind::Key, OneIn(2) ? VK_UP : VK_CONTROL});
            break;
        }
        case Hold:  // auto-repeat: a press every 40 ms
            if (!OneIn(3))
                Game.Apply({TEventKind::Key, Held});
            break;
        case Away:
            break;
        }
        // The desktop is busy for a moment, or the queue empties once more.
        if (OneIn(1000))
            Game.Apply({TEventKind::Advance, Below(101)});
        if (OneIn(20))
            Game.Apply({TEventKind::Idle});
        Game.Apply({TEventKind::SystemTick});
    }

    // Reads the box for up to 4 s while the timer ticks on, perhaps tries to
    // close the window meanwhile, then answers.
    int Answer(TPlayedGame& Game, const TShownBox& Box)
    {
        for (int Ticks = Below(256); Ticks > 0 && !Game.IsOver(); --Ticks) {
            Game.InBox({TEventKind::SystemTick});
            if (OneIn(200))
                Game.InBox({TEventKind::Close});
        }
        const int R = Below(100);
        if (Box.Caption == "Exit?")
            return R < 20 ? IDYES : R < 80 ? IDNO : IDCLOSED;
        if (Box.Caption == "Play again?")
            return R < 85 ? IDYES : R < 95 ? IDNO : IDCLOSED;
        return R < 90 ? IDOK : IDCLOSED;
    }

private:
    enum TMode { Mash, Chase, Hold, Away };
    static constexpr int Keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_CONTROL};
    std::mt19937 Rng;
    TMode Mode = Away;
    int ModeLeft = 0;
    int Held = VK_UP;
};

}  // namespace

TEST(Soak, ADayOfRandomPlayKeepsEveryRule)
{
    const auto Seed = static_cast<std::uint32_t>(EnvOr("ZARNOK_SOAK_SEED", 20240611));
    const double Hours = EnvOr("ZARNOK_SOAK_HOURS", 24);
    std::printf("soak: seed %u, %g simulated hours\n", Seed, Hours);
    TPlayer Player(Seed);

    // Starts just before the system tick count wraps, so the day crosses it.
    std::uint32_t Tick = 0xFFFFFFFFu - 10 * 60 * 1000;
    const auto Total = static_cast<std::int64_t>(Hours * 3600 * 1000);
    std::int64_t Elapsed = 0, Runs = 0, Exits = 0, Ends = 0, Boxes = 0, Lost = 0, Kills = 0;
    int MostShots = 0;
    while (Elapsed < Total) {
        TPlayedGame Game(Tick, [&](TPlayedGame& G, const TShownBox& Box) { return Player.Answer(G, Box); });
        ++Runs;
        while (!Game.IsOver() && Elapsed + static_cast<std::uint32_t>(Game.Tick() - Tick) < Total)
            Player.Play(Game);
        ASSERT_EQ(Game.Fault(), "") << "seed " << Seed << ", run " << Runs << ", at "
                                    << (Elapsed + static_cast<std::uint32_t>(Game.Tick() - Tick)) / 1000 << " s";
        Elapsed += static_cast<std::uint32_t>(Game.Tick() - Tick);
        Tick = Game.Tick() + 500;  // the game is started again
        Exits += Game.Terminated();
        Ends += Game.Ended();
        Boxes += Game.Boxes;
        Lost += Game.GamesLost;
        Kills += Game.Kills;
        MostShots = std::max(MostShots, Game.MostShotsInFlight);
    }
    std::printf("soak: %.2f simulated hours in %lld runs: %lld boxes, %lld games lost, %lld aliens shot down, "
                "%lld exits by Yes, %lld ends by No, at most %d shots in flight\n",
                Elapsed / 3.6e6, static_cast<long long>(Runs), static_cast<long long>(Boxes),
                static_cast<long long>(Lost), static_cast<long long>(Kills), static_cast<long long>(Exits),
                static_cast<long long>(Ends), MostShots);
    // The day went through every way the game can go, not just one.
    if (Hours >= 24) {
        EXPECT_GT(Kills, 0);
        EXPECT_GT(Lost, 0);
        EXPECT_GT(Exits, 0);
        EXPECT_GT(Ends, 0);
    }
}
