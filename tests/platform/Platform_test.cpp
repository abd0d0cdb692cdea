// Our window-system layer: the standard error box, a handler's exception,
// bitmaps, sprite sizes, who destroys what, and which parts of the window a
// frame redraws.

#include "tests/headless/HeadlessFixture.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "platform/kit/ChangedAreas.h"
#include "platform/kit/SystemTick.h"

using Platform = HeadlessGame;

TEST_F(Platform, TheErrorBoxEndsTheMessageWithAFullStop)
{
    struct Case {
        const char* Message;
        const char* Shown;
    };
    const Case Cases[] = {
        {"Not enough timers available", "Not enough timers available."},
        {"Out of memory 7", "Out of memory 7."},
        {"Already a sentence.", "Already a sentence."},
        {"Stop!", "Stop!"},  // '!' sorts before '.'
        {"Cannot open caf\xC3\xA9", "Cannot open caf\xC3\xA9."},  // a byte of 0x80 or more sorts after '.'
        {"", ""},
    };
    for (const Case& C : Cases) {
        Backend.Boxes.clear();
        App.ShowException(Exception(C.Message));
        ASSERT_EQ(Backend.Boxes.size(), 1u);
        EXPECT_EQ(Backend.Boxes[0].Text, C.Shown);
        EXPECT_EQ(Backend.Boxes[0].Caption, "Zarnok by Quillet");
        EXPECT_EQ(Backend.Boxes[0].Flags, MB_OK | MB_ICONERROR);
    }
}

TEST_F(Platform, AHandlersExceptionIsShownAndTheGameGoesOn)
{
    Form->OnKeyDown = [](TObject*, WORD&, TShiftState) { throw std::runtime_error("Key handler failed"); };
    Press(VK_UP);
    ASSERT_EQ(Backend.Boxes.size(), 1u);
    EXPECT_EQ(Backend.Boxes[0].Text, "Key handler failed.");
    Tick();
    EXPECT_EQ(Form->Image1->Left, 4);
}

namespace {

// A w x h 24-bit BMP, bottom-up, with pixel (x, y) = Colour(x, y).
std::vector<unsigned char> MakeBmp(int W, int H, std::uint32_t (*Colour)(int, int), int Bits = 24, int Compression = 0)
{
    const int Stride = (W * 3 + 3) / 4 * 4;
    std::vector<unsigned char> File(54 + Stride * H, 0);
    auto Put = [&](int At, std::uint32_t V, int Bytes) {
        for (int I = 0; I < Bytes; ++I)
            File[At + I] = static_cast<unsigned char>(V >> (8 * I));
    };
    File[0] = 'B';
    File[1] = 'M';
    Put(2, File.size(), 4);
    Put(10, 54, 4);
    Put(14, 40, 4);
    Put(18, W, 4);
    Put(22, H, 4);
    Put(26, 1, 2);
    Put(28, Bits, 2);
    Put(30, Compression, 4);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Put(54 + (H - 1 - Y) * Stride + 3 * X, Colour(X, Y), 3);  // stored as blue, green, red
    return File;
}

std::uint32_t Gradient(int X, int Y)
{
    return 0x102030u * (X + 1) + 0x010000u * Y;
}

}  // namespace

TEST(Bitmap, LoadsA24BitBmpTopRowFirst)
{
    const auto File = MakeBmp(3, 2, Gradient);
    TBitmap Bitmap;
    Bitmap.LoadFromBmp(File.data(), File.size());
    ASSERT_EQ(Bitmap.Width, 3);
    ASSERT_EQ(Bitmap.Height, 2);
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 3; ++X)
            EXPECT_EQ(Bitmap.Pixel(X, Y), Gradient(X, Y)) << X << ", " << Y;
}

