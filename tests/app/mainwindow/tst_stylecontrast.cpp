#include "app/encoderpanels/encoderpanels.h"
#include "app/encoderpanels/profilepanel.h"
#include "app/mainwindow/formcmdline.h"
#include "app/mainwindow/formmain.h"
#include "app/mainwindow/formoptions.h"
#include "app/mainwindow/windowlooks.h"
#include "app/settings/profiles.h"
#include "app/windows/formcheckupdate.h"
#include "app/windows/formlistfileedit.h"
#include "app/windows/formtoolsinfo.h"
#include "base/colors.h"
#include "components/headerpanel.h"
#include "components/nextgrid.h"
#include "components/vynxflippanel.h"
#include "components/vypdoublelabel.h"
#include "components/vyphtmlhint.h"
#include "components/vyppngbutton.h"
#include "core/appstate.h"
#include "core/ffmpegbanner.h"
#include "core/formerrors.h"
#include "core/formprogress.h"
#include "core/levelprogressbar.h"
#include "core/stylecolors.h"
#include "core/visualstyles.h"
#include "fileinfo/formfileinfo.h"
#include "fileinfo/hexeditor/hexeditorex.h"
#include "tests/support/builtprogram.h"
#include "tests/support/installedmediainfo.h"
#include "tests/support/mediafixtures.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QFileInfo>
#include <QTabWidget>
#include <QToolBar>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QtTest>

#include <array>
#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(TColor)

namespace {

// The texts of every window must keep at least this contrast to their background.
constexpr double MinimumContrast = 3.0;

const QString ShippedStylesDir = QFileInfo(BuiltProgram()).dir().filePath(QStringLiteral("styles"));

// A text colour on its background, and where it is drawn.
struct TTextOnBackground
{
    QString Where;
    QColor Text;
    QColor Background;
};

double relativeLuminance(const QColor &color)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

// The contrast ratio of the web content accessibility guidelines: 1 (none) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b)
{
    const double lighter = std::max(relativeLuminance(a), relativeLuminance(b));
    const double darker = std::min(relativeLuminance(a), relativeLuminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

QColor rgb(TColor color)
{
    return TColorToQColor(ColorToRGB(color));
}

// The palette's text roles on their backgrounds; the style files' disabled texts too.
QList<TTextOnBackground> paletteTexts(const QPalette &palette, bool withDisabled)
{
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[]{
        {QPalette::WindowText, QPalette::Window},        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},        {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase},  {QPalette::Text, QPalette::AlternateBase},
    };
    QList<TTextOnBackground> texts;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (group == QPalette::Disabled && !withDisabled)
            continue;
        for (const auto &[text, background] : pairs) {
            if (group == QPalette::Disabled && text == QPalette::HighlightedText)
                continue;
            texts.append({QStringLiteral("palette group %1 role %2 on %3").arg(group).arg(text).arg(background),
                          palette.color(group, text), palette.color(group, background)});
        }
    }
    return texts;
}

// What lies behind a transparent control: the body of the flip panel, header panel or page it sits
// on, or the window. A control that fills its own background lies on that.
QColor backgroundBehind(const QWidget *widget)
{
    if (widget->autoFillBackground())
        return widget->palette().color(widget->backgroundRole());
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (const auto *panel = dynamic_cast<const TVyNxFlipPanel *>(parent))
            return rgb(panel->Color());
        if (const auto *panel = dynamic_cast<const THeaderPanel *>(parent))
            return rgb(panel->Color());
        if (parent->autoFillBackground() || qobject_cast<const QTabWidget *>(parent) || parent->isWindow())
            return parent->palette().color(parent->backgroundRole());
    }
    return widget->palette().color(QPalette::Window);
}

// A style sheet draws the widget: its palette does not tell the colours (the skins are checked apart).
bool underStyleSheet(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget())
        if (!widget->styleSheet().isEmpty())
            return true;
    return false;
}

