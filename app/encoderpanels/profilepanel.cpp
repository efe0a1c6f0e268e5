/*
 * Offers encoder profiles in a combo box, draws its entries, and loads, saves and lists the
 * profile files. Rows 0 and 1 stand for the last session and the defaults, and row k + 2 for entry
 * k of m_profileList; painting, loading and the choice after a save rely on that offset. A load
 * ends in LoadProfile, which reads an ini file and passes the result to TEncoderPanels.
 * UpdatingControls is raised while code changes the combo box, so that cbProfileChange does not
 * take it for a choice. The box has no entries until GetProfiles has run.
 */
#include "app/encoderpanels/profilepanel.h"

#include "app/encoderpanels/encoderpanels.h"
#include "app/settings/profiles.h"
#include "app/shared/programstate.h"
#include "base/colors.h"
#include "base/exceptionguard.h"
#include "base/meminifile.h"
#include "base/msgdialogs.h"
#include "base/platformservices.h"
#include "components/captionsetters.h"
#include "components/vynxflippanel.h"
#include "components/vypcombobox.h"
#include "core/appstate.h"
#include "core/appstrings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

constexpr int ProfileItemHeight = 36;
constexpr int TextLeftMargin = 4;

TColor paletteColor(const QWidget *widget, QPalette::ColorRole role)
{
    const QColor color = widget->palette().color(role);
    return RGBToColor(quint8(color.red()), quint8(color.green()), quint8(color.blue()));
}

// Shared by the open list and the closed box so that both look alike; inList adds the line along
// the top edge that parts a row from the one above. It changes the painter's pen and font and does
// not put them back, which is up to the caller.
void paintEntry(QPainter &painter, const QRect &rect, const TProfileEntryLook &look, bool selected, bool inList,
                const QFont &baseFont)
{
    const TProfileEntryGradient gradient = ProfileEntryGradient(look.Background, selected);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, TColorToQColor(gradient.From));
    fill.setColorAt(1, TColorToQColor(gradient.To));
    painter.fillRect(rect, fill);
    if (inList) {
        painter.setPen(TColorToQColor(ColorSetPercentBrightness(look.Background, 6, false)));
        painter.drawLine(rect.topLeft(), rect.topRight());
    }
    QFont font = baseFont;
    font.setBold(look.Bold);
    painter.setFont(font);
    painter.setPen(TColorToQColor(look.TextColor));
    const QRect textRect = rect.adjusted(TextLeftMargin, 0, -TextLeftMargin, 0);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | (look.WordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    painter.drawText(textRect, flags, look.Text);
}

// Draws the entries of the open list.
class TProfileItemDelegate : public QStyledItemDelegate
{
public:
    // Being a child of the box, the delegate is deleted with it; setItemDelegate itself takes no
    // ownership. So m_box stays valid for as long as the delegate draws.
    explicit TProfileItemDelegate(TProfileComboBox *box)
        : QStyledItemDelegate(box),
          m_box(box)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const TProfileEntryLook look = ProfileEntryLook(index.row(), index.data().toString(), m_box->ProfileOf(index.row()),
                                                        m_box->StyleName(), paletteColor(m_box, QPalette::WindowText), selected);
        // The view uses one painter for its rows, so the pen and font set by paintEntry must not
        // reach the next one.
        painter->save();
        paintEntry(*painter, option.rect, look, selected, true, option.font);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), ProfileItemHeight};
    }

private:
    TProfileComboBox *m_box;
};

QString autoText()
{
    return CurrentAppStrings().Main.Auto;
}

// A number a profile gives that the list lacks becomes its item 1.
void ensureListItem(QComboBox *box, const QString &text, const QString &autoItem)
{
    // Position 1 keeps the Auto item at 0, where the combo helpers expect it: Auto, 1000, 2000
    // with a profile's 1500 becomes Auto, 1500, 1000, 2000. A text already listed is not added
    // again.
    if (text != autoItem && box->findText(text) < 0)
        box->insertItem(1, text);
}

