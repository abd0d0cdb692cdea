// The main window as the rules see it: the sprites they move, the game they
// play, and the two handlers that are the rules: the tick and the keys.
#pragma once

#include "GameVars.h"
#include "platform/Form.h"
#include "platform/Image.h"

class TGameForm : public TForm {
public:
    TGameForm(TComponent* AOwner, TGameVars& AGame) : TForm(AOwner), Game(AGame) {}

    TImage* Image1 = nullptr;  // the alien ship; Tag is its direction, +1 right, -1 left
    TImage* Image2 = nullptr;  // the player's ship
    TImage* Image3 = nullptr;  // the shot template, never shown

    // The whole game loop, called by the timer and whenever the queue empties.
    void MyIdleHandler(TObject* Sender, bool& Done);
    // Steering, firing, and Escape to close.
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

protected:
    TGameVars& Game;
};
