/*
 * Turns a form's changes into one list of fill and draw commands for the page. Paint takes the
 * changed areas from FChanged, and for each sprite touching one gets a picture id from FPictures,
 * which calls on Prepare for a picture it lacks. Prepare renders the pixels with PictureRgba and
 * hands them to the page under a new id.
 */
#include "WebPainter.h"

#include <algorithm>

#include "WebPage.h"
#include "platform/Form.h"
#include "platform/Image.h"

TWebPainter::TWebPainter() : FPictures(WebPage::Forget) {}

void PictureRgba(const TImage& Image, const TLook& Look, std::vector<std::uint8_t>& Rgba)
{
    const TBitmap& Bitmap = Image.Picture.Bitmap;
    const int W = Look.Rect.Width, H = Look.Rect.Height;
    const std::uint32_t Clear = Bitmap.TransparentColor();
    Rgba.resize(static_cast<std::size_t>(W) * H * 4);
    std::uint8_t* To = Rgba.data();
    for (int Y = 0; Y < H; ++Y) {
        // Nearest pixel, rounded down: with 4 rows drawn as 8, row 5 reads row 5 * 4 / 8 = 2.
        const int FromY = Look.Stretch ? Y * Bitmap.Height / H : Y;
        for (int X = 0; X < W; ++X) {
            const int FromX = Look.Stretch ? X * Bitmap.Width / W : X;
            const std::uint32_t P = Bitmap.Pixel(FromX, FromY);
            *To++ = static_cast<std::uint8_t>(P >> 16);
            *To++ = static_cast<std::uint8_t>(P >> 8);
            *To++ = static_cast<std::uint8_t>(P);
            *To++ = Look.Transparent && P == Clear ? 0 : 255;
        }
    }
}

int TWebPainter::Prepare(const TImage& Image, const TLook& Look)
{
    PictureRgba(Image, Look, FRgba);
    // Ids start at 1 and are not reused. The page copies the pixels, so FRgba can serve the next
    // picture.
    WebPage::Prepare(++FLastId, FRgba.data(), Look.Rect.Width, Look.Rect.Height);
    return FLastId;
}

void TWebPainter::Paint(const TForm& Form)
{
    const std::vector<TArea>& Areas = FChanged.Update(Form, Form.ClientWidth, Form.ClientHeight);
    // Before the early return, so that pictures of removed sprites go even when nothing needs
    // drawing.
    FPictures.Forget(FChanged.Gone());
    if (Areas.empty())
        return;

    // The frame for the page in one call: each area's background, then the
    // part of each sprite inside the area, copied with no clipping needed.
    FFrame.clear();
    for (const TArea& Area : Areas) {
        FFrame.insert(FFrame.end(), {WebPage::FillCommand, Area.Left, Area.Top, Area.Width, Area.Height});
        // Later controls are drawn over earlier ones.
        for (const TImage* Image : Form.Controls()) {
            const TLook& Drawn = FChanged.Drawn(Image);
            if (!Drawn.Rect.Overlaps(Area))
                continue;
            const TArea& R = Drawn.Rect;
            const int Left = std::max(R.Left, Area.Left), Top = std::max(R.Top, Area.Top);
            // A sprite at 10, 20 wide, in an area from 15 to 45 gives Left 15 and Right 30: 15
            // pixels, starting 5 into the picture.
            const int Right = std::min(R.Left + R.Width, Area.Left + Area.Width);
            const int Bottom = std::min(R.Top + R.Height, Area.Top + Area.Height);
            const int Id = FPictures.Get(Image, Drawn, [&] { return Prepare(*Image, Drawn); });
            FFrame.insert(FFrame.end(), {WebPage::DrawCommand, Id, Left - R.Left, Top - R.Top, Right - Left,
                                         Bottom - Top, Left, Top});
        }
    }
    WebPage::PaintFrame(FFrame, (Form.Color.R << 16) | (Form.Color.G << 8) | Form.Color.B);
}
