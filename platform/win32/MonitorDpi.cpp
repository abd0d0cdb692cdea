/*
 * Asks Windows for densities, window frames and work areas, falling back where a call is absent or
 * fails. DpiOfWindow goes on to DpiOfMonitor and that to SystemDpi, which ends at 96, so the dpi
 * returned is never 0. The newer calls are looked up once each and kept in function statics.
 */
#include "MonitorDpi.h"

namespace {

// Looked up, not linked: a system without them must still start the game.
template <class TFunction>
TFunction Find(const char* Library, const char* Name)
{
    // A library loaded here is never freed, since the function pointers kept from it must stay
    // valid.
    HMODULE Module = GetModuleHandleA(Library);
    if (Module == nullptr)
        Module = LoadLibraryA(Library);
    return Module == nullptr ? nullptr : reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(Module, Name)));
}

using TDpiForWindow = UINT(WINAPI*)(HWND);
using TDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using TAdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// The one dpi of every monitor, on a system that knows no other.
unsigned SystemDpi()
{
    HDC Screen = GetDC(nullptr);
    const int Dpi = Screen == nullptr ? 96 : GetDeviceCaps(Screen, LOGPIXELSX);
    if (Screen != nullptr)
        ReleaseDC(nullptr, Screen);
    return Dpi > 0 ? static_cast<unsigned>(Dpi) : 96;
}

}  // namespace

unsigned DpiOfWindow(HWND Window)
{
    static const auto ForWindow = Find<TDpiForWindow>("user32.dll", "GetDpiForWindow");
    if (ForWindow != nullptr) {
        const UINT Dpi = ForWindow(Window);
        if (Dpi != 0)
            return Dpi;
    }
    // A window that is on no monitor counts as on the primary one.
    return DpiOfMonitor(MonitorFromWindow(Window, MONITOR_DEFAULTTOPRIMARY));
}

unsigned DpiOfMonitor(HMONITOR Monitor)
{
    static const auto ForMonitor = Find<TDpiForMonitor>("shcore.dll", "GetDpiForMonitor");
    UINT X = 0, Y = 0;
    // 0: MDT_EFFECTIVE_DPI, the density the desktop's scale setting asks for.
    if (ForMonitor != nullptr && Monitor != nullptr && SUCCEEDED(ForMonitor(Monitor, 0, &X, &Y)) && X != 0)
        return X;
    return SystemDpi();
}

TMargins FrameAt(unsigned Dpi, DWORD Style)
{
    static const auto AdjustForDpi = Find<TAdjustForDpi>("user32.dll", "AdjustWindowRectExForDpi");
    // An empty client area grows outward by the frame, so left and top turn negative: -8, -31, 8,
    // 8 gives the margins 8, 31, 8, 8.
    RECT Outer{0, 0, 0, 0};
    if (AdjustForDpi == nullptr || AdjustForDpi(&Outer, Style, FALSE, 0, Dpi) == 0)
        AdjustWindowRectEx(&Outer, Style, FALSE, 0);
    return TMargins{-Outer.left, -Outer.top, Outer.right, Outer.bottom};
}

TArea WorkAreaOf(HMONITOR Monitor)
{
    MONITORINFO Info{};
    Info.cbSize = sizeof Info;
    // The fallback fills the same rectangle with the primary monitor's work area.
    if (Monitor == nullptr || GetMonitorInfoA(Monitor, &Info) == 0)
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &Info.rcWork, 0);
    const RECT& R = Info.rcWork;
    return TArea{R.left, R.top, R.right - R.left, R.bottom - R.top};
}
