#include "WebPage.h"

#include <emscripten.h>

#include "platform/Form.h"
#include "platform/System.h"
#include "platform/kit/BoxColors.h"
#include "platform/kit/MessageBoxLayout.h"

// EM_JS bodies go through the C preprocessor: double quotes only.
EM_JS(int, ZarnokStart, (const char* Facts), { return ZarnokPage.Start(JSON.parse(UTF8ToString(Facts))) ? 1 : 0; });
EM_JS(int, ZarnokCanDraw, (), { return ZarnokPage.CanDraw() ? 1 : 0; });
EM_JS(void, ZarnokSay, (const char* Text), { ZarnokPage.Say(UTF8ToString(Text)); });
EM_JS(void, ZarnokOpen, (const char* Caption, int ClientWidth, int ClientHeight, const void* Icon, int Width,
                         int Height), {
    // Each 0xAARRGGBB word as red, green, blue, alpha bytes.
    var Pixels = new Uint8ClampedArray(Width * Height * 4);
    var Words = HEAPU32.subarray(Icon >> 2, (Icon >> 2) + Width * Height);
    for (var I = 0; I < Words.length; I++) {
        var W = Words[I];
        Pixels[I * 4] = (W >>> 16) & 255;
        Pixels[I * 4 + 1] = (W >>> 8) & 255;
        Pixels[I * 4 + 2] = W & 255;
        Pixels[I * 4 + 3] = W >>> 24;
    }
    ZarnokPage.Open(UTF8ToString(Caption), ClientWidth, ClientHeight, Pixels, Width, Height);
});
EM_JS(void, ZarnokSetCaption, (const char* Caption), { ZarnokPage.SetCaption(UTF8ToString(Caption)); });
EM_JS(int, ZarnokScreenWidth, (), { return ZarnokPage.ScreenWidth(); });
EM_JS(int, ZarnokScreenHeight, (), { return ZarnokPage.ScreenHeight(); });
EM_JS(int, ZarnokNextEvent, (), { return ZarnokPage.NextEvent(); });
EM_JS(double, ZarnokTakenTime, (), { return ZarnokPage.TakenTime(); });
EM_JS(double, ZarnokDeviceScale, (), { return ZarnokPage.DeviceScale(); });
EM_JS(void, ZarnokMakeCanvas, (const void* Device, int Width, int Height, const void* Game), {
    ZarnokPage.MakeCanvas(Device, Width, Height, Game);
});
EM_JS(void, ZarnokPut, (const int* Rectangles, int Count), {
    ZarnokPage.Put(HEAP32.subarray(Rectangles >> 2, (Rectangles >> 2) + Count));
});
EM_JS(void, ZarnokShowBox, (const char* Text, const char* Caption, const char* Buttons, int Error), {
    ZarnokPage.ShowBox(UTF8ToString(Text), UTF8ToString(Caption), UTF8ToString(Buttons), Error !== 0);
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
EM_JS(void, ZarnokEnd, (), { ZarnokPage.End(function() { callMain([]); }); });

namespace WebPage {

namespace {

constexpr int KindNumber(TEventKind Kind)
{
    return static_cast<int>(Kind);
}

// A JSON object written into a buffer of its own: std::string and the C
// library's number formatting here would add a tenth to the page.
class TJson {
public:
    TJson& Begin(const char* Name = nullptr)
    {
        if (Name != nullptr)
            Key(Name);
        Put('{');
        FFirst = true;
        return *this;
    }
    TJson& End()
    {
        Put('}');
        FFirst = false;
        return *this;
    }
    TJson& Add(const char* Name, int Value)
    {
        Key(Name);
        if (Value < 0)
            Put('-');
        char Digits[12];
        int Count = 0;
        for (unsigned N = static_cast<unsigned>(Value < 0 ? -Value : Value); Count == 0 || N != 0; N /= 10)
            Digits[Count++] = static_cast<char>('0' + N % 10);
        while (Count > 0)
            Put(Digits[--Count]);
        return *this;
    }
    // As "#rrggbb".
    TJson& Add(const char* Name, const TColor& Colour)
    {
        Key(Name);
        Put('"');
        Put('#');
        for (std::uint8_t Part : {Colour.R, Colour.G, Colour.B}) {
            Put("0123456789abcdef"[Part >> 4]);
            Put("0123456789abcdef"[Part & 15]);
        }
        Put('"');
        return *this;
    }
    const char* Text()
    {
        FText[FLength] = '\0';
        return FText;
    }

private:
    void Key(const char* Name)
    {
        if (!FFirst)
            Put(',');
        FFirst = false;
        Put('"');
        while (*Name != '\0')
            Put(*Name++);
        Put('"');
        Put(':');
    }
    void Put(char C)
    {
        if (FLength + 1 < static_cast<int>(sizeof FText))
            FText[FLength++] = C;
    }
    char FText[1024];
    int FLength = 0;
    bool FFirst = true;
};

}  // namespace

TEvent NextEvent()
{
    const int Packed = ZarnokNextEvent();
    const int Kind = Packed >> EventKindShift;
    TEvent Event;
    if (Kind < KindNumber(TEventKind::Key) || Kind > KindNumber(TEventKind::TouchUp))
        return Event;
    Event.Kind = static_cast<TEventKind>(Kind);
    Event.Shift = (Packed & EventShiftFlag) != 0;
    Event.Value = Packed & (EventShiftFlag - 1);
    return Event;
}

double TakenEventTime()
{
    return ZarnokTakenTime();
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
        .Add("PutValues", PutValues)
        .Add("FrameWidth", TForm::FrameWidth)
        .Add("CaptionHeight", TForm::CaptionHeight)
        .Add("Face", BoxFaceColor)
        .Add("ErrorRed", ErrorIconColor)
        .Add("ErrorEdge", ErrorIconEdgeColor);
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
        .Add("Y", 'Y')
        .Add("N", 'N')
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
    Facts.End();
    return ZarnokStart(Facts.Text()) != 0;
}

bool CanDraw()
{
    return ZarnokCanDraw() != 0;
}

void Say(const std::string& Text)
{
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
    ZarnokShowBox(Text.c_str(), Caption.c_str(), Buttons.c_str(), Error ? 1 : 0);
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
    int Read[MaxPads * 4];
    const int Count = ZarnokReadPads(Read, MaxPads);
    Pads.clear();
    if (Count < 0)
        return false;
    for (int I = 0; I < Count; ++I) {
        const int* Pad = Read + I * 4;
        Pads.push_back(TPad{Pad[0], static_cast<unsigned>(Pad[1]), Pad[2] / 1000.0f, Pad[3] / 1000.0f});
    }
    return true;
}

void Sleep(int Ms)
{
    emscripten_sleep(static_cast<unsigned>(Ms));
}

double Now()
{
    return emscripten_get_now();
}

}  // namespace WebPage
