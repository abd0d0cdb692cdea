#include "WindowScale.h"

#include <cmath>

#include "platform/kit/Resampler.h"

double ScaleForDpi(unsigned Dpi, int OuterWidth, int OuterHeight, int AreaWidth, int AreaHeight)
{
    return FittingScale(Dpi / 96.0, OuterWidth, OuterHeight, AreaWidth, AreaHeight);
}

TArea OuterAt(double Scale, int ClientWidth, int ClientHeight, const TMargins& Frame)
{
    return TArea{0, 0, Scaled(ClientWidth, Scale) + Frame.Left + Frame.Right,
                 Scaled(ClientHeight, Scale) + Frame.Top + Frame.Bottom};
}

TArea CentredOn(const TArea& Outer, double CentreX, double CentreY)
{
    return TArea{static_cast<int>(std::lround(CentreX - Outer.Width / 2.0)),
                 static_cast<int>(std::lround(CentreY - Outer.Height / 2.0)), Outer.Width, Outer.Height};
}

TArea AfterDensityChange(const TArea& Suggested, const TArea& Outer)
{
    return TArea{Suggested.Left, Suggested.Top, Outer.Width, Outer.Height};
}
