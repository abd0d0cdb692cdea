// The painters' pictures: made once per sprite, picture and size, let go of
// exactly once when replaced, when the sprite leaves and when the painter
// goes, and none kept from a making that failed.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/kit/PictureCache.h"

namespace {

// A global, since Free is a plain function and has no other place to record to. The order is kept,
// and a picture freed twice would appear twice.
std::vector<int> Freed;

void Free(int Picture)
{
    Freed.push_back(Picture);
}

class PictureCache : public ::testing::Test {
protected:
    // The list outlives a test, and the Cache member frees what it still holds after the test's
    // body has ended, so clearing at the start keeps that out of the next test.
    PictureCache() { Freed.clear(); }

    // Makes the next picture for Look, counting them from 1.
    int Get(const TImage* Sprite, const TLook& Look)
    {
        // Made goes up only when the cache calls the maker, so a repeated number means the kept
        // picture was handed out.
        return Cache.Get(Sprite, Look, [&] { return ++Made; });
    }

    const std::uint32_t Bits[2] = {0xFF0000, 0x00FF00};
    int Made = 0;
    TPictureCache<int> Cache{Free};
};

TLook Look(const std::uint32_t* Bits, TArea Rect, bool Stretch = false)
{
    TLook L;
    L.Rect = Rect;
    L.Bits = Bits;
    L.PictureWidth = 1;
    L.PictureHeight = 1;
    L.Stretch = Stretch;
    return L;
}

// Made-up addresses used as keys. There is no sprite behind them, so reading through one would be
// undefined.
const TImage* const Sprite = reinterpret_cast<const TImage*>(0x100);
const TImage* const Other = reinterpret_cast<const TImage*>(0x200);

}  // namespace

TEST_F(PictureCache, AnotherPictureOrSizeIsMadeAgainAndTheOldOneFreedAMoveIsNot)
{
    struct TCase {
        const char* Name;
        TLook Then;
        bool MadeAgain;
    };
    const TLook First = Look(&Bits[0], {10, 20, 5, 1}, true);
    const TCase Cases[] = {
        {"the same", First, false},
        {"moved", Look(&Bits[0], {300, 40, 5, 1}, true), false},
        {"wider", Look(&Bits[0], {10, 20, 6, 1}, true), true},
        {"another picture", Look(&Bits[1], {10, 20, 5, 1}, true), true},
        {"no longer stretched", Look(&Bits[0], {10, 20, 5, 1}, false), true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The previous round's cache freed its last picture on going out of scope, after that
        // round's checks.
        Freed.clear();
        Made = 0;
        TPictureCache<int> Fresh{Free};
        auto GetFresh = [&](const TLook& L) { return Fresh.Get(Sprite, L, [&] { return ++Made; }); };
        EXPECT_EQ(GetFresh(First), 1);
        EXPECT_EQ(GetFresh(C.Then), C.MadeAgain ? 2 : 1);
        // Fresh is still alive here, so the list holds just the picture that was replaced.
        EXPECT_EQ(Freed, C.MadeAgain ? std::vector<int>{1} : std::vector<int>{});
    }
}

TEST_F(PictureCache, ASpriteThatLeavesAndThePainterThatGoesFreeTheirPicturesOnce)
{
    {
        TPictureCache<int> Painter{Free};
        Painter.Get(Sprite, Look(&Bits[0], {0, 0, 5, 1}), [] { return 1; });
        Painter.Get(Other, Look(&Bits[1], {0, 0, 5, 1}), [] { return 2; });
        Painter.Forget({Sprite});
        EXPECT_EQ(Freed, std::vector<int>{1});
        Painter.Forget({Sprite});
        EXPECT_EQ(Freed, std::vector<int>{1}) << "freed twice";
    }
    // The end of the scope destroyed the painter, which freed the 2 it still held and not the 1 it
    // had already let go.
    EXPECT_EQ(Freed, (std::vector<int>{1, 2}));
}

TEST_F(PictureCache, APictureThatCannotBeMadeIsNotKeptAndIsTriedAgain)
{
    const TLook Small = Look(&Bits[0], {0, 0, 5, 1}), Large = Look(&Bits[0], {0, 0, 6, 1});
    EXPECT_EQ(Get(Sprite, Small), 1);
    EXPECT_THROW(Cache.Get(Sprite, Large, []() -> int { throw std::runtime_error("too large"); }), std::runtime_error);
    // The old picture is gone although no new one took its place.
    EXPECT_EQ(Freed, std::vector<int>{1});
    // The throwing maker did not touch Made, so 2 shows that the maker ran again for the same
    // look.
    EXPECT_EQ(Get(Sprite, Large), 2) << "the failed making was kept as made";
    Cache.Forget({Sprite});
    EXPECT_EQ(Freed, (std::vector<int>{1, 2}));

    // Nothing made yet: nothing to free, now or as the painter goes.
    EXPECT_THROW(Cache.Get(Other, Large, []() -> int { throw std::runtime_error("too large"); }), std::runtime_error);
    Cache.Forget({Other});
    EXPECT_EQ(Freed, (std::vector<int>{1, 2}));
}