// The colour of a property in the first rule of the sheet whose selector is exactly selector.
QColor sheetColor(const QString &sheet, const QString &selector, const QString &property)
{
    const QRegularExpression rule(QStringLiteral("(^|\\n)") + QRegularExpression::escape(selector) + QStringLiteral(" \\{([^}]*)\\}"));
    const QString body = rule.match(sheet).captured(2);
    const QRegularExpression value(QStringLiteral("(^|;)\\s*") + property + QStringLiteral(":\\s*(#[0-9A-Fa-f]{6})"));
    return QColor(value.match(body).captured(2));
}

// The texts of the tool bar and the menus that a skin's sheet draws.
QList<TTextOnBackground> skinTexts(const QString &sheet)
{
    if (sheet.isEmpty())
        return {};
    return {{QStringLiteral("skin tool button"), sheetColor(sheet, QStringLiteral("QToolBar QToolButton"), QStringLiteral("color")),
             sheetColor(sheet, QStringLiteral("QToolBar"), QStringLiteral("background"))},
            {QStringLiteral("skin menu bar"), sheetColor(sheet, QStringLiteral("QMenuBar"), QStringLiteral("color")),
             sheetColor(sheet, QStringLiteral("QMenuBar"), QStringLiteral("background"))},
            {QStringLiteral("skin menu"), sheetColor(sheet, QStringLiteral("QMenu"), QStringLiteral("color")),
             sheetColor(sheet, QStringLiteral("QMenu"), QStringLiteral("background"))}};
}

// The widget's named ancestors and its own name.
QString namedPath(const QWidget *widget)
{
    QStringList names;
    for (const QObject *object = widget; object; object = object->parent())
        if (!object->objectName().isEmpty())
            names.prepend(object->objectName());
    return names.join(u'/');
}

// The texts of the enabled controls of a window: captions on what lies behind them, edits on their
// base, buttons on their face.
QList<TTextOnBackground> controlTexts(const QWidget &window)
{
    QList<TTextOnBackground> texts;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isEnabled() || underStyleSheet(widget))
            continue;
        const QPalette &palette = widget->palette();
        const QString where = namedPath(widget) + u' ' + QLatin1String(widget->metaObject()->className()) + u' '
                              + widget->property("text").toString();
        const auto *label = qobject_cast<const QLabel *>(widget);
        if ((label && !label->text().isEmpty()) || qobject_cast<const QCheckBox *>(widget)
            || qobject_cast<const QRadioButton *>(widget))
            texts.append({where, palette.color(widget->foregroundRole()), backgroundBehind(widget)});
        else if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
                 || qobject_cast<const QPlainTextEdit *>(widget))
            texts.append({where, palette.color(QPalette::Text), palette.color(QPalette::Base)});
        else if (qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget))
            texts.append({where, palette.color(QPalette::ButtonText), palette.color(QPalette::Button)});
    }
    return texts;
}

// The controls of a window that show a light box: an edit, list or button face whose background is
// nearer white than black.
QStringList lightBoxes(const QWidget &window)
{
    QStringList boxes;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (underStyleSheet(widget))
            continue;
        const bool edit = qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
                          || qobject_cast<const QPlainTextEdit *>(widget);
        const bool face = qobject_cast<const QComboBox *>(widget) || qobject_cast<const QPushButton *>(widget);
        const bool pngButton = dynamic_cast<const TVypPngButton *>(widget) != nullptr;
        if (!edit && !face && !pngButton)
            continue;
        // A PNG button paints its face from the colour map of its style: the face is read beside the text.
        const QColor background = pngButton ? const_cast<QWidget *>(widget)->grab().toImage().pixelColor(4, widget->height() / 2)
                                            : widget->palette().color(edit ? QPalette::Base : QPalette::Button);
        if (background.lightnessF() > 0.5)
            boxes << namedPath(widget) + u' ' + QLatin1String(widget->metaObject()->className()) + u' ' + background.name();
    }
    return boxes;
}

