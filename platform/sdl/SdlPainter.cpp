#include "SdlPainter.h"

#include <algorithm>
#include <string>

#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/System.h"

namespace {

// Our pictures' pixels, 0xRRGGBB in 32 bits, as SDL names them.
constexpr Uint32 PictureFormat = SDL_PIXELFORMAT_RGB888;

bool Empty(const SDL_Rect& R)
{
    return R.w <= 0 || R.h <= 0;
}

[[noreturn]] void Fail(const char* What)
{
    throw Exception(std::string(What) + ": " + SDL_GetError());
}

}  // namespace

bool TSdlPainter::TLook::operator==(const TLook& O) const
{
    return Rect.x == O.Rect.x && Rect.y == O.Rect.y && Rect.w == O.Rect.w && Rect.h == O.Rect.h && Bits == O.Bits &&
           PictureWidth == O.PictureWidth && PictureHeight == O.PictureHeight && Stretch == O.Stretch &&
           Transparent == O.Transparent;
}

TSdlPainter::~TSdlPainter()
{
    SDL_FreeSurface(FCanvas);
    for (auto& Entry : FSprites)
        SDL_FreeSurface(Entry.second.Picture);
}

TSdlPainter::TLook TSdlPainter::LookOf(const TImage& Image)
{
    TLook Look;
    const TBitmap& Bitmap = Image.Picture.Bitmap;
    if (!Image.Visible || Bitmap.Empty() || Image.Width <= 0 || Image.Height <= 0)
        return Look;
    Look.Bits = Bitmap.Pixels.data();
    Look.PictureWidth = Bitmap.Width;
    Look.PictureHeight = Bitmap.Height;
    Look.Stretch = Image.Stretch;
    Look.Transparent = Image.Transparent;
    // Unstretched, the picture sits at the top left, cut to the sprite's size.
    const int W = Image.Stretch ? Image.Width : std::min(Image.Width, Bitmap.Width);
    const int H = Image.Stretch ? Image.Height : std::min(Image.Height, Bitmap.Height);
    Look.Rect = SDL_Rect{Image.Left, Image.Top, W, H};
    return Look;
}

// Scales the picture once per size, so that frames only copy it; a scaled blit
// cut by a dirty rectangle could pick other pixels than the whole one.
void TSdlPainter::Prepare(TSprite& Sprite, const TImage& Image)
{
    const TLook& Look = Sprite.Drawn;
    if (Sprite.Picture != nullptr && Sprite.Picture->w == Look.Rect.w && Sprite.Picture->h == Look.Rect.h &&
        Sprite.Prepared.Bits == Look.Bits && Sprite.Prepared.PictureWidth == Look.PictureWidth &&
        Sprite.Prepared.PictureHeight == Look.PictureHeight && Sprite.Prepared.Stretch == Look.Stretch &&
        Sprite.Prepared.Transparent == Look.Transparent)
        return;
    SDL_FreeSurface(Sprite.Picture);
    Sprite.Picture = nullptr;

    const TBitmap& Bitmap = Image.Picture.Bitmap;
    SDL_Surface* Source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(Bitmap.Pixels.data()),
                                                             Bitmap.Width, Bitmap.Height, 32, Bitmap.Width * 4,
                                                             PictureFormat);
    if (Source == nullptr)
        Fail("Cannot draw a picture");
    SDL_Surface* Sized = SDL_CreateRGBSurfaceWithFormat(0, Look.Rect.w, Look.Rect.h, 32, PictureFormat);
    if (Sized == nullptr) {
        SDL_FreeSurface(Source);
        Fail("Cannot draw a picture");
    }
    // Same format on both sides: SDL picks the nearest pixel, no smoothing.
    int Result;
    if (Look.Stretch) {
        Result = SDL_BlitScaled(Source, nullptr, Sized, nullptr);
    } else {
        SDL_Rect From{0, 0, Look.Rect.w, Look.Rect.h};
        Result = SDL_BlitSurface(Source, &From, Sized, nullptr);
    }
    SDL_FreeSurface(Source);
    if (Result != 0) {
        SDL_FreeSurface(Sized);
        Fail("Cannot draw a picture");
    }
    if (Look.Transparent)
        SDL_SetColorKey(Sized, SDL_TRUE, Bitmap.Pixel(0, Bitmap.Height - 1));
    Sprite.Picture = Sized;
    Sprite.Prepared = Look;
}

void TSdlPainter::AddDirty(const SDL_Rect& Old, const SDL_Rect& New)
{
    // A sprite that moved a little: one rectangle over where it was and is.
    if (!Empty(Old) && !Empty(New) && SDL_HasIntersection(&Old, &New)) {
        SDL_Rect Both;
        SDL_UnionRect(&Old, &New, &Both);
        FDirty.push_back(Both);
        return;
    }
    if (!Empty(Old))
        FDirty.push_back(Old);
    if (!Empty(New))
        FDirty.push_back(New);
}

