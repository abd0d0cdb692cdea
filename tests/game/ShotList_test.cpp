// The list of shots in flight: removal from any place keeps both ends right
// and destroys the shot's sprite; clearing empties it.

#include "tests/headless/HeadlessGame.h"

#include <vector>

using ShotList = HeadlessGame;

TEST_F(ShotList, RemovingAShotKeepsTheEndsRight)
{
    struct Case {
        int Shots;
        int Removed;     // index, 0 the oldest
        int NewHead;     // index of the new head, -1 for null
        int NewTail;
    };
    const Case Cases[] = {
        {1, 0, -1, -1},  // the only one: both ends null
        {3, 2, 0, 1},    // the newest: the kept one before it is the new tail
        {3, 0, 1, 2},    // the oldest: the head moves on, the tail stays
        {3, 1, 0, 2},    // one in the middle
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Shots << " shots, removing #" << C.Removed);
        ClearShots(Game);
        std::vector<TShotNode*> Nodes;
        for (int I = 0; I < C.Shots; ++I) {
            AddShot(700, 100 + 30 * I);
            Nodes.push_back(Game.ShotTail);
        }
        TImage* Sprite = Nodes[C.Removed]->Image;
        TShotNode* Prev = C.Removed > 0 ? Nodes[C.Removed - 1] : nullptr;
        TShotNode* After = C.Removed + 1 < C.Shots ? Nodes[C.Removed + 1] : nullptr;

        EXPECT_EQ(RemoveShot(Game, Prev, Nodes[C.Removed]), After);

        EXPECT_EQ(Game.ShotHead, C.NewHead < 0 ? nullptr : Nodes[C.NewHead]);
        EXPECT_EQ(Game.ShotTail, C.NewTail < 0 ? nullptr : Nodes[C.NewTail]);
        if (Game.ShotTail != nullptr) {
            EXPECT_EQ(Game.ShotTail->Next, nullptr);
        }
        EXPECT_EQ(ShotCount(), C.Shots - 1);
        EXPECT_FALSE(OnWindow(Sprite));
    }
}

TEST_F(ShotList, ClearingDestroysEveryShotAndEmptiesTheList)
{
    std::vector<TImage*> Sprites{AddShot(700, 100), AddShot(700, 200), AddShot(700, 300)};
    ClearShots(Game);
    EXPECT_EQ(Game.ShotHead, nullptr);
    EXPECT_EQ(Game.ShotTail, nullptr);
    for (TImage* Sprite : Sprites)
        EXPECT_FALSE(OnWindow(Sprite));

    ClearShots(Game);  // an empty list stays empty
    EXPECT_EQ(Game.ShotHead, nullptr);
    EXPECT_EQ(Game.ShotTail, nullptr);
}

TEST(GameVars, AFreshGameStartsAtTheStartInterval)
{
    TGameVars Game;
    EXPECT_EQ(Game.StartInterval, 0.01f);
    EXPECT_EQ(Game.AlienInterval, Game.StartInterval);
    EXPECT_EQ(Game.NextAlienInterval, Game.StartInterval);
    EXPECT_EQ(Game.ShotInterval, 0.01f);
    EXPECT_EQ(Game.Score, 0);
    EXPECT_EQ(Game.ShotHead, nullptr);
    EXPECT_EQ(Game.ShotTail, nullptr);
}
