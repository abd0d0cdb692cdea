/*
 * Keeps a timer in the application's list from construction to destruction, if an application
 * exists.
 */
#include "Timer.h"

#include "Application.h"

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner)
{
    if (Application != nullptr)
        Application->InsertTimer(this);
}

TTimer::~TTimer()
{
    if (Application != nullptr)
        Application->RemoveTimer(this);
}
