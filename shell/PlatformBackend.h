// The backend the game runs on here: Win32 on Windows, the page itself in a
// browser, SDL2 elsewhere. Each gives a TPlatformBackend and
// ReportFatalError(Title, E), which says why the game cannot go on.
#pragma once

#if defined(_WIN32)
#include "platform/win32/Win32Backend.h"
using TPlatformBackend = TWin32Backend;
#elif defined(__EMSCRIPTEN__)
#include "platform/web/WebBackend.h"
using TPlatformBackend = TWebBackend;
#else
#include "platform/sdl/FatalError.h"
#include "platform/sdl/SdlBackend.h"
using TPlatformBackend = TSdlBackend;
#endif
