/*
 * Checks what GetPngButtonColorMap writes into a button colour map for each predefined type. MapOf
 * fetches a map and Fields flattens it into named colours, so one list serves both comparison by
 * position and look-up by name. Maps listed in GivenMaps are compared colour by colour, some
 * others at selected fields, and those outside the table must keep a minimum brightness gap
 * between font and background. Further tests require that no two maps are equal and that a type
 * without a predefined map leaves the caller's record alone.
 */
#include "components/pngbuttoncolormaps.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QTest>

#include <array>
#include <cmath>

namespace {

struct TNamedColor
{
    QString field;
    TColor color;
};

// The 37 colours of a map in record order, each under the name of its field.
QList<TNamedColor> Fields(const TVypPngButtonColorMap &map)
{
    // The order here must match the rows of GivenMaps, because givenMaps() pairs the two lists by
    // index: 2 pens, then 5 states of 7 colours, 2 + 5 * 7 = 37.
    QList<TNamedColor> fields{{QStringLiteral("BorderWhenDefaultColor"), map.BorderWhenDefaultColor},
                              {QStringLiteral("FocusRectColor"), map.FocusRectColor}};
    // These pointers refer into the caller's map and are used only during this call. The returned
    // list holds copies of the colours, so callers may pass a temporary, as in
    // Fields(MapOf(type)).
    const std::pair<const char *, const TVypPngButtonStateColors *> states[] = {
        {"Normal", &map.Normal}, {"Hot", &map.Hot}, {"Down", &map.Down},
        {"Focused", &map.Focused}, {"Disabled", &map.Disabled}};
    for (const auto &[name, state] : states) {
        // Gives dotted names such as "Hot.FontColor", the exact spelling that the rows of
        // partlyGivenMaps_data() look up.
        const QString prefix = QLatin1String(name) + u'.';
        fields += {{prefix + "BorderColor", state->BorderColor},
                   {prefix + "FontColor", state->FontColor},
                   {prefix + "Color", state->Color},
                   {prefix + "BottomGradientColorFrom", state->BottomGradientColorFrom},
                   {prefix + "BottomGradientColorTo", state->BottomGradientColorTo},
                   {prefix + "UpperGradientColorFrom", state->UpperGradientColorFrom},
                   {prefix + "UpperGradientColorTo", state->UpperGradientColorTo}};
    }
    return fields;
}

TVypPngButtonColorMap MapOf(int type)
{
    // Starts from a default-constructed map, so a type that GetPngButtonColorMap does not fill
    // comes back equal to TVypPngButtonColorMap(). everyMapDefinedAndDistinct() relies on this to
    // spot an empty map.
    TVypPngButtonColorMap map;
    GetPngButtonColorMap(TVypPngButtonColorMapType(type), map);
    return map;
}

QString Hex(quint32 value)
{
    // Six is a minimum width: 0x00CCFF becomes "$00CCFF" rather than "$CCFF", while a value above
    // 24 bits keeps its extra digits and so stays visible in a failure message.
    return QStringLiteral("$%1").arg(value, 6, 16, QLatin1Char('0')).toUpper();
}

// The maps whose every colour is fixed, in TColor notation ($BBGGRR), in record order: the two
// pens, then Normal, Hot, Down, Focused and Disabled (border, font, fill, bottom from/to,
// upper from/to). cmtAero is a new button's own look.
struct TGivenMap
{
    const char *name;
    TVypPngButtonColorMapType type;
    // A row with more than 37 values does not compile, but a shorter one is silently padded with
    // zeros, which read as black. The size has to grow together with Fields().
    std::array<quint32, 37> colors;
};

// The table has two uses: it supplies the expected colours of givenMaps(), and it names the maps
// that the readability test leaves out. Adding a map here therefore also drops it from that test.
const TGivenMap GivenMaps[] = {
    {"Aero", cmtAero,
     {0xD0AA24, 0xD0AA24,
      0x707070, 0x000000, 0xF3F3F3, 0xDDDDDD, 0xCFCFCF, 0xF1F1F1, 0xEBEBEB,
      0xB17F3C, 0x000000, 0xFCF5E8, 0xFDE6BE, 0xF5D9A7, 0xFDF6EA, 0xFCF0D9,
      0x59401E, 0x000000, 0xF1E2C5, 0xEFD198, 0xDFB972, 0xFCF4E5, 0xF6E5C4,
      0xD0AA24, 0x000000, 0xF3F3F3, 0xDDDDDD, 0xCFCFCF, 0xF1F1F1, 0xEBEBEB,
      0xB5B2AD, 0xA0A0A0, 0xF4F4F4, 0xF4F4F4, 0xF4F4F4, 0xF4F4F4, 0xF4F4F4}},
    {"Auric", cmtVclAuric,
     {0x000000, 0x000000,
      0x000000, 0xFFFFFF, 0x777777, 0x5E5E5E, 0x555555, 0x6B6B6B, 0x606060,
      0x0C0C0C, 0x000000, 0x66DFFC, 0x35D6FE, 0x3DCCED, 0x38D9FF, 0x36D9FF,
      0x0C0C0C, 0x000000, 0x249EBD, 0x35D6FE, 0x3CCCEF, 0x38D9FF, 0x36D9FF,
      0x0C0C0C, 0x000000, 0x66DFFC, 0x35D6FE, 0x3DCCED, 0x38D9FF, 0x36D9FF,
      0x000000, 0x939393, 0x454545, 0x393939, 0x393939, 0x393939, 0x393939}},
    {"CharcoalDarkSlate", cmtVclCharcoalDarkSlate,
     {0x5D5D5D, 0x535353,
      0x272727, 0xA3A3A3, 0x5D5D5D, 0x282828, 0x282828, 0x404040, 0x282828,
      0x222222, 0xFFFFFF, 0x5D5D5D, 0x1F1F1F, 0x1F1F1F, 0x323232, 0x1F1F1F,
      0x222222, 0xFFFFFF, 0x414141, 0x141414, 0x202020, 0x141414, 0x141414,
      0x222222, 0xFFFFFF, 0x535353, 0x1F1F1F, 0x1F1F1F, 0x323232, 0x1F1F1F,
      0x2F2F2F, 0x808080, 0x5B5B5B, 0x393939, 0x393939, 0x4C4C4C, 0x393939}},
    {"CobaltXEMedia", cmtVclCobaltXEMedia,
     {0x42220F, 0x42220F,
      0x281A11, 0xC0C0C0, 0x6F472D, 0x2D1C11, 0x523625, 0x735B4D, 0x453121,
      0x42220F, 0xFFFFFF, 0x8F4B23, 0x4C250F, 0x95451A, 0xAF8569, 0x6E4527,
      0x42220F, 0xFFFFFF, 0x743E1D, 0x34190A, 0x894614, 0x7E5E45, 0x4C301B,
      0x42220F, 0xFFFFFF, 0x8F4B23, 0x4C250F, 0x95451A, 0xAF8569, 0x6E4527,
      0x352F28, 0x414141, 0x1C1A17, 0x1C1816, 0x413630, 0x59534F, 0x2D2926}},
    {"Glossy", cmtVclGlossy,
     {0x000000, 0x000000,
      0x000000, 0xFFFFFF, 0x464646, 0x111111, 0x2C2C2C, 0x4B4B4B, 0x393939,
      0x000000, 0xFFFFFF, 0xAC917D, 0x885426, 0xE9904D, 0xA38871, 0x9E7352,
      0x000000, 0xFFFFFF, 0x8D786B, 0x5A3517, 0xC36B37, 0x7A6452, 0x75543C,
      0x000000, 0xFFFFFF, 0xAC917D, 0x885426, 0xE9904D, 0xA38871, 0x9E7352,
      0x1C1C1C, 0x808080, 0x323232, 0x1F1F1F, 0x252525, 0x303030, 0x292929}},
    {"IcebergClassico", cmtVclIcebergClassico,
     {0xD39B32, 0xB99F7E,
      0xC2AF94, 0x000000, 0xF5F5F5, 0xE3E3E3, 0xE9E9E9, 0xFDFDFD, 0xE7E7E7,
      0xB99F7E, 0x000000, 0xEAD9B9, 0xDCC399, 0xE2CDA9, 0xE9DAB9, 0xDDC59B,
      0xB99F7E, 0x000000, 0xF1E2C5, 0xE2CCA5, 0xE9DBBA, 0xDCC499, 0xDEC8A2,
      0xB99F7E, 0x000000, 0xEEE1C1, 0xDBC298, 0xE2CDA9, 0xE9DAB9, 0xDBC298,
      0xA1A1A1, 0x939393, 0xE9E9E9, 0xD9D9D9, 0xDBDBDB, 0xEEEEEE, 0xD9D9D9}},
    {"Jet", cmtVclJet,
     {0x323232, 0x323232,
      0x2A2A2A, 0xFFFFFF, 0x343434, 0x303030, 0x252525, 0x3B3B3B, 0x313131,
      0x323232, 0xF8E9CE, 0x3E3E3E, 0x3C3C3C, 0x292929, 0x4D4D4D, 0x3D3D3D,
      0x161616, 0xF8E9CE, 0x0E0E0E, 0x282828, 0x212121, 0x1D1D1D, 0x282828,
      0x2A2A2A, 0xF8E9CE, 0x685F3E, 0x323232, 0x252525, 0x3B3B3B, 0x333333,
      0x2A2A2A, 0x535353, 0x343434, 0x303030, 0x252525, 0x3B3B3B, 0x313131}},
    {"Luna", cmtVclLuna,
     {0xEC8F13, 0xDEB599,
      0xDEB599, 0x000000, 0xF4E7DA, 0xEAD1BD, 0xF4DECC, 0xF0DCC9, 0xF6DDC9,
      0xDEB599, 0x000000, 0xD7F7FF, 0x48D0FF, 0x9BE4FF, 0xD5F7FE, 0xAEE7FA,
      0xDEB599, 0x000000, 0x699BD5, 0x349FEC, 0x40ADF0, 0x71C1F7, 0x5DB4EF,
      0xDEB599, 0x000000, 0xD7F7FF, 0x48D0FF, 0x9BE4FF, 0xD5F7FE, 0xAEE7FA,
      0xE7CAB6, 0x939393, 0xF7EEE5, 0xEFDDCF, 0xF7E7DB, 0xF4E6D8, 0xF9E7D8}},
    {"SlateClassico", cmtVclSlateClassico,
     {0xE99E43, 0xB29678,
      0xABABAB, 0x000000, 0xF5F5F5, 0xE7E7E7, 0xE9E9E9, 0xFDFDFD, 0xE7E7E7,
      0xB29678, 0x000000, 0xF0E3CA, 0xE2C59A, 0xEBD8B6, 0xF0E3C8, 0xE2C59A,
      0xB29678, 0x000000, 0xEEDDC1, 0xE3C9A0, 0xF1E4CA, 0xE3C99F, 0xE3C9A0,
      0xB29678, 0x000000, 0xF0E3CA, 0xE2C59A, 0xEBD8B6, 0xF0E3C8, 0xE2C59A,
      0xA1A1A1, 0x808080, 0xE6E6E6, 0xD4D4D4, 0xDBDBDB, 0xEEEEEE, 0xD4D4D4}},
};

// Brightness 0..255 as the eye weighs the channels.
double Luma(TColor color)
{
    // The weights add up to 1, so a grey has its own byte value as brightness: $626262 gives 98.
    // For $D0AA24 red is 36, green 170 and blue 208, which gives 10.8 + 99.8 + 23.7, about 134.
    return 0.299 * color.red() + 0.587 * color.green() + 0.114 * color.blue();
}

} // namespace

