// A backend's own message loop under test: a small main window whose keys and
// close requests are counted, a timer of 1 ms running the test's OnTick, and
// the idle event counted apart while the test says a box is up.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Timer.h"

template <class TBackendClass>
class TLoopTest : public ::testing::Test {
protected:
    TLoopTest()
    {
        App.Title = "Zarnok by Quillet";
        App.CreateForm(Form);
        Form->ClientWidth = 200;
        Form->ClientHeight = 100;
        Form->OnKeyDown = [this](TObject*, WORD&, TShiftState) { ++KeysReceived; };
        Form->OnClose = [this](TObject*, TCloseAction& Action) {
            ++CloseRequests;
            Action = caNone;
        };
        Timer = new TTimer(Form);
        Timer->Interval = 1;
        Timer->OnTimer = [this](TObject*) { OnTick(); };
        App.OnIdle = [this](TObject*, bool&) { ++(BoxUp ? IdleWhileBoxUp : Idle); };
    }

    // One red pixel stretched to 10 x 1; grown to a width of 1 << 30, no
    // picture can be made at its size.
    TImage* NewSprite()
    {
        auto* Sprite = new TImage(Form);
        Sprite->SetParent(Form);
        Sprite->Picture.Bitmap.Width = 1;
        Sprite->Picture.Bitmap.Height = 1;
        Sprite->Picture.Bitmap.Pixels = {0xFF0000};
        Sprite->Stretch = true;
        Sprite->Width = 10;
        Sprite->Height = 1;
        return Sprite;
    }

    TBackendClass Backend;
    TApplication App{Backend};
    TForm* Form = nullptr;
    TTimer* Timer = nullptr;
    std::function<void()> OnTick = [] {};
    bool BoxUp = false;
    int KeysReceived = 0;
    int CloseRequests = 0;
    int Idle = 0;
    int IdleWhileBoxUp = 0;
};