// Where the game's pixels are drawn: the window's surface itself at scale 1.
SDL_Surface* TSdlPainter::Canvas(SDL_Surface* Window)
{
    if (FScale == 1)
        return Window;
    const int W = Window->w / FScale, H = Window->h / FScale;
    if (FCanvas != nullptr && (FCanvas->w != W || FCanvas->h != H)) {
        SDL_FreeSurface(FCanvas);
        FCanvas = nullptr;
    }
    if (FCanvas == nullptr) {
        FCanvas = SDL_CreateRGBSurfaceWithFormat(0, W, H, Window->format->BitsPerPixel, Window->format->format);
        if (FCanvas == nullptr)
            Fail("Cannot draw the game's window");
    }
    return FCanvas;
}

// Copies the changed rectangles to the window, each pixel a whole square: no
// smoothing, so the picture is the game's own, only larger.
void TSdlPainter::Enlarge(SDL_Surface* Window)
{
    if (SDL_MUSTLOCK(Window) && SDL_LockSurface(Window) != 0)
        Fail("Cannot draw the game's window");
    const int Bytes = Window->format->BytesPerPixel;
    for (SDL_Rect& R : FRects) {
        for (int Y = R.y; Y < R.y + R.h; ++Y) {
            const auto* From = static_cast<const Uint8*>(FCanvas->pixels) + Y * FCanvas->pitch;
            for (int DY = 0; DY < FScale; ++DY) {
                auto* To = static_cast<Uint8*>(Window->pixels) + (Y * FScale + DY) * Window->pitch;
                for (int X = R.x; X < R.x + R.w; ++X)
                    for (int DX = 0; DX < FScale; ++DX)
                        SDL_memcpy(To + (X * FScale + DX) * Bytes, From + X * Bytes, Bytes);
            }
        }
        R = SDL_Rect{R.x * FScale, R.y * FScale, R.w * FScale, R.h * FScale};
    }
    if (SDL_MUSTLOCK(Window))
        SDL_UnlockSurface(Window);
}

void TSdlPainter::Paint(const TForm& Form)
{
    SDL_Surface* WindowSurface = SDL_GetWindowSurface(FWindow);
    if (WindowSurface == nullptr)
        Fail("The game's window has no surface to draw on");
    SDL_Surface* Surface = Canvas(WindowSurface);

    for (auto& Entry : FSprites)
        Entry.second.Seen = false;
    for (const TImage* Image : Form.Controls()) {
        const TLook Now = LookOf(*Image);
        auto Found = FSprites.try_emplace(Image);
        TSprite& Sprite = Found.first->second;
        Sprite.Seen = true;
        if (Found.second || Now != Sprite.Drawn) {
            AddDirty(Found.second ? SDL_Rect{0, 0, 0, 0} : Sprite.Drawn.Rect, Now.Rect);
            Sprite.Drawn = Now;
        }
    }
    for (auto It = FSprites.begin(); It != FSprites.end();) {
        if (It->second.Seen) {
            ++It;
            continue;
        }
        AddDirty(It->second.Drawn.Rect, SDL_Rect{0, 0, 0, 0});
        SDL_FreeSurface(It->second.Picture);
        It = FSprites.erase(It);
    }

    const SDL_Rect Client{0, 0, Surface->w, Surface->h};
    if (FWhole) {
        FDirty.assign(1, Client);
        FWhole = false;
    }
    FRects.clear();
    for (const SDL_Rect& R : FDirty) {
        SDL_Rect Inside;
        if (SDL_IntersectRect(&R, &Client, &Inside))
            FRects.push_back(Inside);
    }
    FDirty.clear();
    if (FRects.empty())
        return;

    const Uint32 Background = SDL_MapRGB(Surface->format, Form.Color.R, Form.Color.G, Form.Color.B);
    for (SDL_Rect& R : FRects) {
        SDL_SetClipRect(Surface, &R);
        SDL_FillRect(Surface, &R, Background);
        for (const TImage* Image : Form.Controls()) {
            TSprite& Sprite = FSprites[Image];
            if (Empty(Sprite.Drawn.Rect) || !SDL_HasIntersection(&Sprite.Drawn.Rect, &R))
                continue;
            Prepare(Sprite, *Image);
            SDL_Rect To = Sprite.Drawn.Rect;
            SDL_BlitSurface(Sprite.Picture, nullptr, Surface, &To);
        }
    }
    SDL_SetClipRect(Surface, nullptr);
    if (Surface != WindowSurface)
        Enlarge(WindowSurface);
    SDL_UpdateWindowSurfaceRects(FWindow, FRects.data(), static_cast<int>(FRects.size()));
}
