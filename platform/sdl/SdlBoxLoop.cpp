// The SDL backend's message box: the box's own window, and the message loop
// running on under it until it is answered, as the original's modal loop.
#include "SdlBackend.h"

#include <SDL.h>

#include "SdlMessageBox.h"
#include "SdlPainter.h"
#include "Termination.h"
#include "platform/Application.h"

int TSdlBackend::MessageBox(const std::string& Text, const std::string& Caption, int Flags)
{
    if (Termination::Requested())
        throw EProcessEnd{0};
    if (FApp != nullptr && FApp->Terminated())
        return IDCLOSED;
    std::unique_ptr<TSdlMessageBox> Box;
    try {
        Box = std::make_unique<TSdlMessageBox>(FWindow, Text, Caption, Flags, FScale, FKeyboard.KeysHeldNow());
    } catch (const std::exception& E) {
        Termination::EndForFailedBox(E);
    }
    if (FApp == nullptr)
        return Box->RunAlone();

    FBoxes.push_back(Box.get());
    FPadKeys.BoxesChanged(true);
    struct TPop {
        TSdlBackend& Backend;
        ~TPop()
        {
            Backend.FBoxes.pop_back();
            Backend.FPadKeys.BoxesChanged(!Backend.FBoxes.empty());
        }
    } Pop{*this};
    const TLoop Loop{*FApp, &Box->State()};
    while (!Loop.Over())
        RunLoopRound(Loop, FTimers, *this);
    const int Answer = Box->Answered() ? Box->Answer() : IDCLOSED;
    Box.reset();
    // A signal ended the box: end without a word.
    if (Termination::Requested())
        throw EProcessEnd{0};
    // The focus goes back to the window under the box.
    if (FBoxes.size() > 1) {
        FBoxes[FBoxes.size() - 2]->Raise();
    } else if (FWindow != nullptr) {
        SDL_RaiseWindow(FWindow);
        SDL_SetWindowInputFocus(FWindow);
    }
    if (FPainter != nullptr)
        FPainter->Invalidate();
    return Answer;
}
