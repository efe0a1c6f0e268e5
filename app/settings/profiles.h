#pragma once

#include "app/settings/encodersettings.h"
#include "base/tcolor.h"
#include "core/types.h"

#include <QList>
#include <QString>
#include <QStringList>

class TVypMemIniFile;

// Profiles: the encoder settings (video, filters, audio, additional; not the output panel, the
// stream choices or the after-conversion choice) stored as an INI file, and the list of the
// profiles folder that the main window offers. Numbers are written in the C locale; decimal
// numbers are read with "." or ",".

inline const QString ProfileAppName = QStringLiteral("Kavrin");
inline const QString ProfileAppVer = QStringLiteral("1.3");
inline const QString ProfileTypeUser = QStringLiteral("user");
inline const QString ProfileTypeLast = QStringLiteral("last");
// The colour of a hand-made profile's entry that keeps the style's colours.
inline constexpr TColor ProfileNoColor = clWhite;

// Writes the settings into ini in the profile's key order. autoText is the text of the Auto items
// (stored as empty values); displayName is the file name without folder and extension; an empty
// sortIndex writes no SortIndex key.
void WriteProfile(TVypMemIniFile &ini, const TEncoderSettings &settings, const QString &autoText,
                  const QString &displayName, const QString &profileType, const QString &sortIndex);
// Writes the profile file, keeping the keys of an existing file that a profile does not write.
// Raises EFCreateError (EFOpenError for an existing file that cannot be read); the old file then
// stays whole.
void SaveProfile(const QString &presetFile, const TEncoderSettings &settings, const QString &autoText,
                 const QString &profileType, const QString &sortIndex);

// What a profile file gives.
struct TProfileReading
{
    TEncoderSettings Settings;
    bool HasSettings = false; // the file holds at least one encoder setting
    // "Key=value" of each stored value that is not valid for its setting, in the profile's key order.
    // Empty values and the Auto text are valid where Auto is.
    QStringList Refused;
};

// The settings a profile gives, over current (a missing key keeps its value). Out-of-range values
// are corrected: an index outside its list gives the first item, track-bar positions outside their
// range the neutral position, the quality row and the volume are clamped. Bit rates, sampling and
// GOP size that are not integers, and a frame rate that is not a number, give autoText. The frame
// rate is kept with "." as its separator. A value that is not an integer where one is stored keeps
// the current setting. Each corrected or ignored value is refused; sizes, crops and times outside
// their controls' limits too (the controls then bound them), and, when resolutionEntries is given, a
// resolution that is neither Auto, Custom nor one of those entries (the source size is kept then).
[[nodiscard]] TProfileReading ReadProfile(const TVypMemIniFile &ini, const TEncoderSettings &current,
                                          const QString &autoText, const QStringList *resolutionEntries = nullptr);

// Appends the entry of a profile file that names this program and version; false (nothing added)
// for another file or a missing one. SortIndex reads with "." or ","; -1 when missing or not a number.
bool AP_AddProfile(const QString &fName, QList<TProfileInfo> &profiles);
// The profiles of the folder (its "*.ini" files, not its sub-folders, without lastProfileFile),
// in the order of their SortIndex; profiles of equal index keep the order of their paths. Each
// other file of the folder that is left out adds a line to notListed (when given): its path and
// why, as its AppName and AppVer, or the error that kept it from being read.
[[nodiscard]] QList<TProfileInfo> GetProfiles(const QString &profilesDir, const QString &lastProfileFile,
                                              QStringList *notListed = nullptr);
// What a profile of this program holds that GetProfiles lists ("AppName=Kavrin, AppVer=1.3").
[[nodiscard]] QString ProfileListedKeys();
// The list text of a display name: "\n" becomes a line break and "\t" a tab.
[[nodiscard]] QString ProfileListText(const QString &displayName);

// How one entry of the profile list is drawn.
struct TProfileEntryLook
{
    QString Text;          // without colour marks, trimmed
    TColor Background; // the flat colour; selected and open-list entries shade from it
    TColor TextColor;
    bool Bold = false;
    bool WordWrap = false; // the text holds a line break
    friend bool operator==(const TProfileEntryLook &, const TProfileEntryLook &) = default;
};
// The look of entry `index` of the list: entry 0 the last session, entry 1 the defaults (bold),
// entry k >= 2 profile k - 2. text is the entry's list text, which may carry the colour marks
// "[clb=RRR,GGG,BBB]" (background) and "[clf=RRR,GGG,BBB]" (text); profile is null for entries
// 0 and 1. windowText is the palette's text colour for the light styles.
[[nodiscard]] TProfileEntryLook ProfileEntryLook(int index, const QString &text, const TProfileInfo *profile,
                                                 const QString &styleName, TColor windowText, bool selected);
// The vertical gradient of an entry: selected from the background to it darkened by 15 %,
// otherwise from it lightened by 4 % to it.
struct TProfileEntryGradient
{
    TColor From;
    TColor To;
};
[[nodiscard]] TProfileEntryGradient ProfileEntryGradient(TColor background, bool selected);
