#include "SdlMessageBox.h"

#include <cctype>
#include <cstdint>
#include <vector>

#include "BoxTextLibraries.h"
#include "KeyMap.h"
#include "SdlClock.h"
#include "SdlError.h"
#include "x11/Keyboard.h"
#include "x11/WindowHints.h"
#include "platform/System.h"
#include "platform/kit/ErrorIcon.h"
#include "platform/kit/Resampler.h"
#include "platform/kit/ScreenScale.h"

namespace {

// The text of a box is 9 points at 96 dpi: 12 pixels.
constexpr int FontPixels = 12;

constexpr SDL_Color Black{0, 0, 0, 255};
constexpr SDL_Color White{255, 255, 255, 255};
constexpr SDL_Color Light{227, 227, 227, 255};
constexpr SDL_Color Shadow{160, 160, 160, 255};
constexpr SDL_Color DarkShadow{64, 64, 64, 255};

struct TFontFile {
    std::string File;
    int Face = 0;  // the face inside a collection of several (Noto Sans CJK's)
};

// The scripts HarfBuzz is told to shape in, for the languages written right
// to left (po/RTL).
const char* ScriptOf(const std::string& Language)
{
    if (Language == "ar")
        return "Arab";
    if (Language == "he")
        return "Hebr";
    return nullptr;
}

// How fontconfig names a catalog's language: "pt_BR" is "pt-br".
std::string FontconfigLanguage(const std::string& Language)
{
    std::string Named;
    for (char C : Language)
        Named += C == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return Named;
}

// The file fontconfig picks for "sans-serif" (in Language, if one is given),
// as the desktop's own programs ask.
TFontFile SansSerifFile(const std::string& Language)
{
    const TBoxTextLibraries& Libs = BoxTextLibraries();
    if (!Libs.FcInit())
        throw Exception("Cannot read the fonts' configuration");
    const std::string Name = Language.empty() ? "sans-serif" : "sans-serif:lang=" + FontconfigLanguage(Language);
    FcPattern* Asked = Libs.FcNameParse(reinterpret_cast<const FcChar8*>(Name.c_str()));
    if (Asked == nullptr)
        throw Exception("Cannot ask for a sans-serif font");
    Libs.FcConfigSubstitute(nullptr, Asked, FcMatchPattern);
    Libs.FcDefaultSubstitute(Asked);
    FcResult Result = FcResultNoMatch;
    FcPattern* Match = Libs.FcFontMatch(nullptr, Asked, &Result);
    Libs.FcPatternDestroy(Asked);
    TFontFile Font;
    FcChar8* File = nullptr;
    if (Match != nullptr && Libs.FcPatternGetString(Match, FC_FILE, 0, &File) == FcResultMatch)
        Font.File = reinterpret_cast<const char*>(File);
    if (Match != nullptr && Libs.FcPatternGetInteger(Match, FC_INDEX, 0, &Font.Face) != FcResultMatch)
        Font.Face = 0;
    if (Match != nullptr)
        Libs.FcPatternDestroy(Match);
    if (Font.File.empty())
        throw Exception("No sans-serif font for the message boxes");
    return Font;
}

// Whether the font draws every caption of the language.
bool DrawsAll(const TBoxFont& Font, const TBoxWords& Words)
{
    for (const char* Word : {Words.Yes, Words.No, Words.Ok})
        if (!Font.Draws(CaptionOf(Word).Text))
            return false;
    return true;
}

void Fill(SDL_Surface* Surface, int X, int Y, int W, int H, SDL_Color C)
{
    SDL_Rect R{X, Y, W, H};
    SDL_FillRect(Surface, &R, SDL_MapRGB(Surface->format, C.r, C.g, C.b));
}

// A frame T pixels thick inside R: one colour along the top and left, another
// along the bottom and right, as light falls on a raised or sunken edge.
void Frame(SDL_Surface* Surface, const TBoxRect& R, int T, SDL_Color TopLeft, SDL_Color BottomRight)
{
    Fill(Surface, R.Left, R.Top, R.Width, T, TopLeft);
    Fill(Surface, R.Left, R.Top, T, R.Height, TopLeft);
    Fill(Surface, R.Left, R.Top + R.Height - T, R.Width, T, BottomRight);
    Fill(Surface, R.Left + R.Width - T, R.Top, T, R.Height, BottomRight);
}

TBoxRect Inset(const TBoxRect& R, int By)
{
    return TBoxRect{R.Left + By, R.Top + By, R.Width - 2 * By, R.Height - 2 * By};
}

// The dotted rectangle around the focused button's text.
void FocusFrame(SDL_Surface* Surface, const TBoxRect& R, int S)
{
    for (int X = R.Left; X < R.Left + R.Width; X += 2 * S) {
        Fill(Surface, X, R.Top, S, S, Black);
        Fill(Surface, X, R.Top + R.Height - S, S, S, Black);
    }
    for (int Y = R.Top; Y < R.Top + R.Height; Y += 2 * S) {
        Fill(Surface, R.Left, Y, S, S, Black);
        Fill(Surface, R.Left + R.Width - S, Y, S, S, Black);
    }
}

// The error icon at the box's scale, each of the box's pixels the picture's
// pixels under it averaged, as the game's own picture is shown.
void DrawErrorIcon(SDL_Surface* Surface, const TBoxRect& R, double Scale)
{
    const TBitmap& Icon = ErrorIconOnFace();
    TResampler Resampler(Icon.Width, Icon.Height, Scale);
    const int W = Resampler.Width(), H = Resampler.Height();
    std::vector<std::uint32_t> Pixels(static_cast<std::size_t>(W) * H);
    Resampler.Resample(Icon.Pixels.data(), Icon.Width * 4, Pixels.data(), W * 4, TArea{0, 0, W, H});
    SDL_Surface* Shown = SDL_CreateRGBSurfaceWithFormatFrom(Pixels.data(), W, H, 32, W * 4, SDL_PIXELFORMAT_RGB888);
    if (Shown == nullptr)
        FailWithSdlError("Cannot draw a picture");
    SDL_Rect To{R.Left, R.Top, W, H};
    SDL_BlitSurface(Shown, nullptr, Surface, &To);
    SDL_FreeSurface(Shown);
}

void DrawText(SDL_Surface* Surface, const TBoxFont& Font, const std::string& Line, int X, int Y)
{
    SDL_Surface* Text = Font.Render(Line);
    if (Text == nullptr)
        return;
    SDL_Rect To{X, Y, Text->w, Text->h};
    SDL_BlitSurface(Text, nullptr, Surface, &To);
    SDL_FreeSurface(Text);
}

}  // namespace

