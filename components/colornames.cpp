/*
 * Reduces a name to the form the table uses and searches the table from start to end. The result
 * clNone is ambiguous: it stands for the name "none" as well as for an empty or unknown name, so a
 * caller that must tell these apart has to check the name itself.
 */
#include "components/colornames.h"

#include <utility>

namespace {

// The colour names the platform's parser knows, without their "cl", lower-case.
constexpr std::pair<const char *, TColor> colorNames[] = {
    {"black", clBlack}, {"maroon", clMaroon}, {"green", clGreen}, {"olive", clOlive}, {"navy", clNavy},
    {"purple", clPurple}, {"teal", clTeal}, {"gray", clGray}, {"silver", clSilver}, {"red", clRed},
    {"lime", clLime}, {"yellow", clYellow}, {"blue", clBlue}, {"fuchsia", clFuchsia}, {"aqua", clAqua},
    {"white", clWhite}, {"moneygreen", clMoneyGreen}, {"skyblue", clSkyBlue}, {"cream", clCream},
    {"medgray", clMedGray}, {"none", clNone}, {"default", clDefault},
    {"scrollbar", clScrollBar}, {"background", clBackground}, {"activecaption", clActiveCaption},
    {"inactivecaption", clInactiveCaption}, {"menu", clMenu}, {"window", clWindow},
    {"windowframe", clWindowFrame}, {"menutext", clMenuText}, {"windowtext", clWindowText},
    {"captiontext", clCaptionText}, {"activeborder", clActiveBorder}, {"inactiveborder", clInactiveBorder},
    {"appworkspace", clAppWorkSpace}, {"highlight", clHighlight}, {"highlighttext", clHighlightText},
    {"btnface", clBtnFace}, {"btnshadow", clBtnShadow}, {"graytext", clGrayText}, {"btntext", clBtnText},
    {"inactivecaptiontext", clInactiveCaptionText}, {"btnhighlight", clBtnHighlight},
    {"3ddkshadow", cl3DDkShadow}, {"3dlight", cl3DLight}, {"infotext", clInfoText}, {"infobk", clInfoBk},
    {"hotlight", clHotLight}, {"gradientactivecaption", clGradientActiveCaption},
    {"gradientinactivecaption", clGradientInactiveCaption}, {"menuhighlight", clMenuHighlight},
    {"menubar", clMenuBar},
};

} // namespace

TColor ColorByName(const QString &name)
{
    // Lower case comes first because the prefix test and the table comparison are both
    // case-sensitive: " clBtnFace " becomes "clbtnface" and then "btnface".
    QString key = name.trimmed().toLower();
    // One prefix is removed at most. No name in the table starts with "cl" itself, so a name given
    // without the prefix is never shortened by mistake; a new entry has to keep to that.
    if (key.startsWith(QLatin1String("cl")))
        key = key.mid(2);
    for (const auto &[known, color] : colorNames) {
        if (key == QLatin1String(known))
            return color;
    }
    return clNone;
}