// The colour a flip panel writes a caption in: a colour of the palette is kept readable on the header.
QColor captionColor(TColor font, TColor header)
{
    return rgb(font.isSystemColor() ? ReadableTextColor(header, font) : font);
}

// The texts the main window draws itself: the grid's cells, headers, footers and selection, the flip
// panels' captions on their headers, the hint and the profile list.
QList<TTextOnBackground> mainWindowOwnTexts(TFormMain &form)
{
    QList<TTextOnBackground> texts;
    const TNextGrid &grid = *form.Grid();
    for (int index = 0; index < grid.Columns().Count(); ++index) {
        const TGridColumn &column = grid.Columns()[index];
        const QString name = QStringLiteral("grid column %1 ").arg(index);
        texts.append({name + "cell", rgb(column.FontColor), rgb(column.Color)});
        texts.append({name + "header", rgb(column.HeaderFontColor), rgb(column.HeaderColor)});
        texts.append({name + "footer", rgb(column.FooterFontColor), rgb(column.FooterColor)});
    }
    texts.append({QStringLiteral("grid selection"), rgb(grid.HighlightTextColor()), rgb(grid.SelectionColor())});
    TEncoderPanels &panels = *form.SettingsPanels();
    for (TVyNxFlipPanel *panel : {panels.fpOutput, panels.fpVideo, panels.fpAudio, panels.fpAdditional, form.Profiles().Panel()}) {
        for (const TColor header : {panel->HeaderColor(), panel->HeaderColorTo()}) {
            texts.append({panel->objectName() + " caption", captionColor(panel->HeaderFont().Color(), header), rgb(header)});
            texts.append({panel->objectName() + " right caption", captionColor(panel->RightCaptionFont().Color(), header), rgb(header)});
        }
    }
    const TVypHtmlHintModeColors &hint = form.findChild<TVypHtmlHint *>()->Appearance().LightModeColors();
    texts.append({QStringLiteral("hint"), rgb(hint.Text), rgb(hint.Background)});
    const TProfileComboBox &profiles = *form.Profiles().ComboBox();
    const QColor paletteText = profiles.palette().color(QPalette::WindowText);
    const TColor windowText = RGBToColor(quint8(paletteText.red()), quint8(paletteText.green()), quint8(paletteText.blue()));
    for (const int entry : {0, 1}) {
        const TProfileEntryLook look = ProfileEntryLook(entry, QStringLiteral("entry"), nullptr, profiles.StyleName(),
                                                        windowText, false);
        texts.append({QStringLiteral("profile entry %1").arg(entry), rgb(look.TextColor), rgb(look.Background)});
    }
    return texts;
}

// The texts a grid draws itself: headers and the cells of every row as its colouring events leave them.
QList<TTextOnBackground> gridTexts(const TNextGrid &grid)
{
    QList<TTextOnBackground> texts;
    const TGridColumns &columns = grid.Columns();
    for (int index = 0; index < columns.Count(); ++index) {
        if (!columns.Visible(index))
            continue;
        const QString name = grid.objectName() + QStringLiteral(" column %1 ").arg(index);
        if (grid.ShowHeader())
            texts.append({name + "header", rgb(columns[index].HeaderFontColor), rgb(columns[index].HeaderColor)});
        for (int row = 0; row < grid.Model().RowCount(); ++row) {
            for (const TCellState state : {TCellState{}, TCellState(csSelected)}) {
                TColor cell = state ? grid.SelectionColor() : columns[index].Color;
                TColor lines = grid.GridLinesColor();
                TColor text = state ? grid.HighlightTextColor() : columns[index].FontColor;
                bool bold = false;
                if (grid.OnCellColoring)
                    grid.OnCellColoring(nullptr, index, row, cell, lines, state);
                if (grid.OnCellFormating)
                    grid.OnCellFormating(nullptr, index, row, text, bold, state);
                texts.append({name + QStringLiteral("row %1%2").arg(row).arg(state ? " selected" : ""), rgb(text), rgb(cell)});
            }
        }
    }
    return texts;
}

