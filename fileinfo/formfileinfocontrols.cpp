/*
 * Builds the controls of the window, gives them their layouts and hooks their events to the
 * handlers. createControls runs the work: it makes the actions first because the tool bar and the
 * bottom buttons take them, then the four pages, then the panels around them. The page and panel
 * makers leave their widgets in the class's pointers and label lists, where filling, colouring and
 * language code can find them. Descriptions and values start without text, so the two align
 * methods measure captions that must have been set before. keepRoomForValues closes the build,
 * since it needs the labels of both the general panel and the stream panels.
 */
#include "fileinfo/formfileinfo.h"

#include "base/conversion.h"
#include "base/exceptionguard.h"
#include "base/windowactions.h"
#include "components/elidedlabel.h"
#include "components/gridroutines.h"
#include "components/headerpanel.h"
#include "components/nextgrid.h"
#include "components/vypdoublelabel.h"
#include "components/vypfont.h"
#include "components/vyplinklabel.h"
#include "components/vyppngbutton.h"
#include "core/appstate.h"
#include "core/coreutils.h"
#include "fileinfo/detailtree.h"
#include "fileinfo/hexeditor/hexeditorex.h"
#include "fileinfo/jsonhighlighter.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

// The controls of the file information window and their layout.

namespace {

// The designed heights of the header panels' caption bands.
constexpr int GeneralHeaderHeight = 20;
constexpr int StreamHeaderHeight = 23;
// The designed width of the two-part labels' captions ("Codec:", the hex page's): a longer caption widens them.
constexpr int DesignedCaptionWidth = 130;
// The least a value shows beside its description: a stream count whole, or the start of a longer value.
const QString LeastValueText = QStringLiteral("0000…");
// Shared by the stream grids and the two-part labels made by createDoubleLabel. The codec text
// starts in the same column as the values below it because both use this gap after the caption;
// changing one alone would put them out of line.
constexpr int StreamColumnSpacing = 8;

// The parent owns the panel. The caption's text is not set here, only the height of its band.
THeaderPanel *createHeaderPanel(QWidget *parent, const char *name, int headerHeight)
{
    auto *panel = new THeaderPanel(parent);
    panel->setObjectName(QLatin1StringView(name));
    panel->SetHeaderHeight(headerHeight);
    return panel;
}

} // namespace

