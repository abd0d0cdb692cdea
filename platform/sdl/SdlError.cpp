/*
 * Turns SDL's last error into an Exception, returned or thrown.
 */
#include "SdlError.h"

#include <SDL.h>

Exception SdlFailure(const std::string& What)
{
    return Exception(What + ": " + SDL_GetError());
}

void FailWithSdlError(const std::string& What)
{
    throw SdlFailure(What);
}