// The texts the file information window draws itself: the header panels' captions, the two-part
// labels, both grids and the hex view's digits.
QList<TTextOnBackground> fileInfoOwnTexts(TFormFileInfo &form)
{
    QList<TTextOnBackground> texts;
    for (const THeaderPanel *panel : form.findChildren<THeaderPanel *>()) {
        const QColor paletteText = QApplication::palette(panel).color(QPalette::WindowText);
        const TColor caption = ReadableTextColor(panel->HeaderColor(), RGBToColor(quint8(paletteText.red()), quint8(paletteText.green()),
                                                                                 quint8(paletteText.blue())));
        texts.append({panel->objectName() + " caption", rgb(caption), rgb(panel->HeaderColor())});
    }
    for (TVypDoubleLabel *label : form.findChildren<TVypDoubleLabel *>()) {
        if (!label->isEnabled())
            continue;
        texts.append({label->objectName() + " caption", rgb(label->Font().Color()), backgroundBehind(label)});
        // A value without a box of its own lies on what is behind the label.
        const QColor box = label->RightCaptionColor() == clNone ? backgroundBehind(label) : rgb(label->RightCaptionColor());
        if (!label->RightCaption().isEmpty())
            texts.append({label->objectName() + " value", rgb(label->RightCaptionFont().Color()), box});
    }
    for (const TNextGrid *grid : form.findChildren<TNextGrid *>())
        texts += gridTexts(*grid);
    const THexEditorAppearance &hex = form.findChild<TVyHexEditorEx *>()->Appearance();
    for (const TColor digits : {hex.HexInputArea().OddColumnTextColor(), hex.HexInputArea().EvenColumnTextColor()}) {
        texts.append({QStringLiteral("hex digits"), rgb(digits), rgb(hex.BackgroundColor())});
        texts.append({QStringLiteral("hex digits in the active area"), rgb(digits), rgb(hex.HexInputArea().ActiveColor())});
    }
    return texts;
}

// The frames of the check boxes a window shows, each on the panel it lies on: the frame's pixel at the
// middle of the box's left edge, the panel's pixel just above the box.
QList<TTextOnBackground> shownCheckBoxFrames(QWidget &window)
{
    QList<TTextOnBackground> frames;
    const QImage image = window.grab().toImage();
    for (const QCheckBox *box : window.findChildren<QCheckBox *>()) {
        if (!box->isVisibleTo(&window) || !box->isEnabled() || underStyleSheet(box))
            continue;
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const QPoint frame = box->mapTo(&window, QPoint(indicator.left(), indicator.center().y()));
        const QPoint panel = box->mapTo(&window, QPoint(indicator.center().x(), indicator.top() - 1));
        // A box scrolled out of sight, or partly, is read where it shows: within each of its parents.
        QRect shown = window.rect();
        for (const QWidget *area = box; area != &window; area = area->parentWidget())
            shown &= QRect(area->mapTo(&window, QPoint(0, 0)), area->size());
        if (!shown.contains(frame) || !shown.contains(panel))
            continue;
        frames.append({namedPath(box) + QStringLiteral(" check box frame"), image.pixelColor(frame), image.pixelColor(panel)});
    }
    return frames;
}

// The frames of every check box of a window: with its flip panels open, on every page of its tabs.
QList<TTextOnBackground> checkBoxFrames(QWidget &window)
{
    for (TVyNxFlipPanel *panel : window.findChildren<TVyNxFlipPanel *>())
        panel->SetExpanded(true);
    QList<TTextOnBackground> frames = shownCheckBoxFrames(window);
    for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            frames += shownCheckBoxFrames(window);
        }
        tabs->setCurrentIndex(shown);
    }
    return frames;
}