// The predefined button colour maps.
class TestPngButtonColorMaps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the slot with the _data suffix first and then runs the slot of the same name
    // once for each row, so the name pairs must stay in step.
    void givenMaps_data();
    void givenMaps();
    void partlyGivenMaps_data();
    void partlyGivenMaps();
    void everyMapDefinedAndDistinct();
    void mapUntouchedWithoutPredefinedMap_data();
    void mapUntouchedWithoutPredefinedMap();
    void designedMapsKeepTextReadable_data();
    void designedMapsKeepTextReadable();
};

void TestPngButtonColorMaps::givenMaps_data()
{
    // The column types must match both the values streamed into a row and the types named in
    // QFETCH. This is why the enum is cast to int here and cast back in MapOf.
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<quint32>>("expected");
    for (const TGivenMap &given : GivenMaps)
        QTest::newRow(given.name) << int(given.type) << QList<quint32>(given.colors.begin(), given.colors.end());
}

void TestPngButtonColorMaps::givenMaps()
{
    QFETCH(int, type);
    QFETCH(QList<quint32>, expected);
    const QList<TNamedColor> fields = Fields(MapOf(type));
    // Mismatches are collected instead of stopping at the first, so one run reports every wrong
    // field of the map.
    QStringList wrong;
    // The loop runs over the fields and indexes expected without a check, so expected must have at
    // least as many entries as Fields() returns.
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields[i].color.value() != expected[i])
            wrong << fields[i].field + ' ' + Hex(fields[i].color.value()) + ", expected " + Hex(expected[i]);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void TestPngButtonColorMaps::partlyGivenMaps_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("field");
    QTest::addColumn<quint32>("expected");
    const struct
    {
        TVypPngButtonColorMapType type;
        const char *field;
        quint32 expected;
    } rows[] = {
        {cmtBlack, "BorderWhenDefaultColor", 0xD0AA24},
        {cmtBlack, "FocusRectColor", 0x4B4B4B},
        {cmtBlack, "Normal.BorderColor", 0x363636},
        {cmtBlack, "Normal.FontColor", 0xCDCDCD},
        {cmtBlack, "Normal.Color", 0x1E1E1E},
        {cmtBlack, "Normal.BottomGradientColorFrom", 0x1E1E1E},
        {cmtBlack, "Normal.BottomGradientColorTo", 0x191919},
        {cmtBlack, "Normal.UpperGradientColorFrom", 0x2A2A2A},
        {cmtBlack, "Normal.UpperGradientColorTo", 0x1E1E1E},
        {cmtBlack, "Hot.BorderColor", 0x5B5B5B},
        {cmtBlack, "Hot.Color", 0x444444},
        {cmtBlack, "Down.Color", 0x0A0A0A},
        {cmtBlack, "Disabled.FontColor", 0x626262},
        {cmtBlack, "Disabled.Color", 0x292929},
        {cmtHighContrastBlack, "BorderWhenDefaultColor", 0x00CCFF},
        {cmtHighContrastBlack, "Normal.BorderColor", 0xFFFFFF},
        {cmtHighContrastBlack, "Normal.FontColor", 0xFFFFFF},
        {cmtHighContrastBlack, "Normal.Color", 0x000000},
        {cmtHighContrastBlack, "Hot.FontColor", 0x000000},
        {cmtHighContrastBlack, "Hot.Color", 0xFFFFFF},
        {cmtHighContrastBlack, "Focused.FontColor", 0x000000},
        {cmtHighContrastBlack, "Focused.Color", 0xFFFFFF},
        {cmtHighContrastBlack, "Down.FontColor", 0x000000},
        {cmtHighContrastBlack, "Down.Color", 0x00CCFF},
        {cmtHighContrastBlack, "Down.BottomGradientColorTo", 0x48DBFF},
        {cmtHighContrastBlack, "Down.UpperGradientColorTo", 0x48DBFF},
    };
    for (const auto &row : rows) {
        // The type number is part of the row name because the same field occurs under several
        // types; "Normal.Color", for one, is listed for both cmtBlack and cmtHighContrastBlack.
        QTest::addRow("%d %s", int(row.type), row.field)
            << int(row.type) << QString::fromLatin1(row.field) << row.expected;
    }
}