QString profileFilter(const QString &text)
{
    return DialogFilter(text, QStringLiteral("*.ini"));
}

} // namespace

TProfileComboBox::TProfileComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setObjectName(QStringLiteral("cbProfile"));
    setItemDelegate(new TProfileItemDelegate(this));
    setMinimumHeight(ProfileItemHeight + 4);
    setMaxVisibleItems(12);
}

void TProfileComboBox::SetStyleName(const QString &styleName)
{
    m_styleName = styleName;
    update();
}

// Row 5 is entry 3 of the list. Null means a row without a profile: the two fixed rows, no
// selection, or a row past the list. The pointer leads into the list of TProfiles and must not be
// kept across GetProfiles, which replaces that list.
const TProfileInfo *TProfileComboBox::ProfileOf(int index) const
{
    if (!m_profiles || index < 2 || index - 2 >= m_profiles->size())
        return nullptr;
    return &m_profiles->at(index - 2);
}

void TProfileComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are removed so that the style draws just the frame and the arrow; paintEntry
    // then fills the edit field with the entry.
    option.currentText.clear();
    option.currentIcon = {};
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int index = currentIndex();
    if (index < 0)
        return;
    const TProfileEntryLook look = ProfileEntryLook(index, itemText(index), ProfileOf(index), m_styleName,
                                                    paletteColor(this, QPalette::WindowText), false);
    paintEntry(painter, field, look, false, false, font());
}

TProfiles::TProfiles(QWidget *window, TEncoderPanels &panels)
    : QObject(window),
      m_window(window),
      m_panels(panels)
{
    // The order matters: SetLang writes to the panel, the button and actLoadSelectedProfile, so
    // these must exist, and the panel is fitted last, when the captions that affect its size are
    // set.
    createPanel();
    addAction("actLoadProfile", QStringLiteral("Load encoder settings..."), &TProfiles::actLoadProfileExecute);
    addAction("actSaveProfile", QStringLiteral("Save encoder settings..."), &TProfiles::actSaveProfileExecute);
    actLoadSelectedProfile = addAction("actLoadSelectedProfile", QString(), &TProfiles::actLoadSelectedProfileExecute);
    addAction("actSetDefaultEncoderSettings", QStringLiteral("Default encoder settings"),
              &TProfiles::actSetDefaultEncoderSettingsExecute);
    connect(btnLoadSelectedProfile, &QPushButton::clicked, actLoadSelectedProfile, &QAction::trigger);
    connect(cbProfile, &QComboBox::activated, this, &TProfiles::cbProfileChange);
    SetLang(CurrentAppStrings().Main);
    FitFlipPanel(fpProfile);
}

void TProfiles::SetLang(const TMainModuleStrings &texts)
{
    const QScopedValueRollback updating(UpdatingControls, true);
    fpProfile->SetCaption(texts.cpProfile);
    SetActionCaption(*actLoadSelectedProfile, texts.actLoadSelectedProfile, true);
    SetButtonCaption(*btnLoadSelectedProfile, texts.actLoadSelectedProfile);
    if (cbProfile->count() > 1) {
        const int chosen = std::max(cbProfile->currentIndex(), 0);
        cbProfile->setItemText(0, texts.cbProfile_TheLastSessionSettings);
        cbProfile->setItemText(1, texts.cbProfile_DefaultSettings);
        cbProfile->setCurrentIndex(chosen);
    }
}

void TProfiles::SetStyleColors(const QString &styleName)
{
    cbProfile->SetStyleName(styleName);
}

QAction *TProfiles::addAction(const char *name, const QString &caption, void (TProfiles::*work)())
{
    auto *action = new QAction(caption, m_window);
    action->setObjectName(QLatin1StringView(name));
    connect(action, &QAction::triggered, this, [this, work] { GuardExceptions([&] { (this->*work)(); }); });
    m_window->addAction(action);
    return action;
}