TEST(Bitmap, RejectsWhatItCannotRead)
{
    auto Truncated = MakeBmp(3, 2, Gradient);
    Truncated.resize(Truncated.size() - 1);
    const std::vector<unsigned char> Files[] = {
        MakeBmp(3, 2, Gradient, 8),
        MakeBmp(3, 2, Gradient, 24, 1),
        Truncated,
        std::vector<unsigned char>(10, 'B'),
    };
    for (const auto& File : Files) {
        TBitmap Bitmap;
        EXPECT_THROW(Bitmap.LoadFromBmp(File.data(), File.size()), Exception);
    }
}

TEST_F(Platform, AutoSizeTakesThePicturesSizeAtOnce)
{
    auto* Image = new TImage(Form);
    Image->Picture.Assign(Form->Image1->Picture);
    EXPECT_EQ(Image->Width, 105);
    Image->SetAutoSize(true);
    EXPECT_EQ(Image->Width, 130);
    EXPECT_EQ(Image->Height, 27);
}

TEST(Ownership, ShotsInFlightGoWithTheApplication)
{
    THeadlessBackend Backend;
    TGameVars Game;
    {
        TApplication App(Backend);
        App.CreateForm(Form1, Game);
        App.HandleKeyDown(VK_UP);
        ASSERT_NE(Game.ShotHead, nullptr);
    }
    // The sanitizer build reports a shot sprite that outlived the application,
    // and a node of the list left behind.
    EXPECT_EQ(Application, nullptr);
}

std::ostream& operator<<(std::ostream& Out, const TArea& A)
{
    return Out << "{" << A.Left << ", " << A.Top << ", " << A.Width << ", " << A.Height << "}";
}

// Every painter cuts a sprite to the area it redraws, and the resampler's
// rectangles to the window, with this: a pixel too many draws outside, one
// too few leaves a stale one.
TEST(ChangedAreas, TwoRectanglesMeetOnlyOnThePixelsTheyShare)
{
    struct Case {
        const char* What;
        TArea A, B;
        TArea Shared;  // empty: Empty() is what is checked
    };
    const Case Cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 3, 10, 10}, {5, 3, 5, 7}},
        {"overlapping the other way", {5, 3, 10, 10}, {0, 0, 10, 10}, {5, 3, 5, 7}},
        {"one inside the other", {0, 0, 100, 50}, {20, 10, 5, 4}, {20, 10, 5, 4}},
        {"the same", {3, 4, 5, 6}, {3, 4, 5, 6}, {3, 4, 5, 6}},
        {"crossing", {0, 10, 100, 5}, {40, 0, 3, 100}, {40, 10, 3, 5}},
        {"off the left and top edge", {-5, -5, 10, 10}, {0, 0, 200, 100}, {0, 0, 5, 5}},
        {"touching side by side", {0, 0, 10, 10}, {10, 0, 10, 10}, {}},
        {"touching one above the other", {0, 0, 10, 10}, {0, 10, 10, 10}, {}},
        {"touching at a corner", {0, 0, 10, 10}, {10, 10, 10, 10}, {}},
        {"apart", {0, 0, 10, 10}, {50, 50, 10, 10}, {}},
        {"apart across, level", {0, 0, 10, 10}, {30, 0, 10, 10}, {}},
        {"an empty one inside", {0, 0, 10, 10}, {5, 5, 0, 0}, {}},
        {"an empty one", {0, 0, 0, 0}, {0, 0, 0, 0}, {}},
    };
    for (const Case& C : Cases) {
        const TArea Got = Intersection(C.A, C.B);
        if (C.Shared.Empty()) {
            EXPECT_TRUE(Got.Empty()) << C.What << ": " << Got;
            EXPECT_FALSE(C.A.Overlaps(C.B)) << C.What;
        } else {
            EXPECT_EQ(Got, C.Shared) << C.What;
            EXPECT_TRUE(C.A.Overlaps(C.B)) << C.What;
        }
    }
}

// A 200 x 100 client area with a 10 x 10 sprite at 20, 20, drawn once, and
// another sprite not yet on the form; each case changes something and looks at
// what the next frame redraws.
struct TScene {
    TForm Form{nullptr};
    TImage Sprite{nullptr}, Other{nullptr};
    TChangedAreas Changed;
};

