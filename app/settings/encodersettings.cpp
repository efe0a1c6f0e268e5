/*
 * Supplies the default encoder settings and the texts that the combo boxes offer. The functions
 * keep no state: each call builds its list anew, with the caller's Auto text in front where the
 * list has such an item. Resolutions take two steps: BuiltInResolutionLines gives lines in the
 * form of the list file, and ResolutionEntries turns such lines into the texts shown. The order of
 * the audio channel items and quality rows matters beyond this code, because profiles store their
 * indexes.
 */
#include "app/settings/encodersettings.h"

#include <algorithm>

namespace {

// "from" to "to" in steps of "step", as texts.
void appendSteps(QStringList &items, int from, int to, int step)
{
    // "to" is included when the steps land on it: 50, 500, 50 gives ten items, the last one 500.
    // The step must be above 0, or the loop would not move forward.
    for (int value = from; value <= to; value += step)
        items << QString::number(value);
}

} // namespace

TEncoderSettings DefaultEncoderSettings(const QString &autoText, const TEncoderSettings &current)
{
    // The member initialisers already hold every default, so only the Auto texts and the output
    // panel are set below.
    TEncoderSettings settings;
    // A new setting that starts as Auto belongs in this list too; otherwise it keeps the English
    // word when the window runs in another language.
    for (QString *text : {&settings.VideoBitrate, &settings.VideoFPS, &settings.VideoAspect, &settings.GOPSize,
                          &settings.AudioBitrate, &settings.AudioSampling, &settings.AudioChannels})
        *text = autoText;
    // The output panel is carried over field by field, so an output setting missing here would
    // fall back to its default on a reset.
    settings.OutDirMode = current.OutDirMode;
    settings.OutDir = current.OutDir;
    settings.OutputExists = current.OutputExists;
    settings.OutputFilePrefix = current.OutputFilePrefix;
    settings.OutputFileSuffix = current.OutputFileSuffix;
    settings.SaveHtml = current.SaveHtml;
    settings.KeepDates = current.KeepDates;
    return settings;
}

QStringList VideoBitrateItems(const QString &autoText)
{
    QStringList items{autoText};
    // Each range starts one step of its own above the end of the one before (500, then 600), so no
    // value appears twice. With the Auto item the list has 65 entries.
    appendSteps(items, 50, 500, 50);
    appendSteps(items, 600, 1500, 100);
    appendSteps(items, 1750, 5000, 250);
    appendSteps(items, 5500, 10000, 500);
    appendSteps(items, 11000, 20000, 1000);
    appendSteps(items, 22500, 45000, 2500);
    return items;
}

QStringList VideoFPSItems(const QString &autoText)
{
    return {autoText, "14.985", "24", "23.976", "25", "29.97", "30", "50"};
}

QStringList VideoAspectItems(const QString &autoText)
{
    return {autoText, "5:4", "4:3", "1.43", "3:2", "16:10", "16:9", "1.85", "2.39"};
}

QStringList GOPSizeItems(const QString &autoText)
{
    QStringList items{autoText};
    // Single frames up to 20, then tens from 30: 21 and 58 values, 80 items with Auto.
    appendSteps(items, 0, 20, 1);
    appendSteps(items, 30, 600, 10);
    return items;
}

QStringList RotateItems()
{
    QStringList items;
    // 23 angles without an Auto item; 0 and 360 are absent, as both would leave the picture as it
    // is.
    appendSteps(items, 15, 345, 15);
    return items;
}

namespace {

// A scale entry "[scaleH=480]" as the list shows it: the caption and the text between the first
// "=" and the last character; empty for any other entry.
QString scaleEntryText(const QString &entry)
{
    // The prefixes are in upper case because they are compared with an upper-case copy of the
    // entry. Each includes its "=", so "[SCALE=" cannot match a "[SCALEH=" entry and the order of
    // the rows is free.
    static const struct
    {
        QLatin1StringView prefix;
        QLatin1StringView caption;
    } scales[] = {{QLatin1StringView("[SCALEH="), QLatin1StringView("| Scale to height: ")},
                  {QLatin1StringView("[SCALEW="), QLatin1StringView("- Scale to width: ")},
                  {QLatin1StringView("[SCALE="), QLatin1StringView("+ Scalling: ")}};
    const QString upper = entry.toUpper();
    for (const auto &scale : scales)
        if (upper.startsWith(scale.prefix)) {
            // For "[scaleH=480]" the "=" is at 7, so from is 8 and the length 12 - 1 - 8 = 3,
            // which gives "480". For a bare "[scaleH=" the length would be -1, which mid() reads
            // as "up to the end"; the limit of 0 prevents that.
            const qsizetype from = entry.indexOf(QLatin1Char('=')) + 1;
            return scale.caption + entry.mid(from, std::max<qsizetype>(entry.size() - 1 - from, 0));
        }
    return {};
}

} // namespace

QStringList ResolutionEntries(const QStringList &lines)
{
    QStringList entries;
    for (const QString &line : lines) {
        // Trimming comes first, so that an indented "//" line counts as a comment and a line of
        // blanks as empty.
        const QString entry = line.trimmed();
        if (entry.isEmpty() || entry.startsWith(QLatin1String("//")))
            continue;
        const QString scale = scaleEntryText(entry);
        entries << (scale.isEmpty() ? entry : scale);
    }
    return entries;
}