// Must run before anything touches a control, as the pointers are null until then. The order
// inside matters too: actions, pages, layout, and the minimum widths at the end.
void TFormFileInfo::createControls()
{
    // Actions without a key sequence are reached through their buttons. The three format actions
    // end up on the MediaInfo page's tool bar, and copy, save and close on the bottom panel.
    actCopyToClipboard = AddWindowAction(*this, "actCopyToClipboard", {}, [this] { actCopyToClipboardExecute(); });
    actSave = AddWindowAction(*this, "actSave", QKeySequence::Save, [this] { actSaveExecute(); });
    actClose = AddWindowAction(*this, "actClose", {}, [this] { close(); });
    // Closing has two actions: actClose belongs to the button, while this one carries the Escape
    // key and has no button. Both go through close(), so closeEvent sees either way out.
    actEsc = AddWindowAction(*this, "actEsc", Qt::Key_Escape, [this] { close(); });
    actMediaInfoFormat_Text = AddWindowAction(*this, "actMediaInfoFormat_Text", {}, [this] { selectMediaInfoPage(QStringLiteral("TXT")); });
    actMediaInfoFormat_HTML = AddWindowAction(*this, "actMediaInfoFormat_HTML", {}, [this] { selectMediaInfoPage(QStringLiteral("HTML")); });
    actMediaInfoFormat_JSON = AddWindowAction(*this, "actMediaInfoFormat_JSON", {}, [this] { selectMediaInfoPage(QStringLiteral("JSON")); });

    pc = new QTabWidget(this);
    pc->setObjectName(QStringLiteral("pc"));
    // The pages are made without a parent, and addTab hands them to the tab widget. Their order
    // here has no effect on the tabs; the addTab calls below fix it.
    tsBasic = createBasicPage();
    tsMediaInfo = createMediaInfoPage();
    tsFFprobe = createFFprobePage();
    tsHex = createHexPage();
    // This title depends on the language and so stays empty here, while the other three tabs have
    // fixed names.
    pc->addTab(tsBasic, QString());
    pc->addTab(tsMediaInfo, QStringLiteral("MediaInfo"));
    pc->addTab(tsFFprobe, QStringLiteral("FFprobe"));
    pc->addTab(tsHex, QStringLiteral("HEX"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createTopPanel());
    layout->addWidget(createGeneralPanel());
    // The stretch of 1 gives the tabs all spare height; the panels above and below keep the height
    // they ask for.
    layout->addWidget(pc, 1);
    layout->addWidget(createBottomPanel());
    // Comes last because it dereferences labels that createGeneralPanel makes and walks the value
    // lists that the stream panels fill. Called earlier, it would meet null pointers or empty
    // lists.
    keepRoomForValues();
}

QWidget *TFormFileInfo::createTopPanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnTop"));
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Base);
    // Both link labels share this set-up, so that file name and directory look and behave alike.
    const auto link = [panel](const char *name) {
        auto *label = new TVypLinkLabel(panel);
        label->setObjectName(QLatin1StringView(name));
        SetLinkLabelFonts(*label, QStringLiteral("Segoe UI"), 9);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        // The link's colours are its fonts' (the window text role), also on the panel's base colour.
        label->setForegroundRole(QPalette::WindowText);
        // Ignored means the text's width does not count in the layout: a very long path cannot
        // widen the window, and the label takes whatever width the second column has.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        return label;
    };
    lblFileNameDesc = new QLabel(panel);
    lblDirectoryDesc = new QLabel(panel);
    lblFileName = link("lblFileName");
    lblDirectory = link("lblDirectory");
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(10, 6, 10, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    grid->addWidget(lblFileNameDesc, 0, 0, Qt::AlignRight);
    grid->addWidget(lblFileName, 0, 1);
    grid->addWidget(lblDirectoryDesc, 1, 0, Qt::AlignRight);
    grid->addWidget(lblDirectory, 1, 1);
    // The links' column takes all extra width; the descriptions' column stays as wide as its
    // longest text.
    grid->setColumnStretch(1, 1);
    return panel;
}

// Appends a description and value pair below what the grid already holds, so the order of calls is
// the order on screen. The description comes back through the reference, the value as the result.
// The grid must already belong to a widget's layout, directly or nested, or both labels would be
// made without a parent.
QLabel *TFormFileInfo::addValueRow(QGridLayout *grid, QLabel *&description, const QString &name, bool bold)
{
    // rowCount is one past the last row in use. In a stream panel the combo box sits in row 0 and
    // the codec in row 1, so the first value lands in row 2.
    const int row = grid->rowCount();
    auto *parent = grid->parentWidget();
    description = new QLabel(parent);
    description->setObjectName(name + QStringLiteral("Desc"));
    // A value that does not fit ends in "…" and shows whole as its hint.
    auto *value = new TElidedLabel(parent);
    value->setObjectName(name);
    // A file's facts are shown as they are: a tag in a format or encoder name is no markup.
    value->setTextFormat(Qt::PlainText);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The value's own width is ignored so that a long text is cut instead of pushing the panel
    // wider. What keeps it from shrinking to nothing is the minimum width set in
    // keepRoomForValues.
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (bold) {
        QFont font = value->font();
        font.setBold(true);
        value->setFont(font);
    }
    grid->addWidget(description, row, 0, Qt::AlignRight);
    grid->addWidget(value, row, 1);
    return value;
}

// Makes one of two kinds. A copyable label is a checksum: fixed-width digits and a double click
// that copies. The other kind serves the codec boxes and the hex page, with a right-aligned
// caption of set width that the align methods may widen later. The label starts as a child of the
// window and moves to its panel or page when the caller places it.
TVypDoubleLabel *TFormFileInfo::createDoubleLabel(const char *name, bool copyable)
{
    auto *label = new TVypDoubleLabel(this);
    label->setObjectName(QLatin1StringView(name));
    label->SetRightCaption(QString());
    label->SetAutoWidth(false);
    if (copyable) {
        TFont font = label->RightCaptionFont();
        font.SetName(QStringLiteral("Consolas"));
        font.SetSize(10);
        label->SetRightCaptionFont(font);
        // The handler carries its own label, so a single copyChecksum serves both sums and knows
        // which one was clicked.
        label->OnDblClick = [this, label](void *) { copyChecksum(label); };
    } else {
        // A blank on either side keeps the codec text off the edges of its box.
        label->SetRightCaptionPrefix(QStringLiteral(" "));
        label->SetRightCaptionPostfix(QStringLiteral(" "));
        label->SetLeftCaptionWidth(DesignedCaptionWidth);
        label->SetLeftCaptionAlignment(Qt::AlignRight);
        label->SetSpacing(StreamColumnSpacing);
    }
    return label;
}

