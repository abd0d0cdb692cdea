// A top-level window. The window system owns the frame: the outer size is the
// client size plus the frame of a classic fixed-border window with a caption.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Components.h"
#include "Icon.h"
#include "System.h"

class TImage;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;

class TForm : public TComponent {
public:
    static constexpr int FrameWidth = 3;     // each side
    static constexpr int CaptionHeight = 19; // title bar

    explicit TForm(TComponent* AOwner) : TComponent(AOwner) {}
    ~TForm() override;

    int Left = 0;  // outer position on the screen
    int Top = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    TFormBorderStyle BorderStyle = bsSizeable;
    int BorderIcons = biSystemMenu | biMinimize | biMaximize;
    TColor Color = clBtnFace;
    TIcon Icon;

    TNotifyEvent OnCreate;
    TCloseEvent OnClose;
    TKeyEvent OnKeyDown;

    // The outer size of a window whose client area is that wide or high.
    static constexpr int OuterWidth(int Client) { return Client + 2 * FrameWidth; }
    static constexpr int OuterHeight(int Client) { return Client + 2 * FrameWidth + CaptionHeight; }
    // Outer size, frame and title bar included.
    int Width() const { return OuterWidth(ClientWidth); }
    int Height() const { return OuterHeight(ClientHeight); }

    const std::string& Caption() const { return FCaption; }
    // Writing the text the caption already shows changes nothing.
    void SetCaption(const std::string& Value);

    // Asks the window to close: runs OnClose to its end before returning. Any
    // answer but caNone closes the main window, which ends the application.
    void Close();

    // The sprites on the form, in drawing order.
    const std::vector<TImage*>& Controls() const { return FControls; }
    void InsertControl(TImage* Control);
    void RemoveControl(TImage* Control);

private:
    std::string FCaption;
    std::vector<TImage*> FControls;
};
