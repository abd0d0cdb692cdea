// Our window-system layer's names first: <windows.h> makes macros of some.
#include "Win32Error.h"

#include <windows.h>

Exception Win32Failure(const std::string& What)
{
    const DWORD Error = GetLastError();
    return Exception(Error == 0 ? What : What + " (error " + std::to_string(Error) + ")");
}

void FailWithWin32Error(const std::string& What)
{
    throw Win32Failure(What);
}
