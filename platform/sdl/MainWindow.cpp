#include "MainWindow.h"

#include <SDL.h>

#include "SdlError.h"
#include "x11/DesktopScale.h"
#include "x11/WindowHints.h"
#include "platform/Form.h"
#include "platform/kit/ScreenScale.h"

namespace {

// The form's place is its outer frame's, and the form is centred on the
// primary display. The frame the window manager draws takes the place of the
// form's: centred on the same point. With no manager there is no frame, and
// the client area sits where the form's frame would hold it.
void Place(SDL_Window* Window, const TForm& Form, double Scale)
{
    SDL_Rect Display{0, 0, 0, 0};
    SDL_GetDisplayBounds(0, &Display);
    const int CentreX = Display.x + Form.Left + Form.Width() / 2;
    const int CentreY = Display.y + Form.Top + Form.Height() / 2;
    const int W = Scaled(Form.ClientWidth, Scale), H = Scaled(Form.ClientHeight, Scale);
    int Top = 0, Left = 0, Bottom = 0, Right = 0;
    int X, Y;
    if (AskFrameExtents(Window) && SDL_GetWindowBordersSize(Window, &Top, &Left, &Bottom, &Right) == 0) {
        X = CentreX - (Left + W + Right) / 2 + Left;
        Y = CentreY - (Top + H + Bottom) / 2 + Top;
    } else {
        X = CentreX - Scaled(Form.Width(), Scale) / 2 + Scaled(TForm::FrameWidth, Scale);
        Y = CentreY - Scaled(Form.Height(), Scale) / 2 + Scaled(TForm::FrameWidth + TForm::CaptionHeight, Scale);
    }
    // SDL places the client area, inside the frame it knows of.
    SDL_SetWindowPosition(Window, X, Y);
}

void SetIcon(SDL_Window* Window, const TIcon& Icon)
{
    if (Icon.Empty())
        return;
    // The icon's pixels are only read: SDL copies them for the window.
    SDL_Surface* Surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(Icon.Pixels.data()),
                                                              Icon.Width, Icon.Height, 32, Icon.Width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (Surface != nullptr) {
        SDL_SetWindowIcon(Window, Surface);
        SDL_FreeSurface(Surface);
    }
}

// The desktop's scale, or the largest quarter step under it at which the
// window and its frame fit where the desktop lets windows go.
double ShownScale(SDL_Window* Window, const TForm& Form)
{
    const double Asked = DesktopScale(Window);
    SDL_Rect Area{0, 0, 0, 0};
    if (Asked == 1 || SDL_GetDisplayUsableBounds(0, &Area) != 0)
        return Asked;
    return FittingScale(Asked, Form.Width(), Form.Height(), Area.w, Area.h);
}

}  // namespace

SDL_Window* OpenMainWindow(const TForm& Form, bool X11, double& Scale)
{
    // Hidden until it has its size and place. On Wayland a high-density
    // screen gets a window of twice or three times the pixels, which SDL
    // fills.
    const Uint32 Flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI |
                         (Form.BorderStyle == bsSizeable ? SDL_WINDOW_RESIZABLE : 0);
    SDL_Window* Window = SDL_CreateWindow(Form.Caption().c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          Form.ClientWidth, Form.ClientHeight, Flags);
    if (Window == nullptr)
        FailWithSdlError("Cannot open the game's window");
    Scale = ShownScale(Window, Form);
    if (Scale != 1)
        SDL_SetWindowSize(Window, Scaled(Form.ClientWidth, Scale), Scaled(Form.ClientHeight, Scale));
    if (X11)
        Place(Window, Form, Scale);
    SetIcon(Window, Form.Icon);
    OfferBorderIcons(Window, Form.BorderIcons, Form.BorderStyle == bsSizeable);
    return Window;
}
