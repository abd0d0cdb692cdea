/*
 * Works out the scale and outer rectangle of the window for a monitor's density: AtDensity settles
 * scale and size, and the other two functions give a size its place.
 */
#include "WindowScale.h"

#include <cmath>

#include "platform/kit/ScreenScale.h"

TWindowScale AtDensity(unsigned Dpi, const TFormSize& Form, const TMargins& Frame, const TArea& Work)
{
    TWindowScale At;
    At.Scale = FittingScale(Dpi / 96.0, Form.OuterWidth, Form.OuterHeight, Work.Width, Work.Height);
    // Only the client area is scaled, as Frame is in the monitor's pixels already: 856 at 1.5 with
    // 8 on each side gives 1284 + 16 = 1300.
    At.Outer = TArea{0, 0, Scaled(Form.ClientWidth, At.Scale) + Frame.Left + Frame.Right,
                     Scaled(Form.ClientHeight, At.Scale) + Frame.Top + Frame.Bottom};
    return At;
}

TArea CentredOn(const TArea& Outer, double CentreX, double CentreY)
{
    // Halved as a double, so an odd size is rounded only once, at the end.
    return TArea{static_cast<int>(std::lround(CentreX - Outer.Width / 2.0)),
                 static_cast<int>(std::lround(CentreY - Outer.Height / 2.0)), Outer.Width, Outer.Height};
}

TWindowScale AfterDensityChange(unsigned Dpi, const TFormSize& Form, const TMargins& Frame, const TArea& Work,
                                const TArea& Suggested)
{
    TWindowScale After = AtDensity(Dpi, Form, Frame, Work);
    After.Outer.Left = Suggested.Left;
    After.Outer.Top = Suggested.Top;
    return After;
}
