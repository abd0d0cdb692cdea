// A repeating timer. The application's message loop fires it; like the system
// timer it stands in for, it fires no more often than once per system tick.
#pragma once

#include "Components.h"
#include "Form.h"

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    unsigned Interval = 1000;  // milliseconds
    bool Enabled = true;
    TNotifyEvent OnTimer;
};
