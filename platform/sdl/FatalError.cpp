#include "FatalError.h"

#include <SDL.h>

#include "SdlMessageBox.h"
#include "Termination.h"
#include "VideoStart.h"
#include "platform/Application.h"
#include "platform/kit/StandardError.h"

void ReportFatalError(const std::string& Title, const std::exception& E)
{
    const std::string Message = ErrorBoxText(E.what());
    Termination::Failing();
    Termination::Watch();  // where the game failed before SDL's video had started
    SayOnStandardError(Message);
    if (!StartVideoForBox())
        return;
    Termination::SetWaker(Termination::WakeSdlLoop);
    // A signal that came already ends the game at once, as it ends the box.
    if (!Termination::Requested()) {
        try {
            TSdlMessageBox Box(nullptr, Message, Title, MB_OK | MB_ICONERROR, 1);
            Box.RunAlone();
        } catch (const std::exception&) {
            // Standard error has said it already.
        }
    }
    Termination::SetWaker(nullptr);
    SDL_Quit();
}