bool NeedsRedraw(const SDL_WindowEvent& Event)
{
    return Event.event == SDL_WINDOWEVENT_EXPOSED || Event.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
           Event.event == SDL_WINDOWEVENT_SHOWN || Event.event == SDL_WINDOWEVENT_RESTORED;
}

TBoxFont::TBoxFont(double Scale, const std::string& Language, bool RightToLeft)
{
    const TBoxTextLibraries& Libs = BoxTextLibraries();
    const TFontFile Font = SansSerifFile(Language);
    if (Libs.TTF_Init() != 0)
        FailWithSdlError("Cannot start drawing text");
    FFont = Libs.TTF_OpenFontIndex(Font.File.c_str(), Scaled(FontPixels, Scale), Font.Face);
    if (FFont == nullptr) {
        const Exception Failed = SdlFailure("Cannot open the font " + Font.File);
        Libs.TTF_Quit();
        throw Failed;
    }
    const char* Script = ScriptOf(Language);
    if (RightToLeft && Script != nullptr && Libs.TTF_SetFontDirection != nullptr &&
        Libs.TTF_SetFontScriptName != nullptr) {
        FRightToLeft = Libs.TTF_SetFontDirection(FFont, TTF_DIRECTION_RTL) == 0 &&
                       Libs.TTF_SetFontScriptName(FFont, Script) == 0;
    }
}

TBoxFont::~TBoxFont()
{
    BoxTextLibraries().TTF_CloseFont(FFont);
    BoxTextLibraries().TTF_Quit();
}

int TBoxFont::Width(const std::string& Line) const
{
    int W = 0, H = 0;
    if (Line.empty() || BoxTextLibraries().TTF_SizeUTF8(FFont, Line.c_str(), &W, &H) != 0)
        return 0;
    return W;
}

int TBoxFont::LineHeight() const
{
    return BoxTextLibraries().TTF_FontLineSkip(FFont);
}

int TBoxFont::Ascent() const
{
    return BoxTextLibraries().TTF_FontAscent(FFont);
}

bool TBoxFont::Draws(const std::string& Line) const
{
    std::size_t Length = 0;
    for (std::size_t I = 0; I < Line.size(); I += Length)
        if (BoxTextLibraries().TTF_GlyphIsProvided32(FFont, LetterAt(Line, I, Length)) == 0)
            return false;
    return true;
}

SDL_Surface* TBoxFont::Render(const std::string& Line) const
{
    if (Line.empty())
        return nullptr;
    return BoxTextLibraries().TTF_RenderUTF8_Shaded(FFont, Line.c_str(), Black, BoxFace);
}

