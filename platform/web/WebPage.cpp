/*
 * Passes the game's calls on to the script of the page it runs in and brings the page's answers
 * back. Apart from BoxWords, Sleep and Now, the public functions reach ZarnokPage through EM_JS
 * imports, whose bodies are JavaScript; strings, pixels and arrays cross as addresses in the
 * WebAssembly's memory. Start hands over the numbers that both sides pack and read by, so it comes
 * before the calls that rest on them. Events and pads are polled: NextEvent unpacks one number an
 * event, and ReadPads has the page fill an array.
 */
#include "WebPage.h"

#include <emscripten.h>

#include "Json.h"
#include "platform/Form.h"
#include "platform/System.h"
#include "platform/kit/BoxColors.h"
#include "platform/kit/ErrorIcon.h"
#include "platform/kit/MessageBoxLayout.h"

// EM_JS bodies go through the C preprocessor: double quotes only.
EM_JS(int, ZarnokStart, (const char* Facts, char* Words, int Size), {
    return ZarnokPage.Start(JSON.parse(UTF8ToString(Facts)), Words, Size) ? 1 : 0;
});
EM_JS(int, ZarnokCanDraw, (), { return ZarnokPage.CanDraw() ? 1 : 0; });
EM_JS(void, ZarnokSay, (const char* Text), { ZarnokPage.Say(UTF8ToString(Text)); });
// Width * Height counts pixels, not bytes. Rgba's last argument is false here and true in
// ZarnokShowBox: this icon's pixels carry alpha in their top byte, the box's do not.
EM_JS(void, ZarnokOpen, (const char* Caption, int ClientWidth, int ClientHeight, const void* Icon, int Width,
                         int Height), {
    ZarnokPage.Open(UTF8ToString(Caption), ClientWidth, ClientHeight, ZarnokPage.Rgba(Icon, Width * Height, false),
                    Width, Height);
});
EM_JS(void, ZarnokSetCaption, (const char* Caption), { ZarnokPage.SetCaption(UTF8ToString(Caption)); });
EM_JS(int, ZarnokScreenWidth, (), { return ZarnokPage.ScreenWidth(); });
EM_JS(int, ZarnokScreenHeight, (), { return ZarnokPage.ScreenHeight(); });
EM_JS(int, ZarnokNextEvent, (), { return ZarnokPage.NextEvent(); });
EM_JS(int, ZarnokTakenAgo, (), { return ZarnokPage.TakenAgo(); });
EM_JS(double, ZarnokDeviceScale, (), { return ZarnokPage.DeviceScale(); });
// The two addresses go over as they are, and ZarnokPut later names rectangles only. The caller's
// buffers must therefore stay where they are until the canvas is made again.
EM_JS(void, ZarnokMakeCanvas, (const void* Device, int Width, int Height, const void* Game), {
    ZarnokPage.MakeCanvas(Device, Width, Height, Game);
});
// HEAP32 is indexed in ints, so the byte address is divided by 4: address 4096 is index 1024.
// Count is of ints too, 8 for two rectangles. The subarray is a view and not a copy, good only
// until the caller changes its vector.
EM_JS(void, ZarnokPut, (const int* Rectangles, int Count), {
    ZarnokPage.Put(HEAP32.subarray(Rectangles >> 2, (Rectangles >> 2) + Count));
});
// Icon 0xRRGGBB, or null for a box without.
EM_JS(void, ZarnokShowBox, (const char* Text, const char* Caption, const char* Buttons, const void* Icon, int Width,
                            int Height), {
    ZarnokPage.ShowBox(UTF8ToString(Text), UTF8ToString(Caption), UTF8ToString(Buttons),
                       Icon ? new ImageData(ZarnokPage.Rgba(Icon, Width * Height, true), Width, Height) : null);
});
EM_JS(void, ZarnokFocusButton, (int Index), { ZarnokPage.FocusButton(Index); });
EM_JS(void, ZarnokCloseBox, (), { ZarnokPage.CloseBox(); });
// Four numbers a pad: its index, its buttons, its stick in thousandths.
EM_JS(int, ZarnokReadPads, (int* Out, int Max), {
    var Pads = ZarnokPage.ReadPads(Max);
    if (Pads === null)
        return -1;
    HEAP32.set(Pads, Out >> 2);
    return Pads.length / 4;
});
// The function given to the page runs main again in the same WebAssembly instance, so static data
// such as Words keeps its values from the game before.
EM_JS(void, ZarnokEnd, (), { ZarnokPage.End(function() { callMain([]); }); });

