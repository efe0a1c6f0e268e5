/*
 * Builds the controls of one settings panel, moves their values to and from the plain settings,
 * and finds or produces the help text that the panel's info button opens. createAdditionalPanel
 * has to run first, because it sets the control pointers that reading, writing, enabling and
 * translating go through without a null check. The start and end times each use four spin boxes,
 * in the order hours, minutes, seconds, milliseconds; the unit labels and limits are indexed the
 * same way. A click on the info button fetches the path of ffmpeg, gets a help file for it and
 * then either opens that file or shows why there is none.
 */
#include "app/encoderpanels/additionalpanel.h"

#include "base/atomicfile.h"
#include "base/exceptionguard.h"
#include "base/msgdialogs.h"
#include "components/captionsetters.h"
#include "components/vynxflippanel.h"
#include "components/vypcombobox.h"
#include "core/apppaths.h"
#include "core/appstrings.h"
#include "core/consolerunner.h"
#include "core/coreutils.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

namespace {

const QString FFmpegHelpFileName = QStringLiteral("ffmpeg_HELP_long.txt");

// Taking the array by reference to exactly four boxes lets the compiler reject any other count.
// QSpinBox clamps to its range, so an offset outside a box's limits is shown, and later read back,
// as the nearest limit.
void setUpDowns(QSpinBox *const (&boxes)[4], const TTimeOffset &time)
{
    boxes[0]->setValue(time.Hours);
    boxes[1]->setValue(time.Minutes);
    boxes[2]->setValue(time.Seconds);
    boxes[3]->setValue(time.Milliseconds);
}

// Fills TTimeOffset by position, so the box order must match its field order: boxes showing 1, 2,
// 3 and 450 give 1 h 2 min 3 s 450 ms.
TTimeOffset upDownsTime(QSpinBox *const (&boxes)[4])
{
    return {boxes[0]->value(), boxes[1]->value(), boxes[2]->value(), boxes[3]->value()};
}

} // namespace

// Tries the cheapest source first: a file beside ffmpeg is returned whatever its age, then a
// cached one that is recent enough, and only then is ffmpeg run. error is written only on failure,
// so callers should test the returned path instead.
QString FFmpegHelpFile(const QString &ffmpegPath, const QString &cacheDir, QString &error)
{
    const QFileInfo ffmpeg(ffmpegPath);
    const QString beside = ffmpeg.dir().filePath(FFmpegHelpFileName);
    if (QFileInfo(beside).isFile())
        return beside;
    const QString cached = QDir(cacheDir).filePath(FFmpegHelpFileName);
    const QFileInfo cache(cached);
    // Equal times count as fresh. With ffmpeg dated 12:00, a cache written at 12:00 is used, while
    // one from 11:00 is produced again.
    if (cache.isFile() && cache.lastModified() >= ffmpeg.lastModified())
        return cached;
    QStringList output;
    int exitCode = -1;
    try {
        exitCode = RunConsoleApp(ffmpegPath, {QStringLiteral("-hide_banner"), QStringLiteral("-h"), QStringLiteral("long")}, output);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        return {};
    }
    // Checked before anything is written, so the output of a failed run never becomes the cached
    // help; it goes into the message instead.
    if (exitCode != 0) {
        error = QStringLiteral("\"%1 -h long\" ended with exit code %2:\n%3")
                    .arg(ffmpegPath).arg(exitCode).arg(output.join(QLatin1Char('\n')).trimmed());
        return {};
    }
    try {
        QDir().mkpath(cacheDir);
        WriteFileAtomically(cached, output.join(QLatin1Char('\n')).toUtf8());
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        return {};
    }
    return cached;
}