void TProfiles::createPanel()
{
    fpProfile = new TVyNxFlipPanel(m_window);
    fpProfile->setObjectName(QStringLiteral("fpProfile"));
    SetDesignedFlipPanelHeader(*fpProfile);
    auto *body = new QVBoxLayout(fpProfile);
    cbProfile = new TProfileComboBox(fpProfile);
    cbProfile->SetProfiles(&m_profileList);
    cbProfile->SetStyleName(AppParams.StyleName);
    btnLoadSelectedProfile = new QPushButton(fpProfile);
    btnLoadSelectedProfile->setObjectName(QStringLiteral("btnLoadSelectedProfile"));
    auto *row = new QHBoxLayout;
    row->addWidget(cbProfile, 1);
    row->addWidget(btnLoadSelectedProfile);
    body->addLayout(row);
}

// Returns the text of a problem, or an empty string when there is nothing to tell, which includes
// a missing file. Refused values are a partial success: the rest has been applied and the text
// names them. Reading can also raise an exception, which callers have to expect.
QString TProfiles::LoadProfile(const QString &presetFile)
{
    if (!QFileInfo(presetFile).isFile())
        return {};
    // From here on every way out, an exception included, ends with InitControls. A missing file
    // returns before this and leaves the controls untouched.
    struct InitOnExit
    {
        TEncoderPanels &panels;
        ~InitOnExit() { panels.InitControls(); }
    } initOnExit{m_panels};
    const TVypMemIniFile ini(presetFile, TTextEncoding::Utf8);
    const QString autoItem = autoText();
    QStringList resolutionEntries;
    for (int item = rcFirstListEntry; item < m_panels.cbResolution->count(); ++item)
        resolutionEntries << m_panels.cbResolution->itemText(item);
    const TProfileReading reading = ReadProfile(ini, m_panels.Settings(), autoItem, &resolutionEntries);
    const TMainModuleStrings &texts = CurrentAppStrings().Main;
    if (!reading.HasSettings)
        return FormatLangStr(texts.ProfileHoldsNoSettings, presetFile, {});
    const TEncoderSettings &settings = reading.Settings;
    // Values the lists lack are added before SetSettings, so they are already items when it fills
    // the controls.
    ensureListItem(m_panels.cbVideoBitrate, settings.VideoBitrate, autoItem);
    ensureListItem(m_panels.cbVideoFPS, settings.VideoFPS, autoItem);
    ensureListItem(m_panels.cbAudioBitrate, settings.AudioBitrate, autoItem);
    ensureListItem(m_panels.cbAudioSampling, settings.AudioSampling, autoItem);
    m_panels.SetSettings(settings);
    if (reading.Refused.isEmpty())
        return {};
    return FormatLangStr(texts.ProfileValuesRefused, presetFile, reading.Refused.join(QLatin1Char('\n')));
}

void TProfiles::LoadProfileOrWarn(const QString &presetFile)
{
    if (const QString problem = LoadProfile(presetFile); !problem.isEmpty())
        WinMsgWarning(problem, QStringLiteral("Kavrin"), m_window);
}

void TProfiles::SaveProfile(const QString &presetFile, const QString &profileType, const QString &sortIndex)
{
    ::SaveProfile(presetFile, m_panels.Settings(), autoText(), profileType, sortIndex);
}

void TProfiles::GetProfiles()
{
    const QScopedValueRollback updating(UpdatingControls, true);
    cbProfile->clear();
    m_notListed.clear();
    // The list is replaced before the rows are added, because row k + 2 has to show entry k. The
    // leading :: picks the free function, which the method's own name hides.
    m_profileList = ::GetProfiles(AppParams.ProfilesDir, AppParams.LastProfileFile, &m_notListed);
    cbProfile->addItem(CurrentAppStrings().Main.cbProfile_TheLastSessionSettings);
    cbProfile->addItem(CurrentAppStrings().Main.cbProfile_DefaultSettings);
    for (const TProfileInfo &profile : std::as_const(m_profileList))
        cbProfile->addItem(ProfileListText(profile.DisplayName));
    cbProfile->setCurrentIndex(0);
    // Before the window is visible the message is held back; a later call of ReportNotListed can
    // show it.
    if (m_window->isVisible())
        ReportNotListed();
}

