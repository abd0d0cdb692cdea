/*
 * Decides whether a message box displays a text by drawing that text again with TBoxFont and
 * searching screenshots of the desktop for the same pixels. A button caption first gets the
 * underline of its access letter painted into the expected pixels; after that, lines and captions
 * go through the same search. The search is repeated on new screenshots until it succeeds or
 * Patience runs out, and a failure saves the last one. Text that cannot be drawn throws instead of
 * counting as not shown.
 */
#include "BoxText.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "RunSettings.h"
#include "platform/kit/BoxCaption.h"
#include "platform/sdl/SdlMessageBox.h"

namespace {

constexpr std::uint32_t Rgb(SDL_Color C)
{
    return (std::uint32_t(C.r) << 16) | (std::uint32_t(C.g) << 8) | C.b;
}

// Text as the box draws it in Font, pixel by pixel.
struct TDrawn {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Pixels;
    std::uint32_t& At(int X, int Y) { return Pixels[static_cast<std::size_t>(Y) * Width + X]; }
    std::uint32_t At(int X, int Y) const { return Pixels[static_cast<std::size_t>(Y) * Width + X]; }
};

// The pixels are read as indexes into the surface's palette, so a surface without one is refused.
TDrawn Drawn(const TBoxFont& Font, const std::string& Text)
{
    SDL_Surface* Surface = Font.Render(Text);
    if (Surface == nullptr || Surface->format->palette == nullptr)
        throw std::runtime_error("cannot draw \"" + Text + "\" as the box does");
    TDrawn Line;
    Line.Width = Surface->w;
    Line.Height = Surface->h;
    Line.Pixels.resize(static_cast<std::size_t>(Line.Width) * Line.Height);
    // Rows start pitch bytes apart, which may be more than the width: with a pitch of 16, pixel
    // (2, 1) is byte 18.
    for (int Y = 0; Y < Line.Height; ++Y)
        for (int X = 0; X < Line.Width; ++X)
            Line.At(X, Y) = Rgb(Surface->format->palette->colors[static_cast<const Uint8*>(Surface->pixels)[Y * Surface->pitch + X]]);
    SDL_FreeSurface(Surface);
    return Line;
}

// Whether the box Where shows every pixel of Line, as one whole line.
bool Shows(const TDesktop& Desktop, const TWindow& Where, const TDrawn& Line, int Scale)
{
    const std::uint32_t Face = Rgb(BoxFace);
    const int W = Line.Width, H = Line.Height;
    TWindow Box = Where;
    // Tries each place where the whole line fits inside the box. The first match decides: if
    // anything but the face colour lies within 3 * Scale columns of either side, the text is part
    // of a longer line and the answer is no. Columns outside the screenshot count as blank.
    auto ShownIn = [&](const TShot& Shot) {
        auto Blank = [&](int X, int Y) { return X < 0 || X >= Shot.Width || Shot.Pixel(X, Y) == Face; };
        for (int Y0 = Box.Top; Y0 + H <= Box.Top + Box.Height; ++Y0)
            for (int X0 = Box.Left; X0 + W <= Box.Left + Box.Width; ++X0) {
                bool Match = true;
                for (int Y = 0; Y < H && Match; ++Y)
                    for (int X = 0; X < W && Match; ++X)
                        Match = Shot.Pixel(X0 + X, Y0 + Y) == Line.At(X, Y);
                if (!Match)
                    continue;
                // The whole line: nothing more drawn just before or after it.
                for (int Y = Y0; Y < Y0 + H; ++Y)
                    for (int D = 1; D <= 3 * Scale; ++D)
                        if (!Blank(X0 - D, Y) || !Blank(X0 + W - 1 + D, Y))
                            return false;
                return true;
            }
        return false;
    };
    // The box is mapped a moment before it is drawn, and a desktop may move
    // it: look again, where it is now.
    TShot Seen;
    // Finds the window again by its Id; if it is no longer listed, its last known place is
    // searched. The screenshot is kept in Seen for saving after a failure.
    auto Look = [&] {
        for (const TWindow& Now : Desktop.Windows())
            if (Now.Id == Where.Id)
                Box = Now;
        return ShownIn(Seen = Desktop.Screenshot());
    };
    if (WaitUntil(Look, Patience))
        return true;
    Seen.Save(ShotsFolder() + "/box-without-" + std::to_string(Box.Id) + ".ppm");
    return false;
}

}  // namespace

bool ShowsLine(const TDesktop& Desktop, const TWindow& Box, const std::string& Text, int Scale)
{
    return Shows(Desktop, Box, Drawn(TBoxFont(Scale), Text), Scale);
}

bool ShowsCaption(const TDesktop& Desktop, const TWindow& Box, const std::string& Marked, const std::string& Language,
                  int Scale)
{
    const TBoxCaption Caption = CaptionOf(Marked);
    const TBoxFont Font(Scale, Language);
    TDrawn Line = Drawn(Font, Caption.Text);
    if (Caption.AccessLength > 0) {
        // Under the access letter alone, from its left edge to its right.
        const int From = Font.Width(Caption.Text.substr(0, Caption.AccessAt));
        // Both edges are widths of the text from its start, because a letter may be drawn narrower
        // in a word than alone. For "&Ja", From is 0 and To the width of "J".
        const int To = Font.Width(Caption.Text.substr(0, Caption.AccessAt + Caption.AccessLength));
        // With an ascent of 20 at Scale 2 the underline fills rows 22 and 23.
        const int Top = Font.Ascent() + Scale;
        // At() checks no bounds, so a column too far would paint into the next row and a row too
        // far outside the vector.
        if (Top + Scale > Line.Height || To > Line.Width)
            throw std::runtime_error("the underline of \"" + Marked + "\" is off the drawn caption");
        for (int Y = Top; Y < Top + Scale; ++Y)
            for (int X = From; X < To; ++X)
                Line.At(X, Y) = Rgb(SDL_Color{0, 0, 0, 255});
    }
    return Shows(Desktop, Box, Line, Scale);
}