QWidget *TFormFileInfo::createGeneralPanel()
{
    auto *background = new QWidget(this);
    background->setObjectName(QStringLiteral("pnGeneralInfoBg"));
    pnGeneralInfo = createHeaderPanel(background, "pnGeneralInfo", GeneralHeaderHeight);
    auto *around = new QVBoxLayout(background);
    around->setContentsMargins(6, 6, 6, 2);
    around->addWidget(pnGeneralInfo);
    // Passing the panel here installs this layout at once, which gives the nested grids a parent
    // widget before the first addValueRow call.
    auto *columns = new QHBoxLayout(pnGeneralInfo);
    columns->setContentsMargins(8, 4, 8, 6);
    auto *left = new QGridLayout;
    auto *right = new QGridLayout;
    // Descriptions keep their natural width in column 0, and the values in column 1 take the rest
    // of their half.
    for (auto *grid : {left, right}) {
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(2);
        grid->setColumnStretch(1, 1);
    }
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    // The grids' labels belong to the panel: addValueRow takes the grid's parent widget.
    pnGeneralInfo->setLayout(columns);
    lblFileSize = addValueRow(left, lblFileSizeDesc, QStringLiteral("lblFileSize"));
    lblDuration = addValueRow(left, lblDurationDesc, QStringLiteral("lblDuration"));
    lblOverallBitrate = addValueRow(left, lblOverallBitrateDesc, QStringLiteral("lblOverallBitrate"));
    lblFormat = addValueRow(left, lblFormatDesc, QStringLiteral("lblFormat"), true);
    lblEncodedApplication = addValueRow(left, lblEncodedApplicationDesc, QStringLiteral("lblEncodedApplication"));
    lblNumberOfDataStreams = addValueRow(right, lblNumberOfDataStreamsDesc, QStringLiteral("lblNumberOfDataStreams"));
    lblNumberOfVideoStreams = addValueRow(right, lblNumberOfVideoStreamsDesc, QStringLiteral("lblNumberOfVideoStreams"));
    lblNumberOfAudioStreams = addValueRow(right, lblNumberOfAudioStreamsDesc, QStringLiteral("lblNumberOfAudioStreams"));
    dlblCrc32 = createDoubleLabel("dlblCrc32", true);
    dlblMd5 = createDoubleLabel("dlblMd5", true);
    // Taken once, after the three stream counts are in, so that the checksums follow them. Each
    // spans both columns because a two-part label brings its own caption.
    const int row = right->rowCount();
    right->addWidget(dlblCrc32, row, 0, 1, 2);
    right->addWidget(dlblMd5, row + 1, 0, 1, 2);
    return background;
}

// Uses the widest of three things: the designed 130 pixels, the codec caption and the longest
// description. With a caption of 60 and a longest description of 150, the width is 150, and the
// codec text then starts at 150 plus the spacing of 8, like the values. It starts from 130 on each
// call, so it can also shrink again after a change to shorter texts. Nothing follows the texts by
// itself: call it after they change.
void TFormFileInfo::alignCodecCaption(TVypDoubleLabel *codec, const QList<QLabel *> &descriptions)
{
    int width = qMax(DesignedCaptionWidth, QFontMetrics(codec->font()).horizontalAdvance(codec->Caption()));
    for (const QLabel *description : descriptions)
        width = qMax(width, description->sizeHint().width());
    // The descriptions' column gets the same least width, so short descriptions also end where the
    // codec caption ends. Without a grid around the label, only the caption's width changes.
    if (auto *grid = qobject_cast<QGridLayout *>(codec->parentWidget()->layout()))
        grid->setColumnMinimumWidth(0, width);
    codec->SetLeftCaptionWidth(width);
}

