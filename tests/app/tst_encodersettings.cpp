/*
 * Checks what a reset of the encoder settings changes and what it leaves alone, and samples the
 * lists offered by the combo boxes. The two tests share no state and need no window. The lists are
 * checked by their length and by entries at the places where their step changes, which together
 * pin down the whole series.
 */
#include "app/encodersettings.h"

#include <QTest>

// The settings value's defaults and the number lists of the combo boxes.
class TestEncoderSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsKeepTheOutputPanel();
    void itemLists();
};

void TestEncoderSettings::defaultsKeepTheOutputPanel()
{
    // The fields of both groups get values unlike the defaults: codec, volume and parameters must
    // go back, while the output fields from OutDirMode on must come through.
    TEncoderSettings current;
    current.VideoCodec = ccCopy;
    current.AudioVolume = 250;
    current.Params = QStringLiteral("-threads 2");
    current.OutDirMode = odCustom;
    current.OutDir = QStringLiteral("/films");
    current.OutputExists = oeSkip;
    current.OutputFilePrefix = QStringLiteral("<TIMESTAMP> - ");
    current.SaveHtml = true;

    const TEncoderSettings reset = DefaultEncoderSettings(QStringLiteral("Automatisch"), current);
    // The cast is needed because the field is an int and QCOMPARE wants the same type on both
    // sides.
    QCOMPARE(reset.VideoCodec, int(ccConvert));
    QCOMPARE(reset.AudioVolume, 100);
    QCOMPARE(reset.Params, QString());
    QCOMPARE(reset.SaturationPos, 10);
    QCOMPARE(reset.RotateAngle, QStringLiteral("180"));
    QCOMPARE(reset.AudioQualityItem, 6);
    QVERIFY(reset.AudioBitrateMode);
    QCOMPARE(reset.ResWidth, 854);
    QCOMPARE(reset.ResHeight, 480);
    // The caller's word for automatic, here a translated one, goes into the fields as it is.
    for (const QString &text : {reset.VideoBitrate, reset.VideoFPS, reset.VideoAspect, reset.GOPSize, reset.AudioBitrate,
                                reset.AudioSampling, reset.AudioChannels})
        QCOMPARE(text, QStringLiteral("Automatisch"));
    QCOMPARE(reset.OutDirMode, int(odCustom));
    QCOMPARE(reset.OutDir, QStringLiteral("/films"));
    QCOMPARE(reset.OutputExists, int(oeSkip));
    QCOMPARE(reset.OutputFilePrefix, current.OutputFilePrefix);
    QVERIFY(reset.SaveHtml);
    // With the English word and no current settings the result must equal a freshly constructed
    // value, so a default changed in one place has to be changed in the other.
    QVERIFY(DefaultEncoderSettings(EnglishAutoText) == TEncoderSettings{});
}

void TestEncoderSettings::itemLists()
{
    const QStringList bitrates = VideoBitrateItems(QStringLiteral("Auto"));
    QCOMPARE(bitrates.size(), 65);
    // The samples sit where the step widens. Steps of 50, 100, 250, 500, 1000 and 2500 give 10,
    // 10, 14, 10, 10 and 10 values, which with the automatic entry makes 65.
    for (const char *value : {"50", "500", "600", "1500", "1750", "5000", "5500", "10000", "11000", "20000", "22500", "45000"})
        QVERIFY2(bitrates.contains(QLatin1String(value)), value);
    QVERIFY(!bitrates.contains(QStringLiteral("550")));
    const QStringList gop = GOPSizeItems(QStringLiteral("Auto"));
    QCOMPARE(gop.size(), 80);
    QCOMPARE(gop.mid(0, 3), (QStringList{"Auto", "0", "1"}));
    // The automatic entry takes index 0, so the number 20 is at index 21. From there the step is
    // 10: 21 values up to 20 and 58 from 30 to 600 make 80 with the automatic entry.
    QCOMPARE(gop.mid(21, 2), (QStringList{"20", "30"}));
    QCOMPARE(gop.last(), QStringLiteral("600"));
    const QStringList angles = RotateItems();
    // Steps of 15 from 15 to 345 give 23 angles; 0 and 360 are not among them.
    QCOMPARE(angles.size(), 23);
    QCOMPARE(angles.first(), QStringLiteral("15"));
    QCOMPARE(angles.last(), QStringLiteral("345"));
    QCOMPARE(AudioBitrateItems(QStringLiteral("Auto")).last(), QStringLiteral("500"));
    QCOMPARE(AudioQualityRows().size(), 12);
    QCOMPARE(AudioQualityRows().at(6).Option, QStringLiteral("-q 5"));
}

QTEST_GUILESS_MAIN(TestEncoderSettings)
#include "tst_encodersettings.moc"
