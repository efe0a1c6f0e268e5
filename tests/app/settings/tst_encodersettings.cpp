/*
 * Pins down the default encoder settings, the contents of the number lists offered in combo boxes,
 * and the conversion of resolution lines into display entries. The functions under test take
 * values and return values, so the tests need no window and share no state. Sizes and entries at
 * fixed positions are checked together, so a value added, dropped or moved in a built-in list
 * shows up here.
 */
#include "app/settings/encodersettings.h"

#include <QTest>

// The settings value's defaults and the number lists of the combo boxes.
class TestEncoderSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsKeepTheOutputPanel();
    void itemLists();
    void resolutionEntries_data();
    void resolutionEntries();
    void builtInResolutionList();
};

void TestEncoderSettings::defaultsKeepTheOutputPanel()
{
    TEncoderSettings current;
    // The first three fields must fall back to their defaults; the five after them, from
    // OutDirMode to SaveHtml, must come through the reset unchanged. All get values that differ
    // from the defaults or are easy to recognise.
    current.VideoCodec = ccCopy;
    current.AudioVolume = 250;
    current.Params = QStringLiteral("-threads 2");
    current.OutDirMode = odCustom;
    current.OutDir = QStringLiteral("/films");
    current.OutputExists = oeSkip;
    current.OutputFilePrefix = QStringLiteral("<TIMESTAMP> - ");
    current.SaveHtml = true;

    const TEncoderSettings reset = DefaultEncoderSettings(QStringLiteral("Automatisch"), current);
    QCOMPARE(reset.VideoCodec, int(ccConvert));
    QCOMPARE(reset.AudioVolume, 100);
    QCOMPARE(reset.Params, QString());
    QCOMPARE(reset.SaturationPos, 10);
    QCOMPARE(reset.RotateAngle, QStringLiteral("180"));
    QCOMPARE(reset.AudioQualityItem, 6);
    QVERIFY(reset.AudioBitrateMode);
    QCOMPARE(reset.ResWidth, 854);
    QCOMPARE(reset.ResHeight, 480);
    // Fields that start as "automatic" hold the translated word itself, so the reset has to write
    // the text it was given and not the English one.
    for (const QString &text : {reset.VideoBitrate, reset.VideoFPS, reset.VideoAspect, reset.GOPSize, reset.AudioBitrate,
                                reset.AudioSampling, reset.AudioChannels})
        QCOMPARE(text, QStringLiteral("Automatisch"));
    QCOMPARE(reset.OutDirMode, int(odCustom));
    QCOMPARE(reset.OutDir, QStringLiteral("/films"));
    QCOMPARE(reset.OutputExists, int(oeSkip));
    QCOMPARE(reset.OutputFilePrefix, current.OutputFilePrefix);
    QVERIFY(reset.SaveHtml);
    // Without current settings to keep, and with the English word, the function must agree with
    // the member initialisers of the struct. A default changed in one place alone fails here.
    QVERIFY(DefaultEncoderSettings(EnglishAutoText) == TEncoderSettings{});
}

void TestEncoderSettings::itemLists()
{
    const QStringList bitrates = VideoBitrateItems(QStringLiteral("Auto"));
    // The step grows with the value: 50 to 500 by 50, to 1500 by 100, to 5000 by 250, to 10000 by
    // 500, to 20000 by 1000, to 45000 by 2500. That makes 10 + 10 + 14 + 10 + 10 + 10 = 64
    // numbers, plus the automatic entry. The values below sit at the ends of these ranges.
    QCOMPARE(bitrates.size(), 65);
    for (const char *value : {"50", "500", "600", "1500", "1750", "5000", "5500", "10000", "11000", "20000", "22500", "45000"})
        QVERIFY2(bitrates.contains(QLatin1String(value)), value);
    QVERIFY(!bitrates.contains(QStringLiteral("550")));
    const QStringList gop = GOPSizeItems(QStringLiteral("Auto"));
    // One automatic entry, 0 to 20 singly (21 entries) and 30 to 600 by tens (58 entries) make 80.
    // Index 21 therefore holds "20" and index 22 holds "30".
    QCOMPARE(gop.size(), 80);
    QCOMPARE(gop.mid(0, 3), (QStringList{"Auto", "0", "1"}));
    QCOMPARE(gop.mid(21, 2), (QStringList{"20", "30"}));
    QCOMPARE(gop.last(), QStringLiteral("600"));
    const QStringList angles = RotateItems();
    // Steps of 15 degrees from 15 to 345 give 23 angles; 0 is left out, as it would turn nothing.
    QCOMPARE(angles.size(), 23);
    QCOMPARE(angles.first(), QStringLiteral("15"));
    QCOMPARE(angles.last(), QStringLiteral("345"));
    QCOMPARE(AudioBitrateItems(QStringLiteral("Auto")).last(), QStringLiteral("500"));
    QCOMPARE(AudioQualityRows().size(), 12);
    QCOMPARE(AudioQualityRows().at(6).Option, QStringLiteral("-q 5"));
}

void TestEncoderSettings::resolutionEntries_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("scale to height") << QStringList{"[scaleH=480]"} << QStringList{"| Scale to height: 480"};
    QTest::newRow("scale to width, any case") << QStringList{"[SCALEw=1280]"} << QStringList{"- Scale to width: 1280"};
    QTest::newRow("both sides") << QStringList{"[scale=640:360]"} << QStringList{"+ Scalling: 640:360"};
    QTest::newRow("trimmed, comments and empty lines skipped")
        << QStringList{"  50%  ", "", "   ", "// sizes", "  // indented comment", "640 x 480 - VGA"}
        << QStringList{"50%", "640 x 480 - VGA"};
    // The last character is cut off without a look at what it is: "[scaleH=720" loses its 0 and
    // gives 72.
    QTest::newRow("scale entry without its bracket keeps its last character off")
        << QStringList{"[scaleH=720"} << QStringList{"| Scale to height: 72"};
}

void TestEncoderSettings::resolutionEntries()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, entries);
    QCOMPARE(ResolutionEntries(lines), entries);
}

void TestEncoderSettings::builtInResolutionList()
{
    const QStringList entries = ResolutionEntries(BuiltInResolutionLines());
    QCOMPARE(entries.size(), 90);
    QCOMPARE(entries.first(), QStringLiteral("| Scale to height: 200"));
    QCOMPARE(entries.at(18), QStringLiteral("- Scale to width: 320"));
    QCOMPARE(entries.at(37), QStringLiteral("200% of original"));
    QCOMPARE(entries.at(56), QStringLiteral("128 x 96 - 12 288 pixels - 16:9 (1.78) - SQCIF"));
    QCOMPARE(entries.last(), QStringLiteral("15360 x 8640 - 132.71 Mp - 16:9 (1.78) - QUHD"));
}

// The guiless main creates a QCoreApplication, so these tests run without a display; a test that
// needs a widget cannot be added here as it stands.
QTEST_GUILESS_MAIN(TestEncoderSettings)
#include "tst_encodersettings.moc"
