/*
 * Holds a window's caption, its sprites in drawing order and the decision to close, and tells the
 * application about caption changes and about the main window closing.
 */
#include "Form.h"

#include <algorithm>

#include "Application.h"
#include "Backend.h"
#include "Image.h"

// SetParent(nullptr) calls back into RemoveControl, which shortens FControls, so the loop ends.
TForm::~TForm()
{
    // Sprites owned elsewhere (shots belong to the application) may outlive us.
    while (!FControls.empty())
        FControls.back()->SetParent(nullptr);
}

void TForm::SetCaption(const std::string& Value)
{
    if (FCaption == Value)
        return;
    FCaption = Value;
    if (Application != nullptr)
        Application->Backend().CaptionChanged(*this);
}

void TForm::Close()
{
    // Without an OnClose handler this stands, so closing the main window ends the application.
    TCloseAction Action = caHide;
    if (OnClose)
        OnClose(this, Action);
    if (Action != caNone && Application != nullptr && Application->MainForm == this)
        Application->Terminate();
}

void TForm::InsertControl(TImage* Control)
{
    FControls.push_back(Control);
}

void TForm::RemoveControl(TImage* Control)
{
    FControls.erase(std::remove(FControls.begin(), FControls.end(), Control), FControls.end());
}
