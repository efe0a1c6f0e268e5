#pragma once

#include "base/tcolor.h"

#include <QtGlobal>

// The predefined colour maps of the PNG button's custom drawing: every colour of a button's
// look, chosen as a set by a map type.

// The colours of one button state.
struct TVypPngButtonStateColors
{
    TColor BorderColor;
    TColor FontColor;
    TColor Color; // fill
    TColor BottomGradientColorFrom;
    TColor BottomGradientColorTo;
    TColor UpperGradientColorFrom;
    TColor UpperGradientColorTo;
    friend constexpr bool operator==(const TVypPngButtonStateColors &,
                                     const TVypPngButtonStateColors &) = default;
};

// A whole map: the two special pens, then the five states.
struct TVypPngButtonColorMap
{
    TColor BorderWhenDefaultColor;
    TColor FocusRectColor;
    TVypPngButtonStateColors Normal;
    TVypPngButtonStateColors Hot;
    TVypPngButtonStateColors Down;
    TVypPngButtonStateColors Focused;
    TVypPngButtonStateColors Disabled;
    friend constexpr bool operator==(const TVypPngButtonColorMap &,
                                     const TVypPngButtonColorMap &) = default;
};

// The predefined maps, numbered 1..36; cmtCustom stands for the button's own colours.
// The order is fixed: buttons store these numbers.
enum TVypPngButtonColorMapType : quint8 {
    cmtCustom,
    cmtAero,
    cmtAeroMod1,
    cmtBlack,
    cmtBlueVeryDark,
    cmtBlue,
    cmtGray,
    cmtGrayDark,
    cmtGrayVeryDark,
    cmtGray_Blue,
    cmtGray_Yellow,
    cmtGreenDark,
    cmtGreenVeryDark,
    cmtGreen,
    cmtHighContrastBlack,
    cmtHighContrastWhite,
    cmtVclAquaLightSlate,
    cmtVclAuric,
    cmtVclCarbon,
    cmtVclCharcoalDarkSlate,
    cmtVclCobaltXEMedia,
    cmtVclCoral,
    cmtVclEmerald,
    cmtVclGlossy,
    cmtVclGoldenGraphite,
    cmtVclIcebergClassico,
    cmtVclJet,
    cmtVclLight,
    cmtVclLuna,
    cmtVclMetropolisUIBlack,
    cmtVclMetropolisUIDark,
    cmtVclMetropolisUIBlue,
    cmtVclMetropolisUIGreen,
    cmtVclRubyGraphite,
    cmtVclSilver,
    cmtVclSlateClassico,
    cmtVclTurquoiseGray,
};

// Copies the predefined map of mapType into map. cmtCustom, and any number outside the
// enumeration, leave map untouched.
void GetPngButtonColorMap(TVypPngButtonColorMapType mapType, TVypPngButtonColorMap &map);
