#include "BoxText.h"

#include <stdexcept>
#include <vector>

#include "RunSettings.h"
#include "platform/sdl/SdlMessageBox.h"

bool ShowsLine(const TDesktop& Desktop, const TWindow& Where, const std::string& Text, int Scale)
{
    // Draw Text as the box draws it, in the same font, and look for every
    // pixel of it.
    const TBoxFont Font(Scale);
    SDL_Surface* Drawn = Font.Render(Text);
    if (Drawn == nullptr || Drawn->format->palette == nullptr)
        throw std::runtime_error("cannot draw \"" + Text + "\" as the box does");
    const int W = Drawn->w, H = Drawn->h;
    std::vector<std::uint32_t> Line(static_cast<std::size_t>(W) * H);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            const Uint8 Index = static_cast<const Uint8*>(Drawn->pixels)[Y * Drawn->pitch + X];
            const SDL_Color C = Drawn->format->palette->colors[Index];
            Line[static_cast<std::size_t>(Y) * W + X] = (std::uint32_t(C.r) << 16) | (std::uint32_t(C.g) << 8) | C.b;
        }
    SDL_FreeSurface(Drawn);
    const std::uint32_t Face = (std::uint32_t(BoxFace.r) << 16) | (std::uint32_t(BoxFace.g) << 8) | BoxFace.b;

    TWindow Box = Where;
    auto Shows = [&](const TShot& Shot) {
        auto Blank = [&](int X, int Y) { return X < 0 || X >= Shot.Width || Shot.Pixel(X, Y) == Face; };
        for (int Y0 = Box.Top; Y0 + H <= Box.Top + Box.Height; ++Y0)
            for (int X0 = Box.Left; X0 + W <= Box.Left + Box.Width; ++X0) {
                bool Match = true;
                for (int Y = 0; Y < H && Match; ++Y)
                    for (int X = 0; X < W && Match; ++X)
                        Match = Shot.Pixel(X0 + X, Y0 + Y) == Line[static_cast<std::size_t>(Y) * W + X];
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
    auto Look = [&] {
        for (const TWindow& W : Desktop.Windows())
            if (W.Id == Where.Id)
                Box = W;
        return Shows(Seen = Desktop.Screenshot());
    };
    if (WaitUntil(Look, Patience))
        return true;
    Seen.Save(ShotsFolder() + "/box-without-" + std::to_string(Box.Id) + ".ppm");
    return false;
}
