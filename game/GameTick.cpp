// The tick: refresh the score, then at most one alien step and one shot step,
// then the game-over test.

#include <string>

#include "GameForm.h"
#include "platform/Application.h"
#include "platform/GameClock.h"

namespace {

// Back to the picture's own size (130 x 27 for the alien), still stretched.
void RestoreNaturalSize(TImage* Image)
{
    Image->Stretch = false;
    Image->SetAutoSize(true);
    Image->SetAutoSize(false);
    Image->Stretch = true;
}

// Strict on every side: touching edges do not hit.
bool Overlaps(const TImage* Shot, const TImage* Alien)
{
    return Shot->Top + Shot->Height > Alien->Top && Alien->Top + Alien->Height > Shot->Top &&
           Shot->Left + Shot->Width > Alien->Left && Alien->Left + Alien->Width > Shot->Left;
}

}  // namespace

void TGameForm::MyIdleHandler(TObject* /*Sender*/, bool& /*Done*/)
{
    SetCaption("Score: " + std::to_string(Game.Score));

    if (Game.Paused)
        return;

    // Alien step. It turns one step early, so it never leaves the window.
    if (ElapsedSeconds(GameClock(), Game.LastAlienStep) >= Game.AlienInterval) {
        Game.LastAlienStep = GameClock();
        Image1->Left = Image1->Left + Image1->Tag * 4;
        const int Ahead = Image1->Left + Image1->Tag * 4;
        if (Ahead < 0 || Ahead + Image1->Width + 10 > Width()) {
            Image1->Tag = -Image1->Tag;
            Image1->Top = Image1->Top + 10;
        }
    }

    // Shot step: every shot climbs, and each meets the alien as the shots
    // before it in this walk left it.
    if (ElapsedSeconds(GameClock(), Game.LastShotStep) > Game.ShotInterval && Game.ShotHead != nullptr) {
        Game.LastShotStep = GameClock();
        TShotNode* Prev = nullptr;
        TShotNode* P = Game.ShotHead;
        while (P != nullptr) {
            TImage* Shot = P->Image;
            Shot->Top = Shot->Top - 5;
            if (Overlaps(Shot, Image1)) {
                // Each hit makes the alien smaller, faster and lower, and turns it.
                Game.AlienInterval = static_cast<float>(Game.AlienInterval * 0.5);
                Image1->Width = static_cast<int>(Image1->Width * 0.75);
                Image1->Height = static_cast<int>(Image1->Height * 0.9);
                Image1->Top = Image1->Top + 3;
                Image1->Tag = -Image1->Tag;
                if (Image1->Width < 25) {
                    // Shot down: a full-size ship starts at the left, where the
                    // old one had got to in height.
                    Game.Score = Game.Score + 1;
                    Game.AlienInterval = Game.NextAlienInterval;
                    Game.NextAlienInterval = static_cast<float>(Game.NextAlienInterval * 0.8);
                    Image1->Left = 0;
                    RestoreNaturalSize(Image1);
                }
                Shot->Top = -100;
            }
            if (Shot->Top < -Shot->Height) {
                P = RemoveShot(Game, Prev, P);
            } else {
                Prev = P;
                P = P->Next;
            }
        }
    }

    // Game over once the alien's lower edge reaches the player's height,
    // wherever it is across the window.
    if (Image1->Top + Image1->Height < Image2->Top)
        return;

    Pause(Game);
    Image1->Top = 0;
    Image1->Left = 0;
    Image1->Tag = 1;
    Game.NextAlienInterval = Game.StartInterval;
    Game.AlienInterval = Game.NextAlienInterval;
    RestoreNaturalSize(Image1);
    ClearShots(Game);

    Application->MessageBox("The aliens have destroyed you!", "Destroyed!", MB_OK);
    Application->MessageBox("You shot down a total of " + std::to_string(Game.Score) + " ships!", "Final score", MB_OK);
    if (Application->MessageBox("Play again?", "Play again?", MB_YESNO) == IDNO)
        Application->EndProcess(0);

    Resume(Game);
    Game.Score = 0;
}