// The grid has five columns: captions and check boxes in column 0, the four time units in columns
// 1 to 4. The wider controls below span several of them.
void TAdditionalPanel::createAdditionalPanel(TVyNxFlipPanel &panel)
{
    fpAdditional = &panel;
    auto *grid = new QGridLayout;
    lblTimeRange = caption(fpAdditional, "lblTimeRange");
    grid->addWidget(lblTimeRange, 0, 0);
    const char *unitNames[]{"lblTimeH", "lblTimeM", "lblTimeS", "lblTimeMs"};
    for (int i = 0; i < 4; ++i) {
        lblTimeUnits[i] = caption(fpAdditional, unitNames[i]);
        grid->addWidget(lblTimeUnits[i], 0, i + 1, Qt::AlignCenter);
    }
    // Takes the member pointers by reference, so one lambda creates the controls of both rows and
    // stores them in the members.
    const auto timeRow = [&](QCheckBox *&check, QSpinBox *(&boxes)[4], int row) {
        check = new QCheckBox(fpAdditional);
        grid->addWidget(check, row, 0);
        for (int i = 0; i < 4; ++i) {
            boxes[i] = upDown(fpAdditional, 0, TimeOffsetLimits[i]);
            grid->addWidget(boxes[i], row, i + 1);
        }
    };
    timeRow(chTimeStart, udTimeStart, 1);
    timeRow(chTimeEnd, udTimeEnd, 2);
    // The settings store the index of the chosen item, so the order is part of their meaning: 0
    // does nothing, 1 closes the application, 2 shuts down the computer.
    cbAfterConversion = comboBox(fpAdditional, {QStringLiteral("Do nothing"), QStringLiteral("Close application"),
                                                QStringLiteral("Shut down the computer")});
    lblAfterConversion = caption(fpAdditional, "lblAfterConversion");
    grid->addWidget(lblAfterConversion, 3, 0);
    grid->addWidget(cbAfterConversion, 3, 1, 1, 4);
    meParams = new QPlainTextEdit(fpAdditional);
    meParams->setFixedHeight(50);
    auto *help = new QPushButton(QStringLiteral("INFO"), fpAdditional);
    help->setObjectName(QStringLiteral("btnFFmpegHelp"));
    // An exception must not escape into Qt's event loop, hence the guard. The lambda keeps this,
    // so the object must live as long as the button can be clicked.
    QObject::connect(help, &QPushButton::clicked, help, [this] { GuardExceptions([this] { btnFFmpegHelpClick(); }); });
    lblFFmpegParams = caption(fpAdditional, "lblFFmpegParams");
    grid->addWidget(lblFFmpegParams, 4, 0, 1, 4);
    grid->addWidget(help, 4, 4);
    grid->addWidget(meParams, 5, 0, 1, 5);
    // Needs a panel that already has a QVBoxLayout, otherwise the cast gives null. The layout
    // takes ownership of the grid.
    qobject_cast<QVBoxLayout *>(fpAdditional->layout())->addLayout(grid);
}

// Offsets are read even when their check box is off, so a typed time survives while it is not in
// use.
void TAdditionalPanel::readAdditionalSettings(TEncoderSettings &s) const
{
    s.TimeStart = chTimeStart->isChecked();
    s.TimeStartOffset = upDownsTime(udTimeStart);
    s.TimeEnd = chTimeEnd->isChecked();
    s.TimeEndOffset = upDownsTime(udTimeEnd);
    s.AfterConversion = cbAfterConversion->currentIndex();
    s.Params = meParams->toPlainText();
}

void TAdditionalPanel::writeAdditionalSettings(const TEncoderSettings &s)
{
    chTimeStart->setChecked(s.TimeStart);
    setUpDowns(udTimeStart, s.TimeStartOffset);
    chTimeEnd->setChecked(s.TimeEnd);
    setUpDowns(udTimeEnd, s.TimeEndOffset);
    setComboIndex(cbAfterConversion, s.AfterConversion);
    meParams->setPlainText(s.Params);
}

void TAdditionalPanel::enableAdditionalControls(const TEncoderControlStates &states)
{
    for (int i = 0; i < 4; ++i) {
        udTimeStart[i]->setEnabled(states.TimeStart);
        udTimeEnd[i]->setEnabled(states.TimeEnd);
    }
}

void TAdditionalPanel::setAdditionalTexts(const TMainModuleStrings &t)
{
    fpAdditional->SetCaption(t.cpAdditional);
    const std::pair<QLabel *, QString> labels[]{
        {lblTimeRange, t.gbTimeRange},          {lblTimeUnits[0], t.lblTimeH},
        {lblTimeUnits[1], t.lblTimeM},          {lblTimeUnits[2], t.lblTimeS},
        {lblTimeUnits[3], t.lblTimeMs},         {lblAfterConversion, t.lblAfterConversion},
        {lblFFmpegParams, t.gbFFmpegParams},
    };
    for (const auto &[label, text] : labels)
        SetLabelCaption(*label, text);
    SetButtonCaption(*chTimeStart, t.chTimeStart);
    SetButtonCaption(*chTimeEnd, t.chTimeEnd);
    // Replaces the texts in place from item 0, in the same order as the items were created.
    setItemTexts(cbAfterConversion, 0, {t.cbAfterConversion_DoNothing, t.cbAfterConversion_CloseApplication,
                                        t.cbAfterConversion_CloseWindows});
}

void TAdditionalPanel::btnFFmpegHelpClick()
{
    QWidget *owner = fpAdditional->window();
    // Calling an empty std::function would throw, so an unset one counts as an empty path, which
    // then fails the isFile test and leads to the not-found message.
    const QString ffmpeg = m_ffmpegPath ? m_ffmpegPath() : QString();
    if (!QFileInfo(ffmpeg).isFile()) {
        ShowFFmpegNotFoundMsg(owner);
        return;
    }
    QString error;
    const QString helpFile = FFmpegHelpFile(ffmpeg, m_helpCacheDir, error);
    if (helpFile.isEmpty())
        WinMsgWarning(QStringLiteral("The help of FFmpeg could not be written:\n\n%1").arg(error),
                      QLatin1String(ErrorBoxCaption), owner);
    else
        openHelpFile(helpFile, owner);
}