// Captions 120 and 145 pixels wide both get 145; when both are below 130, both get 130. Like the
// codec line, this needs another call when the captions change.
void TFormFileInfo::alignHexCaptions()
{
    const std::array labels{dlblHexFileContent, dlblHexCurrentOffset};
    int width = DesignedCaptionWidth;
    for (const TVypDoubleLabel *label : labels)
        width = qMax(width, QFontMetrics(label->font()).horizontalAdvance(label->Caption()));
    for (TVypDoubleLabel *label : labels)
        label->SetLeftCaptionWidth(width);
}

// Sets the least widths of the value labels, which the layout would otherwise be free to squeeze
// to nothing because their size policy is Ignored.
void TFormFileInfo::keepRoomForValues()
{
    // Measures with the label's own font, so the bold format value gets a little more room than a
    // plain one. The 4 pixels are slack beside the text. A font set later is not followed without
    // another call.
    const auto keepRoom = [](QLabel *label, const QString &sample) {
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(sample) + 4);
    };
    for (QLabel *label : {lblFormat, lblEncodedApplication, lblNumberOfDataStreams, lblNumberOfVideoStreams,
                          lblNumberOfAudioStreams})
        keepRoom(label, LeastValueText);
    // These lists are filled while the basic page is built; were they still empty, the loop would
    // pass in silence and the stream values would have no least width.
    for (QLabel *label : m_videoValues + m_audioValues)
        keepRoom(label, LeastValueText);
    // The sample goes through FileSizeText rather than being typed out, so the room follows the
    // format that function gives a nine-digit size.
    keepRoom(lblFileSize, FileSizeText(999'999'999));
    keepRoom(lblDuration, QStringLiteral("00:00:00.00"));
    keepRoom(lblOverallBitrate, QStringLiteral("99 999 kbit/s"));
}

// Needs tsBasic, which is the panel's parent. From top to bottom the grid holds the stream choice,
// the codec line across both columns, and one row per fact.
THeaderPanel *TFormFileInfo::createVideoPanel()
{
    pnVideoStream = createHeaderPanel(tsBasic, "pnVideoStream", StreamHeaderHeight);
    auto *grid = new QGridLayout(pnVideoStream);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setHorizontalSpacing(StreamColumnSpacing);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(1, 1);
    cbVideoStreamNo = new QComboBox(pnVideoStream);
    cbVideoStreamNo->setObjectName(QStringLiteral("cbVideoStreamNo"));
    dlblVideoCodec = createDoubleLabel("dlblVideoCodec", false);
    dlblVideoCodec->setParent(pnVideoStream);
    grid->addWidget(cbVideoStreamNo, 0, 0, Qt::AlignLeft);
    grid->addWidget(dlblVideoCodec, 1, 0, 1, 2);
    // The order is binding: the entry at an index in m_videoValues and in m_videoDescriptions
    // belongs to the text at the same index. A name added or moved here needs the same change
    // where the texts are made, or values appear beside the wrong descriptions.
    for (const char *name : {"lblProfile", "lblVideoBitrate", "lblResolution", "lblDisplayAspectRatio", "lblFPS",
                             "lblScanType", "lblPixelFormat", "lblBitsPerPixel", "lblVideoFrames", "lblVideoStreamSize",
                             "lblVideoEncodedLibrary", "lblVideoStreamIndex"}) {
        // Only the pointer is local. addValueRow fills it, and the label itself belongs to the
        // panel.
        QLabel *description = nullptr;
        m_videoValues.append(addValueRow(grid, description, QLatin1StringView(name)));
        m_videoDescriptions.append(description);
    }
    // An empty row below the last value takes the spare height, so the rows stay together at the
    // top. With values in rows 2 to 13, this is row 14.
    grid->setRowStretch(grid->rowCount(), 1);
    // The signal also fires when code changes the current entry, not only when the user does, so
    // filling the box reaches onStreamChoice as well. The guard is there because Qt does not
    // support exceptions that leave a slot.
    connect(cbVideoStreamNo, &QComboBox::currentIndexChanged, this, [this] { GuardExceptions([this] { onStreamChoice(); }); });
    return pnVideoStream;
}

