#include "DesktopScale.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "WindowInfo.h"

namespace {

// Xft.dpi as the X server's resources hold it (loaded by xrdb or the desktop's
// settings daemon); 0 when it is not there. SDL 2.26 reads it only where the
// server reports a monitor's size, so the game reads it itself.
double XftDpi(Display* Display)
{
    const char* Resources = XResourceManagerString(Display);
    if (Resources == nullptr)
        return 0;
    for (const char* Line = Resources; *Line != '\0';) {
        const char* End = std::strchr(Line, '\n');
        const std::size_t Length = End != nullptr ? static_cast<std::size_t>(End - Line) : std::strlen(Line);
        if (std::strncmp(Line, "Xft.dpi:", 8) == 0 && Length > 8)
            return std::strtod(Line + 8, nullptr);
        Line += Length;
        if (*Line == '\n')
            ++Line;
    }
    return 0;
}

// GTK takes only a whole number here.
int GdkScale()
{
    const char* Value = std::getenv("GDK_SCALE");
    return Value != nullptr ? std::atoi(Value) : 0;
}

}  // namespace

double DesktopScale(SDL_Window* Window)
{
    SDL_SysWMinfo Info;
    if (!X11WindowInfo(Window, Info))
        return 1;
    const int Gdk = GdkScale();
    const double Asked = Gdk > 0 ? Gdk : XftDpi(Info.info.x11.display) / 96;
    return std::max(1.0, Asked);
}