TSdlMessageBox::TSdlMessageBox(SDL_Window* Owner, const std::string& Text, const std::string& Caption, int Flags,
                               double Scale, const THeldKeys& Held)
    : FScale(Scale),
      FFont(Scale),
      FLanguage(BoxLanguage()),
      FCaptionFont(Scale, FLanguage.Name, FLanguage.RightToLeft),
      // Rather English than a caption in empty squares.
      FCaptionLanguage(DrawsAll(FCaptionFont, FLanguage.Words) ? FLanguage.Name : ""),
      FLines(LinesOf(Text)),
      FButtons(ButtonsOf(Flags, FCaptionLanguage.empty() ? EnglishBoxWords : FLanguage.Words)),
      FState(FButtons),
      FHeld(Held)
{
    TBoxText Measured;
    Measured.LineHeight = FFont.LineHeight();
    for (const std::string& Line : FLines)
        Measured.LineWidths.push_back(FFont.Width(Line));
    FLayout = LayOutBox(Measured, (Flags & MB_ICONERROR) != 0, static_cast<int>(FButtons.size()), Scale);
    if (FLanguage.RightToLeft)
        FLayout = MirroredBox(FLayout);

    int X = SDL_WINDOWPOS_CENTERED, Y = SDL_WINDOWPOS_CENTERED;
    if (Owner != nullptr) {
        int OwnerX, OwnerY, OwnerW, OwnerH;
        SDL_GetWindowPosition(Owner, &OwnerX, &OwnerY);
        SDL_GetWindowSize(Owner, &OwnerW, &OwnerH);
        X = OwnerX + (OwnerW - FLayout.Width) / 2;
        Y = OwnerY + (OwnerH - FLayout.Height) / 2;
    }
    FWindow = SDL_CreateWindow(Caption.c_str(), X, Y, FLayout.Width, FLayout.Height,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR);
    if (FWindow == nullptr)
        FailWithSdlError("Cannot open a message box");
    // Transient for the main window: the desktop keeps it above the game.
    // Where the desktop cannot say so, it is still the one with the focus.
    if (Owner != nullptr) {
        SDL_SetWindowModalFor(FWindow, Owner);
        MarkModal(FWindow);
    }
    // As the original's boxes: the system menu and the close button only.
    OfferBorderIcons(FWindow, biSystemMenu, false);
    SDL_ShowWindow(FWindow);
    try {
        Paint();
    } catch (...) {
        SDL_DestroyWindow(FWindow);
        throw;
    }
    Raise();
    FShownAtMs = SdlNowMs();
}

TSdlMessageBox::~TSdlMessageBox()
{
    SDL_DestroyWindow(FWindow);
}

void TSdlMessageBox::Raise()
{
    SDL_RaiseWindow(FWindow);
    SDL_SetWindowInputFocus(FWindow);
}

bool TSdlMessageBox::Takes(const SDL_KeyboardEvent& Key) const
{
    // Keys go where the keyboard is when they are read, as on the original
    // platform: Escape and Return pressed at once ask and answer.
    return SdlEventMs(Key.timestamp) <= FShownAtMs || HasX11Focus(FWindow);
}

int TSdlMessageBox::ButtonAt(int X, int Y) const
{
    for (std::size_t I = 0; I < FLayout.Buttons.size(); ++I)
        if (FLayout.Buttons[I].Contains(X, Y))
            return static_cast<int>(I);
    return -1;
}

void TSdlMessageBox::PressKey(const TKeyPress& Press)
{
    // A key held as the box came up repeats; SDL may even call a repeat
    // a fresh press, having forgotten the key as the box took the focus.
    if (Press.Scancode >= 0 && FHeld[static_cast<std::size_t>(Press.Scancode)])
        return;
    if (BoxKeyOf(Press.Key) != TBoxKey::Other || BoxLetterOf(Press.Key) != 0)
        FState.KeyDown(Press.Key, Press.Shift);
    else if (Press.Letter != 0)
        FState.Type(Press.Letter);
    else
        return;
    FDirty = true;
}