void TestPngButtonColorMaps::partlyGivenMaps()
{
    QFETCH(int, type);
    QFETCH(QString, field);
    QFETCH(quint32, expected);
    for (const TNamedColor &named : Fields(MapOf(type))) {
        if (named.field == field) {
            // Comparing the text form makes a failure show colours as $BBGGRR instead of decimal
            // numbers.
            QCOMPARE(Hex(named.color.value()), Hex(expected));
            return;
        }
    }
    // Reached only when no name matched, so a misspelt field in the data rows fails instead of
    // passing without a comparison.
    QFAIL("no such field");
}

void TestPngButtonColorMaps::everyMapDefinedAndDistinct()
{
    QList<TVypPngButtonColorMap> seen;
    // Walks the enum by number, so the predefined types must be consecutive from cmtAero to
    // cmtVclTurquoiseGray. A type added after the last one needs this bound changed, as well as
    // the same bound in the two data functions below.
    for (int type = cmtAero; type <= cmtVclTurquoiseGray; ++type) {
        const TVypPngButtonColorMap map = MapOf(type);
        QVERIFY2(map != TVypPngButtonColorMap(), qPrintable(QStringLiteral("map %1 is empty").arg(type)));
        // Each map is compared with all those before it, so the number in the message is that of
        // the later map of an equal pair.
        QVERIFY2(!seen.contains(map), qPrintable(QStringLiteral("map %1 repeats another").arg(type)));
        seen << map;
    }
}

