/*
 * Builds the main window and ties its events to the game. The constructor lays out the sprites and
 * stores the handlers; FormCreate later centres the window, places the sprites for play and
 * resumes the game. The timer and the application's idle event both lead to MyIdleHandler, so the
 * tick has two sources. Closing pauses the game while the player is asked.
 */
#include "Unit1.h"

#include "Assets.h"
#include "platform/Application.h"

TForm1* Form1 = nullptr;

namespace {

TImage* NewSprite(TForm* Form, int Left, int Top, int Width, int Height, const TEmbeddedFile& Picture)
{
    auto* Image = new TImage(Form);
    Image->SetParent(Form);
    Image->Left = Left;
    Image->Top = Top;
    Image->Width = Width;
    Image->Height = Height;
    Image->Transparent = true;
    Image->Picture.Bitmap.LoadFromBmp(Picture.Data, Picture.Size);
    return Image;
}

}  // namespace

// The window as it was laid out at design time, at 96 dpi.
TForm1::TForm1(TComponent* AOwner, TGameVars& AGame) : TGameForm(AOwner, AGame)
{
    Left = 126;
    Top = 85;
    ClientWidth = DesignClientWidth;
    ClientHeight = DesignClientHeight;
    BorderStyle = bsSingle;
    BorderIcons = biSystemMenu;
    SetCaption("Form1");
    Color = clBtnFace;
    Icon.LoadFromIco(IconIco.Data, IconIco.Size);

    Image1 = NewSprite(this, 32, 0, 130, 27, AlienBmp);
    Image1->Stretch = true;
    Image2 = NewSprite(this, 0, 32, 51, 94, PlayerBmp);
    Image2->Stretch = true;
    Image3 = NewSprite(this, 56, 32, 9, 15, ShotBmp);
    Image3->SetAutoSize(true);
    Image3->Visible = false;

    Timer1 = new TTimer(this);
    Timer1->Interval = 1;
    Timer1->Enabled = true;
    Timer1->OnTimer = [this](TObject* Sender) { Timer1Timer(Sender); };

    OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
}

void TForm1::FormCreate(TObject* /*Sender*/)
{
    BorderStyle = bsSingle;
    // A Width() of 862 on a 1280-pixel screen gives 640 - 431 = 209.
    Left = Screen->Width() / 2 - Width() / 2;
    Top = Screen->Height() / 2 - Height() / 2;
    Image1->Tag = 1;
    Image1->Top = 0;
    Image1->Left = 0;
    // With a Height() of 599 and a 94-pixel sprite, the top is 599 - 94 - 35 = 470.
    Image2->Top = Height() - Image2->Height - 35;
    Application->OnIdle = [this](TObject* Sender, bool& Done) { MyIdleHandler(Sender, Done); };
    Resume(Game);
}

void TForm1::FormClose(TObject* /*Sender*/, TCloseAction& Action)
{
    // Set before anything else, so that both the early return and a No leave the window open.
    Action = caNone;
    // A close request while a box is already up is refused without a question.
    if (Game.Paused)
        return;
    // The timer can go on ticking while the box is up, so the game is paused before it is shown.
    Pause(Game);
    if (Application->MessageBox("Are you SURE you want to exit?", "Exit?", MB_YESNO) == IDYES)
        Action = caFree;
    // Reached after Yes as well as No, which keeps Pause and Resume paired.
    Resume(Game);
}

void TForm1::Timer1Timer(TObject* /*Sender*/)
{
    bool Done = false;
    MyIdleHandler(nullptr, Done);
}