void TSdlMessageBox::Handle(const SDL_Event& Event)
{
    switch (Event.type) {
    case SDL_KEYUP:
        FHeld[Event.key.keysym.scancode] = false;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (Event.button.button == SDL_BUTTON_LEFT) {
            FState.MouseDown(ButtonAt(Event.button.x, Event.button.y));
            FDirty = true;
        }
        break;
    case SDL_MOUSEMOTION: {
        const int Was = FState.Pushed();
        FState.MouseMove(ButtonAt(Event.motion.x, Event.motion.y));
        FDirty = FDirty || FState.Pushed() != Was;
        break;
    }
    case SDL_MOUSEBUTTONUP:
        if (Event.button.button == SDL_BUTTON_LEFT) {
            FState.MouseUp(ButtonAt(Event.button.x, Event.button.y));
            FDirty = true;
        }
        break;
    case SDL_WINDOWEVENT:
        if (Event.window.event == SDL_WINDOWEVENT_CLOSE)
            FState.Close();
        // On Wayland the compositor shows nothing of what the box drew
        // before its frame was made (a black box under weston); by the time
        // the box has the focus the frame is there: it is drawn again then.
        else if (NeedsRedraw(Event.window) || Event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            FDirty = true;
        break;
    default:
        break;
    }
}

void TSdlMessageBox::Paint()
{
    if (!FDirty)
        return;
    SDL_Surface* Surface = SDL_GetWindowSurface(FWindow);
    if (Surface == nullptr)
        FailWithSdlError("A message box has no surface to draw on");
    // Lines a pixel wide at 1, as wide as the scale makes them.
    const int S = Scaled(1, FScale);
    Fill(Surface, 0, 0, Surface->w, Surface->h, BoxFace);
    if (FLayout.HasIcon)
        DrawErrorIcon(Surface, FLayout.Icon, FScale);
    for (std::size_t I = 0; I < FLines.size(); ++I)
        DrawText(Surface, FFont, FLines[I], FLayout.Lines[I].Left, FLayout.Lines[I].Top);

    for (std::size_t I = 0; I < FButtons.size(); ++I) {
        const int Index = static_cast<int>(I);
        TBoxRect R = FLayout.Buttons[I];
        // The focused button is the default one: a black line around it.
        if (Index == FState.Focus()) {
            Frame(Surface, R, S, Black, Black);
            R = Inset(R, S);
        }
        const bool Pushed = Index == FState.Pushed();
        if (Pushed) {
            Frame(Surface, R, S, Shadow, Shadow);
        } else {
            Frame(Surface, R, S, White, DarkShadow);
            Frame(Surface, Inset(R, S), S, Light, Shadow);
        }
        DrawCaption(Surface, I, R, Pushed ? S : 0);
        if (Index == FState.Focus())
            FocusFrame(Surface, Inset(FLayout.Buttons[I], Scaled(4, FScale)), S);
    }
    SDL_UpdateWindowSurface(FWindow);
    FDirty = false;
}

const TBoxFont& TSdlMessageBox::CaptionFont() const
{
    return FCaptionLanguage.empty() ? FFont : FCaptionFont;
}

TCaptionUnderline TSdlMessageBox::Underline(std::size_t Button) const
{
    const TBoxFont& Font = CaptionFont();
    const TBoxCaption Caption = CaptionOf(FButtons[Button].Caption);
    TCaptionUnderline Line;
    Line.Width = Font.Width(Caption.Text);
    if (Caption.AccessLength == 0)
        return Line;
    // The letters before the marked one and through it, measured in the
    // forms they take inside the word: a joined script (Arabic) writes a
    // letter narrower inside a word than alone, and a joiner keeps the
    // letters measured joined to what follows them.
    const std::string Joiner = Font.RightToLeft() ? "\u200d" : "";
    const std::size_t End = Caption.AccessAt + Caption.AccessLength;
    const int Before = Caption.AccessAt == 0 ? 0 : Font.Width(Caption.Text.substr(0, Caption.AccessAt) + Joiner);
    const int Through = Font.Width(Caption.Text.substr(0, End) + (End < Caption.Text.size() ? Joiner : ""));
    // Written right to left, the letters before the marked one are on its right.
    Line.From = Font.RightToLeft() ? Line.Width - Through : Before;
    Line.To = Font.RightToLeft() ? Line.Width - Before : Through;
    return Line;
}

// The caption centred on the button, its access letter underlined a pixel
// below the letters' baseline, as Windows underlines it.
void TSdlMessageBox::DrawCaption(SDL_Surface* Surface, std::size_t Button, const TBoxRect& R, int Shift) const
{
    const TBoxFont& Font = CaptionFont();
    const TCaptionUnderline Line = Underline(Button);
    const int X = R.Left + (R.Width - Line.Width) / 2 + Shift;
    const int Y = R.Top + (R.Height - Font.LineHeight()) / 2 + Shift;
    DrawText(Surface, Font, CaptionOf(FButtons[Button].Caption).Text, X, Y);
    const int S = Scaled(1, FScale);
    if (Line.To > Line.From)
        Fill(Surface, X + Line.From, Y + Font.Ascent() + S, Line.To - Line.From, S, Black);
}

int TSdlMessageBox::RunAlone()
{
    SDL_Event Event;
    while (!Answered()) {
        Paint();
        if (SDL_WaitEvent(&Event) == 0 || Event.type == SDL_QUIT) {
            FState.Close();
            break;
        }
        if (Event.type == SDL_KEYDOWN)
            PressKey(TypedKey(Event.key));
        else
            Handle(Event);
    }
    return Answer();
}
