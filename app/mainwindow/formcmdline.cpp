#include "app/mainwindow/formcmdline.h"

#include "app/conversion/outputnames.h"
#include "app/mainwindow/formmain.h"
#include "base/colors.h"
#include "base/windowactions.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/commandline.h"
#include "core/coreutils.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TFormCmdLine *FormCmdLine = nullptr;

namespace {

// The memo's designed colour (light yellow), and the text on it.
constexpr TColor MemoColor(0xE1FBFD);
constexpr TColor MemoTextColor(0x000000);

// One pass: its arguments with the output (the last one) shown as the quoted example name; the
// first "-vn" starts a new line when breakBeforeVn is set, which it then clears.
QString passText(QStringList args, const QString &exampleName, bool &breakBeforeVn)
{
    args.removeLast();
    const QString example = QLatin1Char(' ') + DisplayCommandLine(exampleName, {});
    const qsizetype vn = breakBeforeVn ? args.indexOf(QStringLiteral("-vn")) : -1;
    if (vn <= 0)
        return DisplayArgs(args) + example;
    breakBeforeVn = false;
    return DisplayArgs(args.first(vn)) + QLatin1Char('\n') + DisplayArgs(args.sliced(vn)) + example;
}

// A pass whose settings failed: its text, ending with the quoted output path, with the example
// name in place of that path.
QString failedPassText(const QString &text, const QString &fOut, const QString &exampleName)
{
    const QString output = QLatin1Char('"') + fOut + QLatin1Char('"');
    const QString head = text.endsWith(output) ? text.chopped(output.size()) : text + QLatin1Char(' ');
    return head + DisplayCommandLine(exampleName, {});
}
} // namespace

QString CmdLineExampleName(const TEncoderSettings &settings, TDateTime now)
{
    QString name = QStringLiteral("output_file") + GetExt(true);
    ProcessFileName(name, settings, now);
    return name.trimmed();
}

QString CmdLineViewerText(const TEncodingParams &ep, const QString &exampleName)
{
    bool breakBeforeVn = true;
    const auto pass = [&](const QStringList &args, const QString &text) {
        return args.isEmpty() ? failedPassText(text, ep.fOut, exampleName) : passText(args, exampleName, breakBeforeVn);
    };
    if (ep.bVideo2Pass)
        return pass(ep.Args_1stPass, ep.Params_1stPass) + QLatin1Char('\n') + pass(ep.Args_2ndPass, ep.Params_2ndPass);
    return pass(ep.Args_OnePass, ep.Params_OnePass);
}

void TFormCmdLine::ShowCmdLines(const TSelectedRowSource &source)
{
    const quint64 refresh = ++m_refreshes;
    TVideoFileInfo inputFileInfo;
    const TEncodingParams ep = CmdLineParams(source, inputFileInfo);
    if (refresh != m_refreshes)
        return;
    const QString text = CmdLineViewerText(ep, CmdLineExampleName(source.Settings));
    SetLang();
    SetMemoText(DisplayCommandLine(ep.ffmpeg, {}), text, QString());
    show();
}

TFormCmdLine::TFormCmdLine(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormCmdLine"));
    setMinimumSize(500, 150);
    resize(700, 400);

    me = new QPlainTextEdit(this);
    me->setObjectName(QStringLiteral("me"));
    me->setReadOnly(true);
    me->setFrameShape(QFrame::NoFrame);
    me->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    me->clear();
    me->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    me->setFont(MonospaceFont(AppParams.MonospaceFont));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(me);

    actEsc = AddWindowAction(*this, "actEsc", Qt::Key_Escape, [this] { actEscExecute(); });

    SetLang();
    SetStyleColors(AppParams.StyleName);
}

void TFormCmdLine::SetMemoText(const QString &ffmpeg, const QString &params, const QString &fOut)
{
    me->setUpdatesEnabled(false);
    me->setPlainText(ffmpeg + QLatin1Char('\n') + params + QLatin1Char('\n') + fOut);
    me->setUpdatesEnabled(true);
}

void TFormCmdLine::SetLang()
{
    setWindowTitle(CurrentAppStrings().Main.CommandLineInfo);
}

void TFormCmdLine::SetStyleColors(const QString &styleName)
{
    Q_UNUSED(styleName);
    // The designed colour with its dark text would glare under a dark palette: keep that one's own.
    QPalette memoPalette = QApplication::palette(me);
    if (memoPalette.color(QPalette::Base).lightness() >= 128) {
        memoPalette.setColor(QPalette::Base, TColorToQColor(MemoColor));
        memoPalette.setColor(QPalette::Text, TColorToQColor(MemoTextColor));
    }
    me->setPalette(memoPalette);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, memoPalette.color(QPalette::Base));
    setPalette(windowPalette);
}

void TFormCmdLine::actEscExecute()
{
    close();
}

void TFormCmdLine::showEvent(QShowEvent *event)
{
    // Opens centred on the main window the first time; later it stays where the user put it.
    if (!m_placed && FormMain)
        move(FormMain->frameGeometry().center() - rect().center());
    m_placed = true;
    QWidget::showEvent(event);
}