namespace WebPage {

namespace {

// The boxes' captions of Yes, No and OK in the page's one language, each
// with a null after it, written by the page as the game starts; empty for
// English's.
char Words[3][64];

// The kinds count up from None, which is 0, so Key is 1 and Letter is 7. The range check in
// NextEvent rests on Key staying the first real kind and Letter the last.
constexpr int KindNumber(TEventKind Kind)
{
    return static_cast<int>(Kind);
}

}  // namespace

TEvent NextEvent()
{
    // Shift+Tab comes as 65536 + 4096 + 9 = 69641: shifted down by 16 it gives 1, Key; the bit
    // 4096 is Shift; the 12 bits below give 9, VK_TAB. A value must lie within 0 to 4095 to keep
    // clear of the flag.
    const int Packed = ZarnokNextEvent();
    const int Kind = Packed >> EventKindShift;
    TEvent Event;
    // A number of no known kind, 0 and negative ones included, leaves the event as it was made,
    // with the kind None.
    if (Kind < KindNumber(TEventKind::Key) || Kind > KindNumber(TEventKind::Letter))
        return Event;
    Event.Kind = static_cast<TEventKind>(Kind);
    Event.Shift = (Packed & EventShiftFlag) != 0;
    Event.Value = Packed & (EventShiftFlag - 1);
    return Event;
}

int TakenEventAgoMs()
{
    return ZarnokTakenAgo();
}

// Everything the page draws, packs and reads by, from the game's own
// definitions: the page states none of them.
bool Start()
{
    TJson Facts;
    Facts.Begin()
        .Add("KindShift", EventKindShift)
        .Add("ShiftFlag", EventShiftFlag)
        .Add("KeyEvent", KindNumber(TEventKind::Key))
        .Add("RepeatedKeyEvent", KindNumber(TEventKind::RepeatedKey))
        .Add("CloseEvent", KindNumber(TEventKind::Close))
        .Add("ButtonEvent", KindNumber(TEventKind::Button))
        .Add("TouchDownEvent", KindNumber(TEventKind::TouchDown))
        .Add("TouchUpEvent", KindNumber(TEventKind::TouchUp))
        .Add("LetterEvent", KindNumber(TEventKind::Letter))
        .Add("PutValues", PutValues)
        .Add("FrameWidth", TForm::FrameWidth)
        .Add("CaptionHeight", TForm::CaptionHeight)
        .Add("Face", BoxFaceColor);
    // Each named Begin opens an object inside the outer one, and needs its own End before the next
    // group starts.
    Facts.Begin("Box")
        .Add("Margin", BoxMargin)
        .Add("IconSize", BoxIconSize)
        .Add("TextToButtons", BoxTextToButtons)
        .Add("ButtonWidth", BoxButtonWidth)
        .Add("ButtonHeight", BoxButtonHeight)
        .Add("ButtonGap", BoxButtonGap)
        .End();
    Facts.Begin("Keys")
        .Add("Tab", VK_TAB)
        .Add("Return", VK_RETURN)
        .Add("Control", VK_CONTROL)
        .Add("Escape", VK_ESCAPE)
        .Add("Space", VK_SPACE)
        .Add("Left", VK_LEFT)
        .Add("Up", VK_UP)
        .Add("Right", VK_RIGHT)
        .Add("Down", VK_DOWN)
        .End();
    Facts.Begin("Pad")
        .Add("South", PadSouth)
        .Add("East", PadEast)
        .Add("Start", PadStart)
        .Add("Up", PadUp)
        .Add("Down", PadDown)
        .Add("Left", PadLeft)
        .Add("Right", PadRight)
        .End();
    // Closes the outer object, which the first Begin opened; the text is whole only after this.
    Facts.End();
    const char* Text = Facts.Text();
    if (Text == nullptr)
        throw Exception("The game's facts are too long for the page");
    // The size passed is one caption's 64 bytes, not the array's 192. BoxWords reads the captions
    // at 0, 64 and 128 bytes from this address, and each has to fit its 64 with its null.
    return ZarnokStart(Text, Words[0], sizeof Words[0]) != 0;
}

bool CanDraw()
{
    return ZarnokCanDraw() != 0;
}

void Say(const std::string& Text)
{
    // The pointer need last only for the call: UTF8ToString makes a JavaScript string of it at
    // once, reading up to the first null.
    ZarnokSay(Text.c_str());
}

void Open(const std::string& Caption, int ClientWidth, int ClientHeight, const std::uint32_t* IconPixels,
          int IconWidth, int IconHeight)
{
    ZarnokOpen(Caption.c_str(), ClientWidth, ClientHeight, IconPixels, IconWidth, IconHeight);
}

void SetCaption(const std::string& Caption)
{
    ZarnokSetCaption(Caption.c_str());
}

int ScreenWidth()
{
    return ZarnokScreenWidth();
}

int ScreenHeight()
{
    return ZarnokScreenHeight();
}

double DeviceScale()
{
    return ZarnokDeviceScale();
}

void MakeCanvas(const std::uint32_t* Device, int Width, int Height, const std::uint32_t* Game)
{
    ZarnokMakeCanvas(Device, Width, Height, Game);
}

void Put(const std::vector<int>& Rectangles)
{
    ZarnokPut(Rectangles.data(), static_cast<int>(Rectangles.size()));
}

void ShowBox(const std::string& Text, const std::string& Caption, const std::string& Buttons, bool Error)
{
    // Points at the picture that ErrorIconOnFace refers to, without copying it; without an error
    // the page gets a null address and the size 0 x 0.
    const TBitmap* Icon = Error ? &ErrorIconOnFace() : nullptr;
    ZarnokShowBox(Text.c_str(), Caption.c_str(), Buttons.c_str(), Icon ? Icon->Pixels.data() : nullptr,
                  Icon ? Icon->Width : 0, Icon ? Icon->Height : 0);
}

TBoxWords BoxWords()
{
    // Each word falls back by itself, so a page that gave only Yes has No and OK in English. Words
    // starts as zeros, which makes all three English before Start too.
    const auto Or = [](const char* Word, const char* English) { return *Word != 0 ? Word : English; };
    return {Or(Words[0], EnglishBoxWords.Yes), Or(Words[1], EnglishBoxWords.No), Or(Words[2], EnglishBoxWords.Ok)};
}

void FocusButton(int Index)
{
    ZarnokFocusButton(Index);
}

void CloseBox()
{
    ZarnokCloseBox();
}

void End()
{
    ZarnokEnd();
}

bool ReadPads(std::vector<TPad>& Pads)
{
    constexpr int MaxPads = 8;
    // Room for 32 ints. ZarnokReadPads copies whatever list the page returns, so the page must
    // keep to the MaxPads it is given.
    int Read[MaxPads * 4];
    const int Count = ZarnokReadPads(Read, MaxPads);
    // Emptied before the count is looked at, so no pads of an earlier read remain when the answer
    // is false. A count of 0 is different: true, with no pads.
    Pads.clear();
    if (Count < 0)
        return false;
    for (int I = 0; I < Count; ++I) {
        // Pad 1 has the ints 4 to 7. The stick travels in thousandths because the array holds
        // whole numbers: -500 becomes -0.5.
        const int* Pad = Read + I * 4;
        Pads.push_back(TPad{Pad[0], static_cast<unsigned>(Pad[1]), Pad[2] / 1000.0f, Pad[3] / 1000.0f});
    }
    return true;
}

void Sleep(int Ms)
{
    // Suspends the C++ code and lets the browser go on, so the page can take input meanwhile. Ms
    // must not be negative: the cast would make a huge wait of it.
    emscripten_sleep(static_cast<unsigned>(Ms));
}

double Now()
{
    return emscripten_get_now();
}

}  // namespace WebPage