// The windows the check reads, the main window first.
QList<QWidget *> checkedWindows(QWidget *main)
{
    return {main, FormProgress, FormErrors, FormCmdLine, FormFileInfo, FormToolsInfo};
}

} // namespace

// Under every shipped visual style and the system look, every text of the main, progress, error,
// command-line, file information (showing a generated clip) and tools windows reads against its background; under a dark style no control is a light box.
// The frames of the check boxes of those windows and the options window stand out from their panels.
class TestStyleContrast : public QObject
{
    Q_OBJECT

    QTemporaryDir m_programDir;
    std::unique_ptr<TFormMain> m_form;
    std::array<TColor, 5> m_linkColoursAtStart{};

    // The file information window shows one clip, read once, under every style.
    void showGeneratedClip()
    {
        AppParams.ffmpeg = TestFFmpegPath();
        AppParams.ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
        AppParams.MediaInfoDll = InstalledMediaInfoLibrary(QCoreApplication::applicationDirPath());
        if (AppParams.ffmpeg.isEmpty() || AppParams.ffprobe.isEmpty())
            QSKIP("ffmpeg or ffprobe is missing");
        const QString clip = m_programDir.filePath(QStringLiteral("clip.mkv"));
        TestMediaSpec spec;
        spec.audioStreams = 2;
        QCOMPARE(GenerateTestMedia(clip, spec), QString());
        TVideoFileInfo info;
        ReadVideoFileInfoFFmpeg(clip, AppParams.ffmpeg, info);
        FormFileInfo->UpdateList(info, 1, 1);
        QVERIFY(QTest::qWaitFor([] { return !FormFileInfo->Pending(); }, 60000));
        QVERIFY(FormFileInfo->findChild<TNextGrid *>(QStringLiteral("ngStreams"))->Model().RowCount() >= 3);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_programDir.isValid());
        const QDir shipped(ShippedStylesDir);
        QVERIFY(QDir().mkpath(m_programDir.filePath(QStringLiteral("styles"))));
        for (const QString &name : shipped.entryList({QStringLiteral("*.kvs")}, QDir::Files))
            QVERIFY(QFile::copy(shipped.filePath(name), m_programDir.filePath(QStringLiteral("styles/") + name)));
        m_form = std::make_unique<TFormMain>(m_programDir.path());
        FormMain = m_form.get();
        FormProgress = new TFormProgress();
        FormErrors = new TFormErrors();
        FormCmdLine = new TFormCmdLine();
        for (int link = 0; link < 5; ++link)
            m_linkColoursAtStart[size_t(link)] = AppColors[scsWindows][TStyleColor(scLinkNormal + link)];
        FormFileInfo = new TFormFileInfo();
        FormToolsInfo = new TFormToolsInfo();
        FormToolsInfo->SetReport(QStringLiteral("FFmpeg\n  File name:        /usr/bin/ffmpeg\n"));
        showGeneratedClip();
    }

    void cleanupTestCase()
    {
        ApplyStyleToAllWindows(QStringLiteral("Windows"));
        for (QWidget *window : std::initializer_list<QWidget *>{FormProgress, FormErrors, FormCmdLine, FormFileInfo, FormToolsInfo})
            delete window;
        FormFileInfo = nullptr;
        FormToolsInfo = nullptr;
        FormProgress = nullptr;
        FormErrors = nullptr;
        FormCmdLine = nullptr;
        FormMain = nullptr;
        m_form.reset();
        FreeMainGlobals();
    }

    void everyShippedStyleIsListed()
    {
        QStringList expected{"Windows", "Auric", "Auric Mod", "Carbon", "CHARCOAL DARK SLATE", "CHARCOAL DARK SLATE MOD",
                             "Cobalt XEMedia", "Glossy", "Glow", "Iceberg Classico", "Jet", "Luna", "Luna Mod", "Onyx",
                             "Silver", "Slate Classico", "Slate Classico Mod", "TabletDark"};
        QCOMPARE(VisualStyles->StyleNames(), expected);
    }

    // The system look's set holds the file-name link's designed colours from the start, before the
    // file information window is first made.
    void windowsSetHoldsTheLinkColoursFromTheStart_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<TColor>("designed");
        QTest::newRow("normal") << 0 << clBlue;
        QTest::newRow("hot") << 1 << clBlue;
        QTest::newRow("disabled") << 2 << clBtnShadow;
        QTest::newRow("visited") << 3 << clPurple;
        QTest::newRow("visited hot") << 4 << clPurple;
    }
    void windowsSetHoldsTheLinkColoursFromTheStart()
    {
        QFETCH(int, link);
        QFETCH(TColor, designed);
        QCOMPARE(m_linkColoursAtStart[size_t(link)], designed);
    }

    // A switch at run time renews every window that exists and keeps the main window in its place.
    void switchRenewsEveryWindow_data()
    {
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<int>("set");
        QTest::newRow("dark style") << "Carbon" << int(scsCarbon);
        QTest::newRow("light style") << "Luna Mod" << int(scsLuna);
        QTest::newRow("back to the system look") << "Windows" << int(scsWindows);
    }
    void switchRenewsEveryWindow()
    {
        QFETCH(QString, styleName);
        QFETCH(int, set);
        m_form->move(210, 120);
        const QPoint position = m_form->pos();
        ApplyStyleToAllWindows(styleName);
        const TStyleColors &colors = AppColors[size_t(set)];
        QCOMPARE(m_form->pos(), position);
        QCOMPARE(m_form->Grid()->Color(), colors[scGrid]);
        QCOMPARE(m_form->SettingsPanels()->fpAudio->HeaderColor(), colors[scFlipHeader]);
        QCOMPARE(m_form->Profiles().ComboBox()->StyleName(), styleName);
        QCOMPARE(AppParams.DarkStyle, IsDarkStyle(styleName));
        QCOMPARE(FormProgress->findChild<TLevelProgressBar *>("pbFile")->Background(), colors[scProgressBackground]);
        const bool windowsStyle = styleName == u"Windows";
        for (QWidget *window : std::initializer_list<QWidget *>{FormProgress, FormErrors})
            QCOMPARE(window->findChild<QFrame *>("pnBottom")->frameShape(), windowsStyle ? QFrame::StyledPanel : QFrame::NoFrame);
        const QPlainTextEdit &commandLines = *FormCmdLine->Memo();
        QCOMPARE(commandLines.palette().color(QPalette::Base).lightness() < 128,
                 QApplication::palette().color(QPalette::Base).lightness() < 128);
    }

    // A switch gives every window's buttons the look of the new style, never keeping the button look
    // of the style before it (a style with a button look of its own, then one without).
    void buttonsForgetThePreviousStyle_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("styleName");
        QTest::newRow("button style to none") << "Glossy" << "Carbon";
        QTest::newRow("button style to the system look") << "Jet" << "Windows";
    }
    void buttonsForgetThePreviousStyle()
    {
        QFETCH(QString, before);
        QFETCH(QString, styleName);
        FormOptions = new TFormOptions();
        FormCheckUpdate = new TFormCheckUpdate();
        FormListFileEdit = new TFormListFileEdit();
        const auto freeWindows = qScopeGuard([] {
            for (QWidget *window : std::initializer_list<QWidget *>{FormOptions, FormCheckUpdate, FormListFileEdit})
                delete window;
            FormOptions = nullptr;
            FormCheckUpdate = nullptr;
            FormListFileEdit = nullptr;
        });
        ApplyStyleToAllWindows(before);
        ApplyStyleToAllWindows(styleName);
        TVypPngButton fresh;
        fresh.Appearance().SetDefaultDrawing(true);
        ApplyPngButtonStyle(fresh, styleName);
        for (QWidget *window : std::initializer_list<QWidget *>{FormOptions, FormCheckUpdate, FormListFileEdit, FormToolsInfo,
                                                                FormErrors}) {
            for (TVypPngButton *button : window->findChildren<TVypPngButton *>()) {
                const QString where = window->objectName() + u'.' + button->objectName();
                QVERIFY2(button->Appearance().DefaultDrawing() == fresh.Appearance().DefaultDrawing(), qPrintable(where));
                if (!fresh.Appearance().DefaultDrawing())
                    QVERIFY2(button->ColorMapType() == fresh.ColorMapType(), qPrintable(where));
            }
        }
        ApplyStyleToAllWindows(QStringLiteral("Windows"));
    }

    // The frame of every check box stands out from the panel it lies on, so that an unchecked box is seen.
    void checkBoxFramesStandOut_data()
    {
        QTest::addColumn<QString>("styleName");
        for (const QString &name : VisualStyles->StyleNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void checkBoxFramesStandOut()
    {
        QFETCH(QString, styleName);
        FormOptions = new TFormOptions();
        const auto freeOptions = qScopeGuard([] {
            delete FormOptions;
            FormOptions = nullptr;
        });
        ApplyStyleToAllWindows(styleName);
        QList<TTextOnBackground> frames;
        QList<QWidget *> windows = checkedWindows(m_form.get());
        windows << FormOptions;
        // The main window tall enough for its settings column to show every open panel.
        for (QWidget *window : std::as_const(windows)) {
            window->resize(window == m_form.get() ? QSize(1045, 2400) : window->size());
            frames += checkBoxFrames(*window);
        }
        m_form->resize(1045, 676);
        QVERIFY(frames.size() >= 20);
        QStringList faint;
        for (const TTextOnBackground &frame : std::as_const(frames)) {
            const double ratio = contrastRatio(frame.Text, frame.Background);
            if (ratio < MinimumContrast)
                faint << QStringLiteral("%1: %2 on %3 (%4:1)").arg(frame.Where, frame.Text.name(), frame.Background.name())
                             .arg(ratio, 0, 'f', 2);
        }
        ApplyStyleToAllWindows(QStringLiteral("Windows"));
        faint.removeDuplicates();
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u'\n')));
    }

    void textsReadUnderEveryStyle_data()
    {
        QTest::addColumn<QString>("styleName");
        for (const QString &name : VisualStyles->StyleNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void textsReadUnderEveryStyle()
    {
        QFETCH(QString, styleName);
        ApplyStyleToAllWindows(styleName);
        QCOMPARE(AppParams.StyleName, styleName);
        QCOMPARE(VisualStyles->ActiveStyle.Name, styleName);

        const bool styleFile = styleName != u"Windows";
        QList<TTextOnBackground> texts = paletteTexts(QApplication::palette(), styleFile);
        texts += mainWindowOwnTexts(*m_form);
        texts += skinTexts(m_form->MainToolBar()->styleSheet());
        for (QWidget *window : checkedWindows(m_form.get())) {
            window->resize(window == m_form.get() ? QSize(1045, 676) : window->size());
            QVERIFY(!window->grab().isNull());
            texts += controlTexts(*window);
        }
        texts += fileInfoOwnTexts(*FormFileInfo);
        QStringList unreadable;
        if (IsDarkStyle(styleName))
            for (QWidget *window : checkedWindows(m_form.get()))
                unreadable += lightBoxes(*window);
        for (const TTextOnBackground &text : std::as_const(texts)) {
            const double ratio = contrastRatio(text.Text, text.Background);
            if (ratio < MinimumContrast)
                unreadable << QStringLiteral("%1: %2 on %3 (%4:1)").arg(text.Where, text.Text.name(), text.Background.name())
                                  .arg(ratio, 0, 'f', 2);
        }
        unreadable.removeDuplicates();
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u'\n')));
    }
};

QTEST_MAIN(TestStyleContrast)
#include "tst_stylecontrast.moc"
