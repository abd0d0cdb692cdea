// The SDL backend's message box: the box's own window over the main one,
// with the kit's loop running on under it.
#include "SdlBackend.h"

#include <SDL.h>

#include "SdlMessageBox.h"
#include "SdlPainter.h"
#include "Termination.h"
#include "platform/Application.h"

// The box's own window, and what the backend does round a box.
class TSdlBackend::TBox {
public:
    TBox(TSdlBackend& Backend, const std::string& Text, const std::string& Caption, int Flags)
        : FBackend(Backend), FText(Text), FCaption(Caption), FFlags(Flags)
    {
    }

    const TBoxState& Show()
    {
        try {
            FWindow = std::make_unique<TSdlMessageBox>(FBackend.FWindow, FText, FCaption, FFlags, FBackend.FScale,
                                                       FBackend.FKeyboard.KeysHeldNow());
        } catch (const std::exception& E) {
            Termination::EndForFailedBox(E);
        }
        return FWindow->State();
    }
    void RunAlone() { FWindow->RunAlone(); }
    void Push() { FBackend.FBoxes.push_back(FWindow.get()); }
    bool Pop()
    {
        FBackend.FBoxes.pop_back();
        return !FBackend.FBoxes.empty();
    }
    void Close() { FWindow.reset(); }
    void AfterLoop()
    {
        // A signal ended the box: end without a word.
        if (Termination::Requested())
            throw EProcessEnd{0};
        // The focus goes back to the window under the box.
        if (!FBackend.FBoxes.empty()) {
            FBackend.FBoxes.back()->Raise();
        } else if (FBackend.FWindow != nullptr) {
            SDL_RaiseWindow(FBackend.FWindow);
            SDL_SetWindowInputFocus(FBackend.FWindow);
        }
        if (FBackend.FPainter != nullptr)
            FBackend.FPainter->Invalidate();
    }

private:
    TSdlBackend& FBackend;
    const std::string& FText;
    const std::string& FCaption;
    int FFlags;
    std::unique_ptr<TSdlMessageBox> FWindow;
};

int TSdlBackend::MessageBox(const std::string& Text, const std::string& Caption, int Flags)
{
    if (Termination::Requested())
        throw EProcessEnd{0};
    TBox Box(*this, Text, Caption, Flags);
    return FBoxLoop.Run(FApp, Box);
}