void TProfiles::ReportNotListed()
{
    // The same set of files is reported once in a row. An empty set is remembered too, so a file
    // that was put right and goes wrong again is reported anew.
    if (m_notListed == m_reportedNotListed)
        return;
    m_reportedNotListed = m_notListed;
    if (!m_notListed.isEmpty())
        WinMsgWarning(FormatLangStr(CurrentAppStrings().Main.ProfilesNotListed, ProfileListedKeys(),
                                    m_notListed.join(QLatin1Char('\n'))),
                      QStringLiteral("Kavrin"), m_window);
}

void TProfiles::cbProfileChange()
{
    if (UpdatingControls)
        return;
    try {
        actLoadSelectedProfileExecute();
    } catch (const std::exception &) {
        // Choosing an entry applies it at once; a profile that cannot be read leaves the settings.
    }
}

void TProfiles::actLoadProfileExecute()
{
    const QString file = PlatformServices::instance().openFileName(
        AppParams.ProfilesDir, profileFilter(CurrentAppStrings().Main.dlgOpenProfile_Filter), m_window);
    if (file.isEmpty())
        return;
    LoadProfileOrWarn(file);
    m_panels.InitControls();
}

void TProfiles::actSaveProfileExecute()
{
    const QString filter = profileFilter(CurrentAppStrings().Main.dlgSaveProfile_Filter);
    const QString file =
        PlatformServices::instance().saveFileName(AppParams.ProfilesDir, filter, QStringLiteral("ini"), m_window);
    if (!file.isEmpty())
        SaveUserProfile(file);
}

void TProfiles::SaveUserProfile(const QString &fileName)
{
    // The sort index is taken before the list is read again, so the new file is not counted: with
    // 3 listed profiles it is "-997", with 4 "-996".
    SaveProfile(fileName, ProfileTypeUser, QString::number(m_profileList.size() - 1000));
    const QString folder = QFileInfo(fileName).absolutePath();
    // Both paths are made absolute and cleaned, so spellings that differ by "." or ".." parts
    // compare equal. A profile saved in another folder does not touch the list.
    if (QDir::cleanPath(folder) != QDir::cleanPath(QFileInfo(AppParams.ProfilesDir).absoluteFilePath()))
        return;
    GetProfiles();
    const QString shortName = QFileInfo(fileName).fileName();
    int entry = 0;
    for (int k = 0; k < m_profileList.size(); ++k)
        if (m_profileList.at(k).ShortFileName == shortName)
            entry = k + 2;
    // GetProfiles has dropped its own flag by now, so it is raised again: the row is chosen
    // without loading the file, whose settings are already in the controls. Row 0 is chosen if the
    // file did not get into the list.
    const QScopedValueRollback updating(UpdatingControls, true);
    cbProfile->setCurrentIndex(entry);
}

void TProfiles::actLoadSelectedProfileExecute()
{
    const int index = cbProfile->currentIndex();
    if (index == 0) {
        LoadProfileOrWarn(AppParams.LastProfileFile);
    } else if (index == 1) {
        actSetDefaultEncoderSettingsExecute();
    } else if (index >= 2 && !m_profileList.isEmpty()) {
        // Row 4 takes entry 2. A row past the end takes entry 0, which exists because the list is
        // not empty; index -1 matches no branch and does nothing.
        const int k = index - 2 < m_profileList.size() ? index - 2 : 0;
        LoadProfileOrWarn(AppParams.ProfilesDir + QLatin1Char('/') + m_profileList.at(k).ShortFileName);
    }
}

void TProfiles::actSetDefaultEncoderSettingsExecute()
{
    m_panels.SetDefaultParams(autoText());
    {
        // The braces end the raised flag before InitControls runs, which then sees its earlier
        // value. Until GetProfiles has filled the box there is no row 1 to choose.
        const QScopedValueRollback updating(UpdatingControls, true);
        if (cbProfile->count() > 1)
            cbProfile->setCurrentIndex(1);
    }
    m_panels.InitControls();
}
