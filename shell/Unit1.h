// The main window: its layout, and the handlers that start the game, ask
// before closing, and run the tick from the timer.
#pragma once

#include "game/GameForm.h"
#include "platform/Timer.h"

class TForm1 : public TGameForm {
public:
    // The client area as laid out at design time, at 96 dpi.
    static constexpr int DesignClientWidth = 856;
    static constexpr int DesignClientHeight = 574;

    TForm1(TComponent* AOwner, TGameVars& AGame);

    TTimer* Timer1;

    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Timer1Timer(TObject* Sender);
};

extern TForm1* Form1;
