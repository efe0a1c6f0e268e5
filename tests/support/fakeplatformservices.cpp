/*
 * Each request that shows, opens or switches something is appended to calls before its answer is
 * taken, so it is on record even when its queue is empty. Message boxes and the folder dialog have
 * a queue each, while the file dialogs share one and the yes-or-no actions another. Answers leave
 * from the front, so a test must queue them in the order the requests will come.
 */
#include "fakeplatformservices.h"

#include "base/msgdialogs.h"

#include <QUrl>

// m_previous is declared last, so the queues already exist when setInstance installs this object.
// Nested fakes must end in reverse order, or the wrong services come back.
FakePlatformServices::FakePlatformServices()
    : m_previous(setInstance(this))
{
}

FakePlatformServices::~FakePlatformServices()
{
    setInstance(m_previous);
}

int FakePlatformServices::messageBox(const QString &text, const QString &caption, QWidget *owner, unsigned flags)
{
    calls.append({QStringLiteral("messageBox"), caption, text, flags, owner});
    return buttonAnswers.isEmpty() ? MsgBoxDefaultButton(flags) : buttonAnswers.takeFirst();
}

QString FakePlatformServices::browseForFolder(const QString &title, const QString &startFolder, QWidget *owner)
{
    calls.append({QStringLiteral("browseForFolder"), title, startFolder, 0, owner});
    return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
}

QString FakePlatformServices::openFileName(const QString &startFolder, const QString &filter, QWidget *owner)
{
    calls.append({QStringLiteral("openFileName"), filter, startFolder, 0, owner});
    return nextFile();
}

QStringList FakePlatformServices::openFileNames(const QString &startFolder, const QString &filter, QWidget *owner)
{
    calls.append({QStringLiteral("openFileNames"), filter, startFolder, 0, owner});
    const QString answer = nextFile();
    // Splitting an empty text would give a list with one empty name, not the empty list that means
    // "cancelled".
    return answer.isEmpty() ? QStringList() : answer.split(QLatin1Char('\n'));
}

QString FakePlatformServices::saveFileName(const QString &startFolder, const QString &filter, const QString &defaultSuffix,
                                           QWidget *owner)
{
    // No suffix is added either: a queued answer must be the complete file name.
    Q_UNUSED(defaultSuffix);
    calls.append({QStringLiteral("saveFileName"), filter, startFolder, 0, owner});
    return nextFile();
}

bool FakePlatformServices::openUrl(const QUrl &url)
{
    calls.append({QStringLiteral("openUrl"), QString(), url.toString(), 0, nullptr});
    return nextResult();
}

bool FakePlatformServices::showInFileManager(const QString &fileName)
{
    calls.append({QStringLiteral("showInFileManager"), QString(), fileName, 0, nullptr});
    return nextResult();
}

bool FakePlatformServices::powerOff()
{
    calls.append({QStringLiteral("powerOff"), QString(), QString(), 0, nullptr});
    return nextResult();
}

bool FakePlatformServices::hasSystemTray()
{
    return systemTray;
}

QString FakePlatformServices::desktopFolder()
{
    return desktop;
}

bool FakePlatformServices::nextResult()
{
    // The && keeps takeFirst from an empty list, where it must not be called.
    return !resultAnswers.isEmpty() && resultAnswers.takeFirst();
}

QString FakePlatformServices::nextFile()
{
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}