QStringList BuiltInResolutionLines()
{
    QStringList lines;
    for (const int height : {200, 240, 480, 576, 600, 720, 768, 854, 960, 1024, 1050, 1080, 1200, 1440, 1600, 1800,
                             2048, 2160})
        lines << QStringLiteral("[scaleH=%1]").arg(height);
    for (const int width : {320, 352, 640, 720, 768, 800, 854, 1024, 1152, 1280, 1400, 1440, 1600, 1680, 1920, 2048,
                            2560, 3200, 3840})
        lines << QStringLiteral("[scaleW=%1]").arg(width);
    lines << QStringLiteral("200% of original");
    // 100 is not among the percentages: it would equal the source size, which has its own item in
    // front of the list.
    for (const int percent : {190, 180, 170, 160, 150, 140, 130, 120, 110, 90, 80, 70, 60, 50, 40, 30, 20, 10})
        lines << QStringLiteral("%1%").arg(percent);
    // Sorted by pixel count. A profile stores the whole text of the chosen entry, so after a
    // change to one of these texts ReadProfile no longer finds the old text in the list and
    // reports it.
    lines << "128 x 96 - 12 288 pixels - 16:9 (1.78) - SQCIF" << "160 x 120 - 19 200 pixels - 4:3 (1.33) - QQVGA"
          << "176 x 144 - 25 344 pixels - 11:9 (1.22) - QCIF" << "320 x 200 - 64 000 pixels - 16:10 (1.6) - CGA"
          << "320 x 240 - 76 800 pixels - 4:3 (1.33) - QVGA" << "352 x 288 - 101 376 pixels - 11:9 (1.22) - CIF"
          << "640 x 350 - 224 000 pixels - 64:35 (1.83) - EGA" << "640 x 480 - 307 200 pixels - 4:3 (1.33) - VGA"
          << "720 x 480 - 345 600 pixels - 3:2 (1.5) - NTSC" << "704 x 576 - 405 504 pixels - 11:9 (1.22) - 4CIF"
          << "854 x 480 - 409 920 pixels - 16:9 (1.78) - WVGA" << "768 x 576 - 442 368 pixels - 4:3 (1.33) - PAL"
          << "800 x 600 - 480 000 pixels - 4:3 (1.33) - SVGA" << "1024 x 768 - 786 432 pixels - 4:3 (1.33) - XGA"
          << "1152 x 768 - 884 736 pixels - 3:2 (1.5)" << "1280 x 720 - 921 600 pixels - 16:9 (1.78) - HD 720"
          << "1280 x 854 - 1.09 Mp - 3:2 (1.5)" << "1280 x 960 - 1.23 Mp - 4:3 (1.33)"
          << "1280 x 1024 - 1.31 Mp - 5:4 (1.25) - SXGA" << "1440 x 960 - 1.38 Mp - 3:2 (1.5)"
          << "1400 x 1050 - 1.47 Mp - 4:3 (1.33) - SXGA+" << "1680 x 1050 - 1.76 Mp - 16:10 (1.6) - WSXGA+"
          << "1600 x 1200 - 1.92 Mp - 4:3 (1.33) - UXGA" << "1920 x 1080 - 2.07 Mp - 16:9 (1.78) - HD 1080"
          << "1920 x 1200 - 2.30 Mp - 16:10 (1.6) - WUXGA" << "2048 x 1536 - 3.15 Mp - 4:3 (1.33) - QXGA"
          << "2560 x 1440 - 3.69 Mp - 16:9 (1.78) - QHD" << "2560 x 1600 - 4.10 Mp - 16:10 (1.6) - WQXGA"
          << "2560 x 2048 - 5.24 Mp - 5:4 (1.25) - QSXGA" << "3200 x 1800 - 5.76 Mp - 16:9 (1.78) - QHD+"
          << "3840 x 2160 - 8.29 Mp - 16:9 (1.78) - UHD 4K" << "5120 x 2880 - 14.75 Mp - 16:9 (1.78) - UHD+"
          << "7680 x 4320 - 33.18 Mp - 16:9 (1.78) - UHD 8K" << "15360 x 8640 - 132.71 Mp - 16:9 (1.78) - QUHD";
    return lines;
}

QStringList AudioBitrateItems(const QString &autoText)
{
    return {autoText, "45", "48", "56", "64", "80", "96", "112", "128", "160", "192", "224", "256", "320", "384",
            "448", "500"};
}

QStringList AudioSamplingItems(const QString &autoText)
{
    return {autoText, "26000", "32000", "44100", "48000"};
}

QStringList AudioChannelsItems(const QString &autoText)
{
    // Profiles store the index in this list (2 for "2 - Stereo"), so a new item anywhere but at
    // the end changes the meaning of saved profiles.
    return {autoText, "1 - Mono", "2 - Stereo", "5", "6"};
}

QList<TAudioQualityRow> AudioQualityRows()
{
    // The row number is the quality plus 1: row 0 is "-q -1" and the default row 6 is "-q 5".
    // Profiles store the row, so the order has to stay.
    return {{"-q -1", "Poor quality", "48-64 kbit/s"},   {"-q 0", "Low quality", "64-80 kbit/s"},
            {"-q 1", "", "80-96 kbit/s"},                {"-q 2", "Medium quality", "96-112 kbit/s"},
            {"-q 3", "Good quality", "112-128 kbit/s"},  {"-q 4", "", "128-160 kbit/s"},
            {"-q 5", "High quality", "160-192 kbit/s"},  {"-q 6", "", "192-224 kbit/s"},
            {"-q 7", "", "224-256 kbit/s"},              {"-q 8", "Very high", "256-320 kbit/s"},
            {"-q 9", "", "320-500 kbit/s"},              {"-q 10", "Best", "500-1000 kbit/s"}};
}