// Built like the video panel, with the same spacing, so that the two stand level side by side. Its
// lists are separate and have 11 entries where the video lists have 12.
THeaderPanel *TFormFileInfo::createAudioPanel()
{
    pnAudioStream = createHeaderPanel(tsBasic, "pnAudioStream", StreamHeaderHeight);
    auto *grid = new QGridLayout(pnAudioStream);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setHorizontalSpacing(StreamColumnSpacing);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(1, 1);
    cbAudioStreamNo = new QComboBox(pnAudioStream);
    cbAudioStreamNo->setObjectName(QStringLiteral("cbAudioStreamNo"));
    dlblAudioCodec = createDoubleLabel("dlblAudioCodec", false);
    dlblAudioCodec->setParent(pnAudioStream);
    grid->addWidget(cbAudioStreamNo, 0, 0, Qt::AlignLeft);
    grid->addWidget(dlblAudioCodec, 1, 0, 1, 2);
    // The same rule of order holds here for m_audioValues and m_audioDescriptions. lblVideoDelay
    // is a row of this panel despite its name, so its text has to be in the audio texts, in
    // seventh place.
    for (const char *name : {"lblAudioProfile", "lblAudioBitrate", "lblChannels", "lblSamplingRate", "lblBitsPerSample",
                             "lblAudioFrames", "lblVideoDelay", "lblAudioLanguage", "lblAudioStreamSize",
                             "lblAudioEncodedLibrary", "lblAudioStreamIndex"}) {
        QLabel *description = nullptr;
        m_audioValues.append(addValueRow(grid, description, QLatin1StringView(name)));
        m_audioDescriptions.append(description);
    }
    grid->setRowStretch(grid->rowCount(), 1);
    connect(cbAudioStreamNo, &QComboBox::currentIndexChanged, this, [this] { GuardExceptions([this] { onStreamChoice(); }); });
    return pnAudioStream;
}

QWidget *TFormFileInfo::createBasicPage()
{
    // Stored in the member at once, not just returned, because createVideoPanel and
    // createAudioPanel below use tsBasic as their parent.
    tsBasic = new QWidget;
    tsBasic->setObjectName(QStringLiteral("tsBasic"));
    auto *streams = new QHBoxLayout;
    streams->setSpacing(6);
    // Equal stretch gives both panels half of the width.
    streams->addWidget(createVideoPanel(), 1);
    streams->addWidget(createAudioPanel(), 1);

    lblDataStreams = new QLabel(tsBasic);
    lblDataStreams->setObjectName(QStringLiteral("lblDataStreams"));
    QFont bold = lblDataStreams->font();
    bold.setBold(true);
    lblDataStreams->setFont(bold);
    // A label paints no background by default; without this, the background role set next would
    // not show.
    lblDataStreams->setAutoFillBackground(true);
    lblDataStreams->setBackgroundRole(QPalette::Window);
    lblDataStreams->setContentsMargins(0, 2, 0, 2);

    ngStreams = new TNextGrid(tsBasic);
    ngStreams->setObjectName(QStringLiteral("ngStreams"));
    ngStreams->SetReadOnly(true);
    ngStreams->SetMultiSelect(true);
    ngStreams->SetRowIndicator(false);
    ngStreams->SetHeaderHeight(20);
    ngStreams->SetRowHeight(18);
    SetGridFont(*ngStreams, QStringLiteral("Segoe UI"), 8);
    // Column 0 names the stream and column 1 holds its details. The text-colour handler below
    // reads column 1 by its number, so the order of the two AddColumn calls matters.
    TGridColumn stream;
    stream.Name = QStringLiteral("colStreamNo");
    stream.Alignment = Qt::AlignCenter;
    stream.Sortable = false;
    ngStreams->Model().AddColumn(stream, 110);
    TGridColumn details;
    details.Name = QStringLiteral("colStreamInfo");
    details.Sortable = false;
    ngStreams->Model().AddColumn(details, 400);
    // The column is ignored, so the cells of a row get the same colours. The state is a set of
    // flags, hence the mask instead of a comparison.
    ngStreams->OnCellColoring = [this](void *, int, int row, TColor &cell, TColor &grid, TCellState state) {
        colorStreamCell(row, cell, grid, (state & csSelected) != 0);
    };
    ngStreams->OnCellFormating = [this](void *, int, int row, TColor &text, bool &, TCellState state) {
        // The row's kind is not stored but worked out from the text of its details column. For a
        // row the model does not have, the text keeps the colour it came with.
        if (ngStreams->Model().IsValidRow(row))
            text = cellTextColor(*ngStreams, StreamRowKind(ngStreams->Model().Text(1, row)), state);
    };
    // The details column takes the width the stream column leaves.
    ngStreams->View()->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(tsBasic);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(streams);
    layout->addWidget(lblDataStreams);
    layout->addWidget(ngStreams, 1);
    return tsBasic;
}

