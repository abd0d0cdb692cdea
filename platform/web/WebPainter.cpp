/*
 * Brings a form's changed areas onto the page's canvas. Paint drives it: it makes the buffers anew
 * when the scale or the client size differs, asks FChanged what changed, has Compose draw those
 * areas into FGame, resamples them into FDevice and sends the page the rectangles alone. The page
 * keeps the addresses of both buffers, so only MakeCanvas may resize them, as it hands them over
 * again.
 */
#include "WebPainter.h"

#include <algorithm>

#include "WebPage.h"
#include "platform/Form.h"
#include "platform/Image.h"

namespace {

// Red first in memory, as the canvas's ImageData has it.
constexpr std::uint32_t Rgba(std::uint32_t R, std::uint32_t G, std::uint32_t B, std::uint32_t A)
{
    // WebAssembly is little-endian, so the lowest byte comes first: opaque red is 0xFF0000FF.
    return R | (G << 8) | (B << 16) | (A << 24);
}

// The smallest device scale drawn: a page squeezed smaller than this shows the game
// no better.
constexpr double LeastScale = 0.05;

}  // namespace

// The cache is given the way to free its pictures, which Compose makes with new.
TWebPainter::TWebPainter() : FPictures([](TPicture Picture) { delete Picture; }) {}

void PictureRgba(const TImage& Image, const TLook& Look, std::vector<std::uint32_t>& Pixels)
{
    const TBitmap& Bitmap = Image.Picture.Bitmap;
    const int W = Look.Rect.Width, H = Look.Rect.Height;
    const std::uint32_t Clear = Bitmap.TransparentColor();
    Pixels.resize(static_cast<std::size_t>(W) * H);
    std::uint32_t* To = Pixels.data();
    for (int Y = 0; Y < H; ++Y) {
        // Whole division picks the nearest source row at or above: 2 rows stretched to 5 are read
        // as 0, 0, 0, 1, 1.
        const int FromY = Look.Stretch ? Y * Bitmap.Height / H : Y;
        for (int X = 0; X < W; ++X) {
            const int FromX = Look.Stretch ? X * Bitmap.Width / W : X;
            // A pixel that is kept gets alpha 255, so even black is not 0, and Compose can take 0
            // to mean cleared.
            const std::uint32_t P = Bitmap.Pixel(FromX, FromY);
            *To++ = Look.Transparent && P == Clear ? 0 : Rgba((P >> 16) & 255, (P >> 8) & 255, P & 255, 255);
        }
    }
}

// The area's background, then the part of each sprite inside it, in the
// form's order, its cleared pixels left out.
void TWebPainter::Compose(const TForm& Form, const TArea& Area)
{
    const std::uint32_t Background = Rgba(Form.Color.R, Form.Color.G, Form.Color.B, 255);
    for (int Y = Area.Top; Y < Area.Top + Area.Height; ++Y) {
        std::uint32_t* Row = FGame.data() + static_cast<std::size_t>(Y) * FWidth;
        std::fill(Row + Area.Left, Row + Area.Left + Area.Width, Background);
    }
    for (const TImage* Image : Form.Controls()) {
        // The look comes from FChanged, not from the image, so Compose has to run after Update.
        const TLook& Drawn = FChanged.Drawn(Image);
        const TArea& R = Drawn.Rect;
        const TArea Inside = Intersection(R, Area);
        if (Inside.Empty())
            continue;
        const TPicture Picture = FPictures.Get(Image, Drawn, [&] {
            auto* Made = new std::vector<std::uint32_t>;
            PictureRgba(*Image, Drawn, *Made);
            return Made;
        });
        for (int Y = Inside.Top; Y < Inside.Top + Inside.Height; ++Y) {
            // Shifted so that the form's own X indexes it. For a sprite at left 10, top 20 and 16
            // wide, row 22 starts at 2 * 16 - 10 = 22, and X = 10 reads pixel 32, the first of its
            // third row.
            const std::uint32_t* From = Picture->data() + static_cast<std::size_t>(Y - R.Top) * R.Width - R.Left;
            std::uint32_t* To = FGame.data() + static_cast<std::size_t>(Y) * FWidth;
            for (int X = Inside.Left; X < Inside.Left + Inside.Width; ++X)
                if (From[X] != 0)
                    To[X] = From[X];
        }
    }
}

void TWebPainter::MakeCanvas(const TForm& Form, double Scale)
{
    FWidth = Form.ClientWidth;
    FHeight = Form.ClientHeight;
    FResampler = TResampler(FWidth, FHeight, Scale, LeastScale);
    FGame.resize(static_cast<std::size_t>(FWidth) * FHeight);
    FDevice.resize(static_cast<std::size_t>(FResampler.Width()) * FResampler.Height());
    WebPage::MakeCanvas(FDevice.data(), FResampler.Width(), FResampler.Height(), FGame.data());
    // The new canvas holds nothing of the last frame, so the next Update must report everything.
    FChanged.Invalidate();
}

void TWebPainter::Paint(const TForm& Form)
{
    const double Scale = WebPage::DeviceScale();
    // FWidth and FHeight start at 0, so the first frame of a form with a client area makes the
    // canvas here.
    if (Scale != FResampler.Scale() || FWidth != Form.ClientWidth || FHeight != Form.ClientHeight)
        MakeCanvas(Form, Scale);
    const std::vector<TArea>& Areas = FChanged.Update(Form, FWidth, FHeight);
    // Done before the early return, so the pictures of images that are gone are dropped even when
    // nothing needs drawing.
    FPictures.Forget(FChanged.Gone());
    if (Areas.empty())
        return;

    for (const TArea& Area : Areas)
        Compose(Form, Area);
    // Resampled once the whole frame is composed: a device pixel at the
    // edge of one area shows game pixels of its neighbour too.
    FPut.clear();
    for (const TArea& Area : Areas) {
        const TArea Device = FResampler.Covering(Area);
        FResampler.Resample(FGame.data(), FWidth * 4, FDevice.data(), FResampler.Width() * 4, Device);
        FPut.insert(FPut.end(), {Device.Left, Device.Top, Device.Width, Device.Height});
    }
    WebPage::Put(FPut);
}
