// The game's own message box: a small window of ours over the main window,
// drawn on its own surface, its text in the desktop's sans-serif font. The
// message loop goes on while it is up and hands it the events of its window.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KeyPress.h"
#include "BoxCatalog.h"
#include "SdlKeyboard.h"
#include "platform/kit/BoxColors.h"
#include "platform/kit/BoxState.h"
#include "platform/kit/MessageBoxLayout.h"

typedef struct _TTF_Font TTF_Font;

// The desktop's sans-serif font at the size of a box's text, found with
// fontconfig and drawn with SDL_ttf; for a language, the one fontconfig
// picks for it (a Japanese font for Japanese), writing right to left in
// Arabic and Hebrew.
class TBoxFont {
public:
    // Raises Exception when there is no such font or it cannot be opened.
    explicit TBoxFont(double Scale, const std::string& Language = "", bool RightToLeft = false);
    ~TBoxFont();
    TBoxFont(const TBoxFont&) = delete;
    TBoxFont& operator=(const TBoxFont&) = delete;

    int Width(const std::string& Line) const;
    int LineHeight() const;
    // From a line's top to its letters' baseline.
    int Ascent() const;
    // Whether the font has every character of Line.
    bool Draws(const std::string& Line) const;
    bool RightToLeft() const { return FRightToLeft; }
    // Line as a box shows it: smoothed, black on the box's face; null for an
    // empty line. The caller frees it.
    SDL_Surface* Render(const std::string& Line) const;

private:
    TTF_Font* FFont = nullptr;
    bool FRightToLeft = false;
};

// Where a button's caption underlines its access letter, in pixels from the
// caption's left edge: From to To, none where they are equal.
struct TCaptionUnderline {
    int From = 0, To = 0;
    int Width = 0;  // the caption's
};

class TSdlMessageBox {
public:
    // Flags as the platform's boxes take them (MB_OK or MB_YESNO, MB_ICONERROR).
    // Centred over Owner, modal for it; centred on the screen without one.
    // The keys Held down as it comes up are no answer until they are
    // released, however often they repeat. Raises Exception when the box
    // cannot be shown.
    TSdlMessageBox(SDL_Window* Owner, const std::string& Text, const std::string& Caption, int Flags, double Scale,
                   const THeldKeys& Held = THeldKeys());
    ~TSdlMessageBox();
    TSdlMessageBox(const TSdlMessageBox&) = delete;
    TSdlMessageBox& operator=(const TSdlMessageBox&) = delete;

    Uint32 WindowId() const { return SDL_GetWindowID(FWindow); }
    // Whether a key that SDL names for another of the game's windows is the
    // box's: typed ahead, before the box took the keyboard, or sent to the
    // box while SDL had yet to see it take the keyboard.
    bool Takes(const SDL_KeyboardEvent& Key) const;
    // An event of the box's window but a key press, which comes through
    // PressKey: the mouse, a close request, exposure; and every key released.
    void Handle(const SDL_Event& Event);
    // A key pressed, typed or from a pad. A key held down as the box came up
    // answers nothing, however often it repeats.
    void PressKey(const TKeyPress& Press);
    // Brings the box up over its owner with the keyboard focus.
    void Raise();
    // Draws the box when what it shows has changed; raises Exception when it
    // has no surface to draw on.
    void Paint();
    const TBoxState& State() const { return FState; }
    // The buttons as shown, left to right, and where they are.
    const std::vector<TBoxButton>& Buttons() const { return FButtons; }
    const TBoxLayout& Layout() const { return FLayout; }
    // The language of the buttons' captions: empty for English, also where
    // the player's language has no catalog or the font cannot draw it.
    const std::string& CaptionLanguage() const { return FCaptionLanguage; }
    // Where the caption of Buttons()[Button] underlines its access letter.
    TCaptionUnderline Underline(std::size_t Button) const;
    bool Answered() const { return FState.Answered(); }
    int Answer() const { return FState.Answer(); }
    // Waits for the answer where no message loop runs (a failed start): only
    // the box's own events count, and a quit closes it.
    int RunAlone();

private:
    int ButtonAt(int X, int Y) const;
    const TBoxFont& CaptionFont() const;
    void DrawCaption(SDL_Surface* Surface, std::size_t Button, const TBoxRect& R, int Shift) const;

    double FScale;
    TBoxFont FFont;
    TBoxLanguage FLanguage;
    TBoxFont FCaptionFont;
    std::string FCaptionLanguage;
    std::vector<std::string> FLines;
    std::vector<TBoxButton> FButtons;
    TBoxLayout FLayout;
    TBoxState FState;
    THeldKeys FHeld;
    SDL_Window* FWindow = nullptr;
    std::int64_t FShownAtMs = 0;  // when it took the keyboard, on the backend's clock
    bool FDirty = true;
};

// Whether a window event asks for the window to be drawn again.
bool NeedsRedraw(const SDL_WindowEvent& Event);

constexpr SDL_Color SdlColor(TColor Color)
{
    return SDL_Color{Color.R, Color.G, Color.B, 255};
}

// The face colour of a box, as of the game's window: the light grey of a
// modern button face.
constexpr SDL_Color BoxFace = SdlColor(BoxFaceColor);