QWidget *TFormFileInfo::createMediaInfoPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsMediaInfo"));
    auto *toolBar = new QToolBar(page);
    toolBar->setObjectName(QStringLiteral("tbMediaInfo"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A tool bar makes the button when the action is added, so widgetForAction can be asked only
    // afterwards; before that it would return null.
    const auto radio = [toolBar](QAction *action, const QString &text) {
        action->setText(text);
        action->setCheckable(true);
        toolBar->addAction(action);
        return qobject_cast<QToolButton *>(toolBar->widgetForAction(action));
    };
    spbtnMediaInfoHtml = radio(actMediaInfoFormat_HTML, QStringLiteral("HTML"));
    spbtnMediaInfoTxt = radio(actMediaInfoFormat_Text, QStringLiteral("Text"));
    spbtnMediaInfoJson = radio(actMediaInfoFormat_JSON, QStringLiteral("JSON"));
    // An action group is exclusive by default: checking one format unchecks the other two, which
    // makes the buttons act like radio buttons.
    auto *group = new QActionGroup(page);
    for (QAction *action : {actMediaInfoFormat_HTML, actMediaInfoFormat_Text, actMediaInfoFormat_JSON})
        group->addAction(action);

    htv = new QTextBrowser(page);
    htv->setObjectName(QStringLiteral("htv"));
    // A click on a link in the report must not load another page in place of it, nor start a
    // browser.
    htv->setOpenLinks(false);
    htv->setOpenExternalLinks(false);
    meMediaInfo = new QPlainTextEdit(page);
    meMediaInfo->setObjectName(QStringLiteral("meMediaInfo"));
    meMediaInfo->setReadOnly(true);
    // Long lines scroll sideways instead of wrapping, which keeps the report's columns in line.
    meMediaInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    meMediaInfo->setFrameShape(QFrame::NoFrame);
    // The designed 9 points unless a font size was chosen.
    TFontParams mediaInfoFont = AppParams.MonospaceFont;
    // The parameters are a copy, so the program's setting stays as it was: a size of 0 becomes 9
    // here, and a chosen 12 stays 12.
    if (mediaInfoFont.Size <= 0)
        mediaInfoFont.Size = 9;
    meMediaInfo->setFont(MonospaceFont(mediaInfoFont));
    meJson = new TJsonEditor(page);
    meJson->setObjectName(QStringLiteral("meJson"));
    meJson->setFont(meMediaInfo->font());
    ntbMediaInfo = new QStackedWidget(page);
    ntbMediaInfo->setObjectName(QStringLiteral("ntbMediaInfo"));
    ntbMediaInfo->addWidget(htv);
    ntbMediaInfo->addWidget(meMediaInfo);
    ntbMediaInfo->addWidget(meJson);
    // The text report is the page chosen at first. The call comes after the buttons and the three
    // pages exist.
    selectMediaInfoPage(QStringLiteral("TXT"));

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(ntbMediaInfo, 1);
    return page;
}

QWidget *TFormFileInfo::createFFprobePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsFFprobe"));
    ngDetails = new TNextGrid(page);
    ngDetails->setObjectName(QStringLiteral("ngDetails"));
    ngDetails->SetReadOnly(true);
    ngDetails->SetMultiSelect(true);
    ngDetails->SetShowHeader(false);
    ngDetails->SetRowIndicator(false);
    ngDetails->SetGridLines(true);
    ngDetails->SetRowHeight(18);
    SetGridFont(*ngDetails, QStringLiteral("Segoe UI"), 8);
    TGridColumn tree;
    tree.Name = QStringLiteral("colTree");
    tree.Kind = gckTree;
    tree.Sortable = false;
    ngDetails->Model().AddColumn(tree, 600);
    // Column 1 carries the row's kind as a number for the colouring, not something to read. The
    // handler below fetches it from there, so filling the tree has to set it for each row.
    TGridColumn kind;
    kind.Name = QStringLiteral("colTypeInt");
    kind.Kind = gckNumber;
    kind.Sortable = false;
    ngDetails->Model().AddColumn(kind, 40, false);
    ngDetails->OnCellColoring = [this](void *, int, int row, TColor &cell, TColor &grid, TCellState state) {
        colorDetailCell(row, cell, grid, (state & csSelected) != 0);
    };
    ngDetails->OnCellFormating = [this](void *, int, int row, TColor &text, bool &, TCellState state) {
        if (ngDetails->Model().IsValidRow(row))
            text = cellTextColor(*ngDetails, int(ngDetails->Model().Number(1, row)), state);
    };
    // The window watches this viewport as it does the stream grid's; eventFilter has to tell the
    // two apart by the watched object.
    ngDetails->View()->viewport()->installEventFilter(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ngDetails);
    return page;
}

