#include "SdlPainter.h"

#include <cstdint>

#include "SdlError.h"
#include "platform/Form.h"
#include "platform/Image.h"

namespace {

// Our pictures' pixels, 0xRRGGBB in 32 bits, as SDL names them.
constexpr Uint32 PictureFormat = SDL_PIXELFORMAT_RGB888;

SDL_Rect SdlRect(const TArea& A)
{
    return SDL_Rect{A.Left, A.Top, A.Width, A.Height};
}

// The picture at the size it is drawn.
SDL_Surface* SizedPicture(const TImage& Image, const TLook& Look)
{
    const TBitmap& Bitmap = Image.Picture.Bitmap;
    SDL_Surface* Source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(Bitmap.Pixels.data()),
                                                             Bitmap.Width, Bitmap.Height, 32, Bitmap.Width * 4,
                                                             PictureFormat);
    if (Source == nullptr)
        FailWithSdlError("Cannot draw a picture");
    SDL_Surface* Sized = SDL_CreateRGBSurfaceWithFormat(0, Look.Rect.Width, Look.Rect.Height, 32, PictureFormat);
    if (Sized == nullptr) {
        SDL_FreeSurface(Source);
        FailWithSdlError("Cannot draw a picture");
    }
    // Same format on both sides: SDL picks the nearest pixel, no smoothing.
    int Result;
    if (Look.Stretch) {
        Result = SDL_BlitScaled(Source, nullptr, Sized, nullptr);
    } else {
        SDL_Rect From{0, 0, Look.Rect.Width, Look.Rect.Height};
        Result = SDL_BlitSurface(Source, &From, Sized, nullptr);
    }
    SDL_FreeSurface(Source);
    if (Result != 0) {
        SDL_FreeSurface(Sized);
        FailWithSdlError("Cannot draw a picture");
    }
    if (Look.Transparent)
        SDL_SetColorKey(Sized, SDL_TRUE, Bitmap.TransparentColor());
    return Sized;
}

}  // namespace

TSdlPainter::~TSdlPainter()
{
    // Still null if the scale was 1; SDL accepts that.
    SDL_FreeSurface(FCanvas);
}

// Where the game's pixels are drawn: the window's surface itself at scale 1,
// else a surface of the game's size in 32 bits, for the resampler.
SDL_Surface* TSdlPainter::Canvas(const TForm& Form, SDL_Surface* Window)
{
    if (FScale == 1)
        return Window;
    if (FCanvas == nullptr) {
        FCanvas = SDL_CreateRGBSurfaceWithFormat(0, Form.ClientWidth, Form.ClientHeight, 32, Window->format->format);
        if (FCanvas == nullptr)
            FailWithSdlError("Cannot draw the game's window");
        FResampler = std::make_unique<TResampler>(Form.ClientWidth, Form.ClientHeight, FScale);
    }
    return FCanvas;
}

// Shows the changed rectangles at the screen's scale, each of the window's
// pixels the game's pixels under it averaged, and turns them into the
// window's rectangles to send.
void TSdlPainter::Enlarge(SDL_Surface* Window)
{
    if (Window->format->BytesPerPixel != 4)
        FailWithSdlError("Cannot draw the game's window at this screen's depth");
    if (SDL_MUSTLOCK(Window) && SDL_LockSurface(Window) != 0)
        FailWithSdlError("Cannot draw the game's window");
    for (SDL_Rect& R : FRects) {
        // Cut to the window as it is: a desktop may have given it less than it asked.
        const TArea Shown =
            Intersection(FResampler->Covering(TArea{R.x, R.y, R.w, R.h}), TArea{0, 0, Window->w, Window->h});
        if (Shown.Empty()) {
            R = SDL_Rect{0, 0, 0, 0};
            continue;
        }
        FResampler->Resample(static_cast<const std::uint32_t*>(FCanvas->pixels), FCanvas->pitch,
                             static_cast<std::uint32_t*>(Window->pixels), Window->pitch, Shown);
        R = SdlRect(Shown);
    }
    if (SDL_MUSTLOCK(Window))
        SDL_UnlockSurface(Window);
}

void TSdlPainter::Paint(const TForm& Form)
{
    try {
        PaintChanged(Form);
    } catch (...) {
        // Update may already count as drawn what the exception left undone.
        FChanged.Invalidate();
        throw;
    }
}

void TSdlPainter::PaintChanged(const TForm& Form)
{
    SDL_Surface* WindowSurface = SDL_GetWindowSurface(FWindow);
    if (WindowSurface == nullptr)
        FailWithSdlError("The game's window has no surface to draw on");
    SDL_Surface* Surface = Canvas(Form, WindowSurface);

    const std::vector<TArea>& Areas = FChanged.Update(Form, Surface->w, Surface->h);
    FPictures.Forget(FChanged.Gone());
    if (Areas.empty())
        return;

    const Uint32 Background = SDL_MapRGB(Surface->format, Form.Color.R, Form.Color.G, Form.Color.B);
    FRects.clear();
    for (const TArea& Area : Areas) {
        const SDL_Rect R = SdlRect(Area);
        SDL_SetClipRect(Surface, &R);
        SDL_FillRect(Surface, &R, Background);
        for (const TImage* Image : Form.Controls()) {
            const TLook& Drawn = FChanged.Drawn(Image);
            if (!Drawn.Rect.Overlaps(Area))
                continue;
            SDL_Surface* Picture = FPictures.Get(Image, Drawn, [&] { return SizedPicture(*Image, Drawn); });
            SDL_Rect To = SdlRect(Drawn.Rect);
            SDL_BlitSurface(Picture, nullptr, Surface, &To);
        }
        FRects.push_back(R);
    }
    SDL_SetClipRect(Surface, nullptr);
    if (Surface != WindowSurface)
        Enlarge(WindowSurface);
    SDL_UpdateWindowSurfaceRects(FWindow, FRects.data(), static_cast<int>(FRects.size()));
}
