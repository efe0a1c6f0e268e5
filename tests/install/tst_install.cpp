#include "core/mediafiles.h"
#include "core/mediainforeader.h"
#include "tests/support/builtprogram.h"
#include "tests/support/mediafixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// "cmake --install" of this build into a temporary prefix: the complete program folder under lib/kavrin,
// a launcher on bin/ that starts the installed program, and a desktop entry with the program's icon and
// the media types it opens. Every rule installs the default component, which the test names: the install
// then lists its files in a manifest of that component's own, and the user's install_manifest.txt, which
// uninstalls what the user installed, stays as it was.
class TestInstall : public QObject
{
    Q_OBJECT

    QTemporaryDir m_prefix;
    std::optional<QByteArray> m_userManifest;

    static QString manifestPath(const QString &name) { return QStringLiteral(KAVRIN_BINARY_DIR "/") + name; }

    static std::optional<QByteArray> fileBytes(const QString &fileName)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }

    QString installed(const QString &relative) const { return m_prefix.filePath(relative); }

    QString desktopEntry() const { return installed(QStringLiteral("share/applications/kavrin.desktop")); }

    // The entry has one group, so a key's line is found by its start.
    QString entryValue(const QString &key) const
    {
        QFile entry(desktopEntry());
        if (!entry.open(QIODevice::ReadOnly))
            return QString();
        for (const QString &line : QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n')))
            if (line.startsWith(key + QLatin1Char('=')))
                return line.mid(key.size() + 1);
        return QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid());
        const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
        QVERIFY(!cmake.isEmpty());
        m_userManifest = fileBytes(manifestPath(QStringLiteral("install_manifest.txt")));
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(cmake, {QStringLiteral("--install"), QStringLiteral(KAVRIN_BINARY_DIR), QStringLiteral("--prefix"),
                              m_prefix.path(), QStringLiteral("--component"), QStringLiteral("Unspecified")});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, install.readAll().constData());
    }

    // Every shipped file of the program folder, the program itself and its MediaInfo reader.
    void programFolderIsComplete_data()
    {
        QTest::addColumn<QString>("file"); // relative to the program folder
        QTest::newRow("program") << QFileInfo(BuiltProgram()).fileName();
        QTest::newRow("MediaInfo reader") << MediaInfoReaderName();
        const QDir resources(QStringLiteral(KAVRIN_SOURCE_DIR "/resources"));
        for (const char *folder : {"lang", "data", "profiles", "styles"}) {
            QDirIterator files(resources.filePath(QLatin1String(folder)), QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString file = resources.relativeFilePath(files.next());
                QTest::newRow(qPrintable(file)) << file;
            }
        }
    }
    void programFolderIsComplete()
    {
        QFETCH(QString, file);
        const QFileInfo info(installed(QStringLiteral("lib/kavrin/") + file));
        QVERIFY2(info.isFile(), qPrintable(info.filePath()));
        if (file == QFileInfo(BuiltProgram()).fileName() || file == MediaInfoReaderName())
            QVERIFY(info.isExecutable());
    }

    // An installed program carries no debug information (but in a Debug build): a tenth of the built one's size.
    void programIsStripped()
    {
        if (QLatin1StringView(KAVRIN_BUILD_TYPE) == QLatin1StringView("Debug"))
            QSKIP("a Debug build installs its program with its debug information");
        QFile program(installed(QStringLiteral("lib/kavrin/") + QFileInfo(BuiltProgram()).fileName()));
        QVERIFY(program.open(QIODevice::ReadOnly));
        QVERIFY(!program.readAll().contains(".debug_info"));
    }

    // install_manifest.txt names every file and link the installation made, so that removing what it
    // lists uninstalls without leaving a dangling launcher.
    void manifestListsEveryInstalledFile()
    {
        QFile manifest(manifestPath(QStringLiteral("install_manifest_Unspecified.txt")));
        QVERIFY(manifest.open(QIODevice::ReadOnly));
        QStringList listed = QString::fromUtf8(manifest.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QStringList present;
        QDirIterator entries(m_prefix.path(), QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
        while (entries.hasNext())
            present.append(entries.next());
        listed.sort();
        present.sort();
        QVERIFY(present.contains(installed(QStringLiteral("bin/kavrin"))));
        QCOMPARE(listed, present);
    }

    // The test's install leaves the manifest of the user's own install (or its absence) as it was.
    void userManifestIsKept()
    {
        QCOMPARE(fileBytes(manifestPath(QStringLiteral("install_manifest.txt"))), m_userManifest);
    }

    // The launcher, started without a display, converts a clip unattended: the installed program finds
    // its folder through the link and draws offscreen by itself.
    void launcherConvertsUnattended()
    {
        const QString launcher = installed(QStringLiteral("bin/kavrin"));
        QCOMPARE(QFileInfo(launcher).canonicalFilePath(),
                 QFileInfo(installed(QStringLiteral("lib/kavrin/") + QFileInfo(BuiltProgram()).fileName()))
                     .canonicalFilePath());
        QTemporaryDir work;
        TestMediaSpec tiny;
        tiny.width = 64;
        tiny.height = 48;
        const QString clip = work.filePath(QStringLiteral("clip.mkv"));
        QCOMPARE(GenerateTestMedia(clip, tiny), QString());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        StartBuiltProgram(program, launcher,
                          {QStringLiteral("-AUTOCONVERT"), QStringLiteral("-AUTOCLOSE"),
                           QStringLiteral("-OUTDIR=") + work.filePath(QStringLiteral("out")), clip});
        QVERIFY(program.waitForFinished(120000));
        const QByteArray output = program.readAll();
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, output.constData());
        QVERIFY2(QFileInfo(work.filePath(QStringLiteral("out/clip.ogv"))).size() > 0, output.constData());
    }

    void desktopEntryValidates()
    {
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        QVERIFY2(!validator.isEmpty(), "desktop-file-validate is missing: scripts/setup-deps installs it");
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(validator, {desktopEntry()});
        QVERIFY(validate.waitForFinished(30000));
        const QByteArray output = validate.readAll();
        QVERIFY2(validate.exitCode() == 0 && output.isEmpty(), output.constData());
    }

    // The entry starts the installed launcher and shows an installed icon.
    void desktopEntryNamesInstalledFiles()
    {
        QCOMPARE(entryValue(QStringLiteral("Exec")), QStringLiteral("kavrin %F"));
        QVERIFY(QFileInfo(installed(QStringLiteral("bin/kavrin"))).isExecutable());
        QCOMPARE(entryValue(QStringLiteral("Icon")), QStringLiteral("kavrin"));
        for (const int size : {16, 32, 48, 256}) {
            const QString icon = installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/kavrin.png").arg(size));
            QCOMPARE(QImage(icon).size(), QSize(size, size));
        }
    }

    // Every media type the entry claims is one whose files the program accepts, so "Open with" offers it
    // for nothing it would refuse.
    void desktopEntryTypesAreAccepted_data()
    {
        QTest::addColumn<QString>("type");
        const QStringList types = entryValue(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        QVERIFY(types.size() > 20);
        for (const QString &type : types)
            QTest::newRow(qPrintable(type)) << type;
    }
    void desktopEntryTypesAreAccepted()
    {
        QFETCH(QString, type);
        const QMimeType mime = QMimeDatabase().mimeTypeForName(type);
        QVERIFY2(mime.isValid(), "unknown to the system's media types");
        QCOMPARE(mime.name(), type); // the canonical name, not an alias
        QStringList accepted;
        for (const QString &suffix : mime.suffixes())
            if (IsSupportedMediaFile(QStringLiteral("a.") + suffix))
                accepted << suffix;
        QVERIFY2(!accepted.isEmpty(), qPrintable(mime.suffixes().join(u' ')));
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