QWidget *TFormFileInfo::createHexPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsHex"));
    dlblHexFileContent = createDoubleLabel("dlblHexFileContent", false);
    dlblHexFileContent->setParent(page);
    // The shown size comes from the constant, not from the file, so this text is the same for a
    // file shorter than 10240 bytes.
    dlblHexFileContent->SetRightCaption(FileSizeToStr(HexViewBytes, QStringLiteral(" bytes")));
    dlblHexCurrentOffset = createDoubleLabel("dlblHexCurrentOffset", false);
    dlblHexCurrentOffset->setParent(page);
    hexFile = new TVyHexEditorEx(page);
    hexFile->setObjectName(QStringLiteral("hexFile"));
    hexFile->SetReadOnlyView(true);
    // At 16 bytes a row, the 10240 bytes fill 640 rows.
    hexFile->SetBytesPerRow(16);
    hexFile->SetOffsetFormat(QStringLiteral("-!10:$|"));
    hexFile->SetHexLowerCase(true);
    hexFile->SetShowPositionIfNotFocused(true);
    hexFile->SetFocusFrame(false);
    hexFile->SetCreateBackup(false);
    hexFile->SetZoomOnWheel(false);
    hexFile->SetClipboardAsHexText(true);
    // The hex and text columns line up only in a font whose characters all have one width.
    hexFile->setFont(FixedWidthFont(QFont(MapFontFamily(QStringLiteral("Lucida Console")), 10)));
    hexFile->OnSelectionChanged = [this](void *) { onHexSelectionChanged(); };
    // The header shows the rulers over the data and nothing over the offsets.
    THexEditorHeader &header = hexFile->Appearance().Header();
    header.TitleArea().SetCaptionAlignment(taRightJustify);
    header.TitleArea().SetCaptionMode(hcmOffset);
    header.HexArea().SetCaption(QStringLiteral("Hex Area"));
    header.TextArea().SetCaption(QStringLiteral("Text Area"));
    // The editor's initial colours are kept here, before a style has been applied; read later,
    // they could already be those of a style. Their order in the array is odd column, even column,
    // active area.
    const THexEditorHexInputArea &hex = hexFile->Appearance().HexInputArea();
    m_lightHexColors = {hex.OddColumnTextColor(), hex.EvenColumnTextColor(), hex.ActiveColor()};
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    layout->addWidget(dlblHexFileContent);
    layout->addWidget(hexFile, 1);
    layout->addWidget(dlblHexCurrentOffset);
    return page;
}

// Needs the copy, save and close actions, which the buttons are tied to.
QWidget *TFormFileInfo::createBottomPanel()
{
    pnBottom = new QFrame(this);
    pnBottom->setObjectName(QStringLiteral("pnBottom"));
    lblStatus = new QLabel(pnBottom);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    // The reasons name files and quote tools: shown as they are.
    lblStatus->setTextFormat(Qt::PlainText);
    lblStatus->setWordWrap(true);
    // With wrapping on and its width ignored, a long reason runs over several lines in the space
    // left of the buttons and does not widen the window.
    lblStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    const auto button = [this](const char *name, QAction *action) {
        return CreateDialogPngButton(pnBottom, name, action, QSize(110, 26), {font().family(), 9});
    };
    btnCopy = button("btnCopy", actCopyToClipboard);
    btnSave = button("btnSave", actSave);
    btnClose = button("btnClose", actClose);
    auto *layout = new QHBoxLayout(pnBottom);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);
    // The stretch also holds while the status is empty, which keeps the buttons at the right edge.
    layout->addWidget(lblStatus, 1);
    layout->addWidget(btnCopy);
    layout->addWidget(btnSave);
    layout->addWidget(btnClose);
    return pnBottom;
}