void TestPngButtonColorMaps::mapUntouchedWithoutPredefinedMap_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("cmtCustom") << int(cmtCustom);
    QTest::newRow("one past the last") << int(cmtVclTurquoiseGray) + 1;
    QTest::newRow("largest stored value") << 255;
}

void TestPngButtonColorMaps::mapUntouchedWithoutPredefinedMap()
{
    QFETCH(int, type);
    TVypPngButtonColorMap own = MapOf(cmtVclJet);
    // Jet has $F8E9CE here and $323232 as its focus colour. Changing both makes the record differ
    // from the plain Jet map, so a call that refilled it with Jet, or reset it to defaults, would
    // be noticed.
    own.Hot.FontColor = TColor(0x123456);
    own.FocusRectColor = clNone;
    TVypPngButtonColorMap map = own;
    GetPngButtonColorMap(TVypPngButtonColorMapType(type), map);
    QVERIFY(map == own);
}

void TestPngButtonColorMaps::designedMapsKeepTextReadable_data()
{
    QTest::addColumn<int>("type");
    // Maps with fixed colours are left out because they need not meet the limits: in Jet the
    // disabled font $535353 on the fill $343434 differs by 83 - 52 = 31, below the 50 asked for.
    QSet<int> given;
    for (const TGivenMap &map : GivenMaps)
        given << map.type;
    for (int type = cmtAero; type <= cmtVclTurquoiseGray; ++type) {
        if (!given.contains(type))
            QTest::addRow("map %d", type) << type;
    }
}