TEST(ChangedAreas, AFrameRedrawsWhereSpritesWereAndAre)
{
    struct Case {
        const char* What;
        std::function<void(TScene&)> Change;
        std::vector<TArea> Redrawn;
        bool SpriteGone = false;
    };
    const Case Cases[] = {
        {"nothing", [](TScene&) {}, {}},
        {"moved a little: one rectangle over both places",
         [](TScene& S) {
             S.Sprite.Left = 25;
             S.Sprite.Top = 22;
         },
         {{20, 20, 15, 12}}},
        {"moved far: each place on its own",
         [](TScene& S) {
             S.Sprite.Left = 100;
             S.Sprite.Top = 50;
         },
         {{20, 20, 10, 10}, {100, 50, 10, 10}}},
        {"moved to touch its old place only along an edge", [](TScene& S) { S.Sprite.Left = 30; },
         {{20, 20, 10, 10}, {30, 20, 10, 10}}},
        {"another picture in the same place", [](TScene& S) { S.Sprite.Stretch = true; }, {{20, 20, 10, 10}}},
        {"hidden", [](TScene& S) { S.Sprite.Visible = false; }, {{20, 20, 10, 10}}},
        {"taken off the form", [](TScene& S) { S.Sprite.SetParent(nullptr); }, {{20, 20, 10, 10}}, true},
        {"a new sprite", [](TScene& S) { S.Other.SetParent(&S.Form); }, {{60, 70, 10, 10}}},
        {"the window's contents lost",
         [](TScene& S) {
             S.Sprite.Left = 100;
             S.Changed.Invalidate();
         },
         {{0, 0, 200, 100}}},
        {"partly out of the client area: cut to it",
         [](TScene& S) {
             S.Sprite.Left = 195;
             S.Sprite.Top = -5;
         },
         {{20, 20, 10, 10}, {195, 0, 5, 5}}},
        {"wholly out of the client area", [](TScene& S) { S.Sprite.Left = 200; }, {{20, 20, 10, 10}}},
    };
    TBitmap Picture;
    Picture.Width = Picture.Height = 10;
    Picture.Pixels.assign(100, 0x123456u);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        TScene S;
        for (TImage* Image : {&S.Sprite, &S.Other}) {
            Image->Picture.Bitmap = Picture;
            Image->Width = Image->Height = 10;
        }
        S.Sprite.Left = S.Sprite.Top = 20;
        S.Sprite.SetParent(&S.Form);
        S.Other.Left = 60;
        S.Other.Top = 70;
        ASSERT_EQ(S.Changed.Update(S.Form, 200, 100), std::vector<TArea>({{0, 0, 200, 100}}));

        C.Change(S);
        EXPECT_EQ(S.Changed.Update(S.Form, 200, 100), C.Redrawn);
        std::vector<const TImage*> Gone;
        if (C.SpriteGone)
            Gone.push_back(&S.Sprite);
        EXPECT_EQ(S.Changed.Gone(), Gone);
        EXPECT_EQ(S.Changed.Update(S.Form, 200, 100), std::vector<TArea>{});
    }
}

// Every backend's tick count reads the last whole millisecond at a 1/64 s
// tick, counted from the start; across the wrap at 2^32 ms it goes on
// counting whole ticks, not from 0 again.
TEST(SystemTick, TheTickCountMovesInWholeMillisecondsOfEachSixtyFourthOfASecond)
{
    struct Case {
        std::int64_t Ticks;
        std::uint32_t Ms;
    };
    const Case Cases[] = {
        {0, 0}, {1, 15}, {2, 31}, {3, 46}, {4, 62}, {5, 78}, {63, 984}, {64, 1000},
        {274877906, 4294967281u},  // the last tick before the wrap
        {274877907, 0},            // 4294967296.875 ms
        {274877908, 16},           // 4294967312.5 ms
    };
    for (const Case& C : Cases)
        EXPECT_EQ(TickCountAfter(C.Ticks), C.Ms) << "after " << C.Ticks << " ticks";
}
