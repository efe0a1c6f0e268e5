/*
 * Checks how version numbers are cut out of texts, first with fixed samples and then through
 * ReadToolVersions on real and on unusable tools. The two parsing functions take plain strings, so
 * their tests need no installed program and expect an empty string when no version is found. The
 * installed-tools test adapts to the machine: a tool with a path must give a version, and one
 * without a path must give none.
 */
#include "core/toolversions.h"

#include "core/apppaths.h"
#include "core/appstate.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The tool versions the about box shows: read from ffmpeg's "-version" output and the MediaInfo
// library's version answer, and asked of the tools installed on this machine.
class TestToolVersions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ffmpegVersion_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("version");
        // The version is the word after "ffmpeg version ", up to the next blank, so the Debian
        // suffix belongs to it.
        QTest::newRow("Debian build") << QStringLiteral("ffmpeg version 5.1.6-0+deb12u1 Copyright (c) 2000-2024 the "
                                                        "FFmpeg developers\nbuilt with gcc 12")
                                      << QStringLiteral("5.1.6-0+deb12u1");
        QTest::newRow("git build") << QStringLiteral("ffmpeg version N-100870-ga899d6ca10 Copyright (c) 2000-2021")
                                   << QStringLiteral("N-100870-ga899d6ca10");
        // The version line need not come first; a warning printed ahead of it is passed over.
        QTest::newRow("after other lines") << QStringLiteral("warning: something\nffmpeg version 7.0 Copyright")
                                           << QStringLiteral("7.0");
        QTest::newRow("not ffmpeg") << QStringLiteral("ffprobe version 7.0 Copyright") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void ffmpegVersion()
    {
        QFETCH(QString, output);
        // QTEST compares with the "version" column of the current row, so that column needs no
        // QFETCH.
        QTEST(FFmpegVersionFromOutput(output), "version");
    }

    void mediaInfoVersion_data()
    {
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("version");
        QTest::newRow("library answer") << QStringLiteral("MediaInfoLib - v23.04") << QStringLiteral("23.04");
        QTest::newRow("four parts") << QStringLiteral("MediaInfoLib - v20.09.0.0") << QStringLiteral("20.09.0.0");
        QTest::newRow("no version") << QStringLiteral("MediaInfoLib") << QString();
        // The letter v counts as the start of a version only when digits follow.
        QTest::newRow("a v without digits") << QStringLiteral("video") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void mediaInfoVersion()
    {
        QFETCH(QString, info);
        QTEST(MediaInfoVersionFromInfo(info), "version");
    }

    void installedTools()
    {
        TAppParams params;
        InitAppParams(params);
        const TToolVersions versions = ReadToolVersions(params);
        if (GetFFmpegPath(params).isEmpty())
            QVERIFY(versions.FFmpeg.isEmpty());
        else
            QVERIFY2(!versions.FFmpeg.isEmpty(), qPrintable(params.ffmpeg));
        if (GetMediaInfoDllPath(params).isEmpty())
            QVERIFY(versions.MediaInfo.isEmpty());
        else
            QVERIFY2(!versions.MediaInfo.isEmpty() && versions.MediaInfo.front().isDigit(),
                     qPrintable(versions.MediaInfo));
    }

    void toolsThatCannotAnswerHaveNoVersion()
    {
        QTemporaryDir dir;
        // One plain text file serves as both program and library: it exists, but it can be neither
        // run nor loaded.
        const QString notATool = dir.filePath(QStringLiteral("ffmpeg"));
        QFile file(notATool);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a program");
        file.close();
        TAppParams params;
        InitAppParams(params, dir.path());
        // Set after InitAppParams, so that these paths replace whatever it found.
        params.ffmpeg = notATool;
        params.MediaInfoDll = notATool;
        const TToolVersions versions = ReadToolVersions(params);
        QCOMPARE(versions.FFmpeg, QString());
        QCOMPARE(versions.MediaInfo, QString());
    }
};

QTEST_GUILESS_MAIN(TestToolVersions)
#include "tst_toolversions.moc"
