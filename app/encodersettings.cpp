/*
 * Supplies the default encoder settings and the choices offered in the encoder lists. Lists that
 * take autoText put it first, and DefaultEncoderSettings stores the same kind of text, so both
 * should be given the wording of the current language. Nothing here keeps state between calls.
 */
#include "app/encodersettings.h"

namespace {

// "from" to "to" in steps of "step", as texts.
void appendSteps(QStringList &items, int from, int to, int step)
{
    // The end value is included when a step lands on it. step must be positive, or the loop would
    // not end.
    for (int value = from; value <= to; value += step)
        items << QString::number(value);
}

} // namespace

// Fields not set here keep the initial values of TEncoderSettings. Where and how output is written
// is carried over from current, so a reset does not redirect the user's files.
TEncoderSettings DefaultEncoderSettings(const QString &autoText, const TEncoderSettings &current)
{
    TEncoderSettings settings;
    for (QString *text : {&settings.VideoBitrate, &settings.VideoFPS, &settings.VideoAspect, &settings.GOPSize,
                          &settings.AudioBitrate, &settings.AudioSampling, &settings.AudioChannels})
        *text = autoText;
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
    // Each range starts one of its own steps after the previous end, as in 500, 600 and 1500,
    // 1750, so no value appears twice.
    QStringList items{autoText};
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
    appendSteps(items, 0, 20, 1);
    appendSteps(items, 30, 600, 10);
    return items;
}

QStringList RotateItems()
{
    // Gives 23 angles; 0 and 360 are left out because they would not turn the picture.
    QStringList items;
    appendSteps(items, 15, 345, 15);
    return items;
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
    return {autoText, "1 - Mono", "2 - Stereo", "5", "6"};
}

QList<TAudioQualityRow> AudioQualityRows()
{
    // Rows run from -1 to 10 without a gap, so the row index is the quality plus 1: -q 5 is row 6.
    return {{"-q -1", "Poor quality", "48-64 kbit/s"},   {"-q 0", "Low quality", "64-80 kbit/s"},
            {"-q 1", "", "80-96 kbit/s"},                {"-q 2", "Medium quality", "96-112 kbit/s"},
            {"-q 3", "Good quality", "112-128 kbit/s"},  {"-q 4", "", "128-160 kbit/s"},
            {"-q 5", "High quality", "160-192 kbit/s"},  {"-q 6", "", "192-224 kbit/s"},
            {"-q 7", "", "224-256 kbit/s"},              {"-q 8", "Very high", "256-320 kbit/s"},
            {"-q 9", "", "320-500 kbit/s"},              {"-q 10", "Best", "500-1000 kbit/s"}};
}
