/*
 * Shows the about box: a fixed template in four coloured bands whose placeholders are filled with
 * program and tool versions before an HTML label displays it. The constructor makes the label and
 * the template before SetLang, which needs both. The tools are asked for their versions only after
 * the box has been shown, and the text is then filled again. Hiding the box marks those versions
 * as out of date, so the next showing asks anew.
 */
#include "app/windows/formabout.h"

#include "base/exceptionguard.h"
#include "base/windowactions.h"
#include "components/htmltextlabel.h"
#include "core/apppaths.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QTimer>
#include <QVBoxLayout>

TFormAbout *FormAbout = nullptr;

// Can be replaced to supply versions from elsewhere. The default reads AppParams at each call, not
// at start-up, so tool paths changed in between count.
std::function<TToolVersions()> TFormAbout::ToolVersionsReader = [] { return ReadToolVersions(AppParams); };

namespace {

constexpr int DesignedClientWidth = 605;
constexpr int DesignedClientHeight = 624;
constexpr int FrameMargin = 3;
constexpr TColor FrameColor{0x515151};
constexpr TColor BorderColor{0x3F3F3F};
constexpr TColor LinkColor{0xB85C01};
constexpr TColor LinkHoverColor{0x0000E6};

// A list item of the last band: the project's name as a link to its page, and what it does here.
QString libraryItem(const QString &name, const QString &address, const QString &use)
{
    return QStringLiteral("<LI><A:%1>%2</A> <FC:#505050>%3</FC><BR>").arg(address, name, use);
}

// Each band starts on a line of its own with its background and, below the first, a top line.
// That line is left-aligned: centring would move the top line's start to the middle.
QString bandStart(const char *background, const char *line)
{
    QString start = QStringLiteral("<L><BBC:%1>").arg(QLatin1StringView(background));
    if (line)
        start += QStringLiteral("<LN:%1>").arg(QLatin1StringView(line));
    return start + QStringLiteral("</L><BR>");
}

QString toolBand(const char *background, const char *line, const QString &name, const QString &placeholder,
                 const QString &address)
{
    // Each piece receives its value before the pieces are joined, so the "%1" of one cannot take
    // the value of another. The address serves both as link target and as visible text.
    return bandStart(background, line) + QStringLiteral("<FN:Tahoma><FS:13><B>%1</B></FS></FN><BR>").arg(name)
           + QStringLiteral("<FN:Consolas><FS:11>%1</FS></FN><BR>").arg(placeholder)
           + QStringLiteral("<A:%1>%1</A><BR><BR>").arg(address);
}

// The about text with its placeholders, centred, in four bands.
QString designText()
{
    QString text = QStringLiteral("<FC:clBlack><FN:Verdana><C>");
    text += bandStart("#FDF4B7", nullptr);
    text += QStringLiteral("<FN:Tahoma><FS:14><B>%APP_NAME%</B></FS></FN><BR><BR>"
                           "<FS:11>Version %APP_VERSION%</FS><BR>"
                           "<FS:10>%APP_DATE%</FS><BR>"
                           "<FS:10>%APP_LICENSE%</FS><BR><BR>");
    text += toolBand("#C8E9FD", "#9ED9FC", QStringLiteral("FFmpeg"), QStringLiteral("%FFMPEG_VERSION%"),
                     QStringLiteral("https://ffmpeg.org"));
    text += toolBand("#EEDBEE", "#DDB9DD", QStringLiteral("MediaInfo"), QStringLiteral("%MEDIAINFO_VERSION%"),
                     QStringLiteral("https://mediaarea.net/MediaInfo"));
    text += bandStart("#D2E8DA", "#A9D3BA");
    text += QStringLiteral("<FS:10><B>Other open source projects used in the program</B></FS><BR><BR><L>");
    // qVersion() names the Qt library loaded at run time, which may differ from the one the
    // program was compiled with.
    text += libraryItem(QStringLiteral("Qt %1").arg(QLatin1StringView(qVersion())), QStringLiteral("https://www.qt.io"),
                        QStringLiteral("windows, pictures and text"));
    text += libraryItem(QStringLiteral("zlib"), QStringLiteral("https://zlib.net"),
                        QStringLiteral("the packed program resources"));
    text += libraryItem(QStringLiteral("MediaInfo library"), QStringLiteral("https://mediaarea.net/MediaInfo"),
                        QStringLiteral("media file facts"));
    text += libraryItem(QStringLiteral("FFmpeg: ffmpeg, ffprobe, ffplay"), QStringLiteral("https://ffmpeg.org"),
                        QStringLiteral("conversion, facts and previews"));
    // Closes the left-aligned part opened after the heading of the last band.
    return text + QStringLiteral("</L>");
}

// The date this source was compiled, as "2021.01.29".
QString buildDate()
{
    // __DATE__ pads a one-digit day with a second blank ("Jan  5"); simplified() makes it one, as
    // the format expects. Month and day then come out as 01.05.
    const QDate date = QDate::fromString(QStringLiteral(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return date.toString(QStringLiteral("yyyy.MM.dd"));
}

// The shortcut of the main window's about command, so that whatever opens the box also closes it.
QKeySequence aboutShortcut()
{
    // Finds the command by its object name, in the first window that has it. Without one the empty
    // key sequence is returned, and Escape still closes the box.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (const auto *action = window->findChild<QAction *>(QStringLiteral("actAbout")))
            return action->shortcut();
    }
    return QKeySequence();
}

} // namespace

// Tells two kinds of absence apart. No value at all means the tools have not been asked, and an
// ellipsis stands in; a value with an empty version falls back to the program's own constant. An
// empty FFmpeg with MediaInfo "1.2" gives FFmpegToolsVersion and "MediaInfo 1.2".
TAboutValues AboutValues(const std::optional<TToolVersions> &found)
{
    const QString unknown = QStringLiteral("\u2026");
    const TToolVersions versions = found.value_or(TToolVersions{unknown, unknown});
    TAboutValues values;
    values.AppName = QStringLiteral("Kavrin");
    values.AppVersion = QStringLiteral("%1  %2-bit").arg(ProgramVersion).arg(BuildBits);
    values.AppDate = buildDate();
    values.AppLicense = QStringLiteral("Open source");
    values.FFmpegVersion = versions.FFmpeg.isEmpty() ? QString(FFmpegToolsVersion) : versions.FFmpeg;
    values.MediaInfoVersion = QStringLiteral("MediaInfo %1")
                                  .arg(versions.MediaInfo.isEmpty() ? QString(MediaInfoVersion) : versions.MediaInfo);
    return values;
}

QString FillAboutText(const QString &design, const TAboutValues &values)
{
    const std::pair<const char *, const QString *> placeholders[] = {
        {"%APP_NAME%", &values.AppName},           {"%APP_VERSION%", &values.AppVersion},
        {"%APP_DATE%", &values.AppDate},           {"%APP_LICENSE%", &values.AppLicense},
        {"%FFMPEG_VERSION%", &values.FFmpegVersion}, {"%MEDIAINFO_VERSION%", &values.MediaInfoVersion},
    };
    // Works on a copy, because the template must keep its placeholders for the next filling.
    QString text = design;
    for (const auto &[placeholder, value] : placeholders) {
        const QLatin1StringView name(placeholder);
        // Replaces the first occurrence only, in any letter case. A placeholder the design lacks
        // gives -1 and is skipped.
        const qsizetype at = text.indexOf(name, 0, Qt::CaseInsensitive);
        if (at >= 0)
            text.replace(at, name.size(), *value);
    }
    return text;
}

// CustomizeWindowHint switches off the default title-bar elements, so the title, system menu and
// close button are asked for one by one.
TFormAbout::TFormAbout(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormAbout"));
    createControls();
    httText = designText();
    SetLang();
    setFixedSize(DesignedClientWidth, DesignedClientHeight);
    OpenCentredOnOwner(*this);
}

void TFormAbout::createControls()
{
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    QPalette framePalette = palette();
    // The same grey as FrameColor. It shows as a frame 3 pixels wide, the layout margin, around
    // the label.
    framePalette.setColor(QPalette::Window, QColor(0x51, 0x51, 0x51));
    setPalette(framePalette);
    TFont font;
    font.SetName(QStringLiteral("Segoe UI"));
    font.SetSize(9);
    setFont(font.ToQFont());

    actEsc = AddWindowAction(*this, "actEsc", Qt::Key_Escape, [this] { actCloseExecute(); });
    // The shortcut is looked up once, while the box is created; a later change of the main
    // command's key is not followed.
    actClose = AddWindowAction(*this, "actClose", aboutShortcut(), [this] { actCloseExecute(); });

    htt = new TQmHTMLText2(this);
    htt->setObjectName(QStringLiteral("htt"));
    font.SetColor(clBlack);
    htt->SetFont(font);
    htt->SetColor(FrameColor);
    htt->Border().Pen().SetColor(BorderColor);
    htt->Border().SetVisible(true);
    htt->SetExtraLineSpacing(1);
    htt->StyleLinkNormal().SetFontColor(LinkColor);
    htt->StyleLinkHover().SetFontColor(LinkHoverColor);
    htt->StyleLinkHover().SetUnderline(true);
    htt->TagLIParams().SetMargin(60);
    // Given this window as parent, the layout installs itself and is owned by it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(FrameMargin, FrameMargin, FrameMargin, FrameMargin);
    layout->addWidget(htt);
}

void TFormAbout::readToolVersions()
{
    // Turns away a second read that begins while the reader is still at work, as could happen if
    // it lets events through.
    if (m_readingVersions)
        return;
    m_readingVersions = true;
    // An empty reader is allowed: it gives empty versions, for which AboutValues puts in the
    // constants.
    const TToolVersions versions = ToolVersionsReader ? ToolVersionsReader() : TToolVersions{};
    m_readingVersions = false;
    // Stored before UpdateHtmlText, which takes the versions from here.
    m_versions = versions;
    m_versionsFresh = true;
    UpdateHtmlText();
}

// Only the caption depends on the language; the text comes from the fixed template. This also
// gives the label its first text, during construction.
void TFormAbout::SetLang()
{
    setWindowTitle(CurrentAppStrings().About.Caption);
    UpdateHtmlText();
}

// The box keeps its own colours in every style; the method lets ApplyStyleToAllWindows treat it
// like the other windows.
void TFormAbout::SetStyleColors(const QString &styleName)
{
    Q_UNUSED(styleName);
}

void TFormAbout::UpdateHtmlText()
{
    htt->SetText(FillAboutText(httText, AboutValues(m_versions)));
}

void TFormAbout::actCloseExecute()
{
    close();
}

// The timer is tied to this object, so it does not fire into a box destroyed in the meantime. The
// guard is there because an exception must not travel through Qt's event loop.
void TFormAbout::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Being restored from the minimised state also brings a show event; the versions are still
    // fresh then and are not read again.
    if (m_versionsFresh)
        return;
    // The tools may have changed while the box was hidden; asked once the box is on screen.
    QTimer::singleShot(0, this, [this] { GuardExceptions([this] { readToolVersions(); }); });
}

void TFormAbout::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, as when the box is minimised, and leaves
    // the versions valid. close() hides the box from within the program and so makes them stale.
    if (!event->spontaneous())
        m_versionsFresh = false;
}
