#pragma once

#include "base/platformservices.h"

#include <QList>
#include <QString>
#include <QStringList>

// Platform services for tests: every call is recorded and answered from queues of prepared answers;
// nothing is ever shown, opened or switched off. With an empty queue it answers what the Linux
// services answer without a display: the default button, "cancelled", false.
// A fake installs itself while it lives and restores the services used before.
class FakePlatformServices : public PlatformServices
{
public:
    // One recorded call. For a message box: caption, text, flags and owner; for the folder dialog:
    // caption = title, text = start folder; for the file dialogs: caption = filter, text = start
    // folder; for openUrl and showInFileManager: text = address or file.
    struct Call
    {
        QString kind; // "messageBox", "browseForFolder", "openFileName", "openFileNames", "saveFileName", "openUrl",
                      // "showInFileManager", "powerOff"
        QString caption;
        QString text;
        unsigned flags = 0;
        QWidget *owner = nullptr;
    };

    FakePlatformServices();
    ~FakePlatformServices() override;
    FakePlatformServices(const FakePlatformServices &) = delete;
    FakePlatformServices &operator=(const FakePlatformServices &) = delete;

    int messageBox(const QString &text, const QString &caption, QWidget *owner, unsigned flags) override;
    QString browseForFolder(const QString &title, const QString &startFolder, QWidget *owner) override;
    QString openFileName(const QString &startFolder, const QString &filter, QWidget *owner) override;
    // Takes one answer of fileAnswers; several files are one answer with the names on separate lines.
    QStringList openFileNames(const QString &startFolder, const QString &filter, QWidget *owner) override;
    QString saveFileName(const QString &startFolder, const QString &filter, const QString &defaultSuffix,
                         QWidget *owner) override;
    bool openUrl(const QUrl &url) override;
    bool showInFileManager(const QString &fileName) override;
    bool powerOff() override;
    // A query, not an act: answered from systemTray and not recorded.
    bool hasSystemTray() override;
    // A query as well: answered from desktop.
    QString desktopFolder() override;

    QList<Call> calls;
    QList<int> buttonAnswers;    // ID* answers of message boxes
    QStringList folderAnswers;   // answers of the folder dialog
    QStringList fileAnswers;     // answers of the open and save dialogs
    QList<bool> resultAnswers;   // answers of openUrl, showInFileManager and powerOff
    bool systemTray = false;     // whether the desktop shows tray icons
    QString desktop;             // the desktop folder; none by default, so no test writes to a real one

private:
    bool nextResult();
    QString nextFile();

    PlatformServices *m_previous = nullptr;
};