// The caption is drawn over the fill and both gradients, so the font must stand apart from
// each of them; a disabled caption may be faint but still legible.
void TestPngButtonColorMaps::designedMapsKeepTextReadable()
{
    QFETCH(int, type);
    const TVypPngButtonColorMap map = MapOf(type);
    const std::pair<const char *, const TVypPngButtonStateColors *> states[] = {
        {"Normal", &map.Normal}, {"Hot", &map.Hot}, {"Down", &map.Down},
        {"Focused", &map.Focused}, {"Disabled", &map.Disabled}};
    QStringList faint;
    for (const auto &[name, state] : states) {
        // The state is recognised by its address within map, not by its name. As an example,
        // $626262 on $292929, the disabled font and fill of cmtBlack, differ by 98 - 41 = 57:
        // enough for 50, too little for 100.
        const double least = state == &map.Disabled ? 50 : 100;
        for (TColor back : {state->Color, state->BottomGradientColorFrom, state->BottomGradientColorTo,
                            state->UpperGradientColorFrom, state->UpperGradientColorTo}) {
            // The absolute difference accepts light text on dark as well as dark on light, and a
            // gap exactly equal to the limit passes.
            if (std::abs(Luma(state->FontColor) - Luma(back)) < least)
                faint << QStringLiteral("%1: font %2 on %3").arg(QLatin1String(name), Hex(state->FontColor.value()),
                                                                  Hex(back.value()));
        }
    }
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
}

QTEST_GUILESS_MAIN(TestPngButtonColorMaps)
#include "tst_pngbuttoncolormaps.moc"
