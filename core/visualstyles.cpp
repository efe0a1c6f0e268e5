#include "core/visualstyles.h"

#include "base/conversion.h"
#include "base/files.h"
#include "base/meminifile.h"
#include "base/textencoding.h"
#include "base/textfiles.h"
#include "components/checkboxframestyle.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cstdio>
#include <utility>

std::unique_ptr<TVisualStyles> VisualStyles;

namespace {

const QString WindowsStyleName = QStringLiteral("Windows");
const QString StyleSection = QStringLiteral("Style");
const QString PaletteSection = QStringLiteral("Palette");
const QString DefaultQtStyle = QStringLiteral("Fusion");

const std::pair<const char *, QPalette::ColorRole> PaletteRoles[]{
    {"Window", QPalette::Window},
    {"WindowText", QPalette::WindowText},
    {"Base", QPalette::Base},
    {"AlternateBase", QPalette::AlternateBase},
    {"ToolTipBase", QPalette::ToolTipBase},
    {"ToolTipText", QPalette::ToolTipText},
    {"PlaceholderText", QPalette::PlaceholderText},
    {"Text", QPalette::Text},
    {"Button", QPalette::Button},
    {"ButtonText", QPalette::ButtonText},
    {"BrightText", QPalette::BrightText},
    {"Light", QPalette::Light},
    {"Midlight", QPalette::Midlight},
    {"Mid", QPalette::Mid},
    {"Dark", QPalette::Dark},
    {"Shadow", QPalette::Shadow},
    {"Highlight", QPalette::Highlight},
    {"HighlightedText", QPalette::HighlightedText},
    {"Link", QPalette::Link},
    {"LinkVisited", QPalette::LinkVisited},
};

// Without these a window would mix the style's colours with the system's.
constexpr QPalette::ColorRole RequiredRoles[]{QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
                                              QPalette::Button, QPalette::ButtonText, QPalette::Highlight,
                                              QPalette::HighlightedText};

const std::pair<const char *, QPalette::ColorGroup> PaletteGroups[]{
    {"Active", QPalette::Active},
    {"Inactive", QPalette::Inactive},
    {"Disabled", QPalette::Disabled},
};

// The error of a broken style file.
struct EStyleFile
{
    QString Message;
};

std::optional<QPalette::ColorRole> roleNamed(const QString &name)
{
    for (const auto &[roleName, role] : PaletteRoles)
        if (name.compare(QLatin1StringView(roleName), Qt::CaseInsensitive) == 0)
            return role;
    return std::nullopt;
}

QString roleName(QPalette::ColorRole role)
{
    for (const auto &[name, known] : PaletteRoles)
        if (known == role)
            return QString::fromLatin1(name);
    return {};
}

// "#RRGGBB" only, six hexadecimal digits (no sign, blank or "0x"): a typo must not pass as some
// other colour.
QColor colorValue(const QString &text, const QString &where)
{
    const QString value = text.trimmed();
    const QStringView digits = QStringView(value).mid(1);
    const bool ok = value.size() == 7 && value.startsWith(u'#')
                    && std::all_of(digits.begin(), digits.end(), [](QChar ch) { return HexDigitValue(ch) >= 0; });
    if (!ok)
        throw EStyleFile{where + QStringLiteral(": \"") + value + QStringLiteral("\" is no colour (#RRGGBB)")};
    return QColor::fromRgb(QRgb(digits.toUInt(nullptr, 16)));
}

// The colours of one section: role name to colour.
std::vector<std::pair<QPalette::ColorRole, QColor>> sectionColors(const TVypMemIniFile &ini, const QString &section)
{
    QStringList keys;
    ini.ReadSection(section, keys);
    std::vector<std::pair<QPalette::ColorRole, QColor>> colors;
    for (const QString &key : std::as_const(keys)) {
        const std::optional<QPalette::ColorRole> role = roleNamed(key);
        if (!role)
            throw EStyleFile{QStringLiteral("[") + section + QStringLiteral("] ") + key + QStringLiteral(": no colour role")};
        colors.emplace_back(*role, colorValue(ini.ReadString(section, key, QString()), section + u'.' + key));
    }
    return colors;
}

// The palette: the [Palette] colours in every group, then each group's own section over them.
// Roles the file leaves out follow from its button and window colours.
QPalette readPalette(const TVypMemIniFile &ini)
{
    const auto common = sectionColors(ini, PaletteSection);
    for (const QPalette::ColorRole role : RequiredRoles) {
        const bool present = std::any_of(common.begin(), common.end(), [role](const auto &entry) { return entry.first == role; });
        if (!present)
            throw EStyleFile{QStringLiteral("[Palette] lacks ") + roleName(role)};
    }
    const auto colorOf = [&common](QPalette::ColorRole role) {
        return std::find_if(common.begin(), common.end(), [role](const auto &entry) { return entry.first == role; })->second;
    };
    QPalette palette(colorOf(QPalette::Button), colorOf(QPalette::Window));
    for (const auto &[role, color] : common)
        palette.setColor(role, color);
    QStringList sections;
    ini.ReadSections(sections);
    for (const QString &section : std::as_const(sections)) {
        if (!section.startsWith(PaletteSection + u'.', Qt::CaseInsensitive))
            continue;
        const QString groupName = section.mid(PaletteSection.size() + 1);
        const auto group = std::find_if(std::begin(PaletteGroups), std::end(PaletteGroups), [&groupName](const auto &entry) {
            return groupName.compare(QLatin1StringView(entry.first), Qt::CaseInsensitive) == 0;
        });
        if (group == std::end(PaletteGroups))
            throw EStyleFile{QStringLiteral("[") + section + QStringLiteral("]: no colour group")};
        for (const auto &[role, color] : sectionColors(ini, section))
            palette.setColor(group->second, role, color);
    }
    return palette;
}

// The style sheet's file beside the style file, which must be a regular file; empty without one.
QString styleSheetFile(const QString &styleFile, const QString &sheetName)
{
    if (sheetName.isEmpty())
        return {};
    const QString file = QFileInfo(styleFile).dir().filePath(sheetName);
    const std::optional<TPathInfo> info = PathInfo(file);
    if (!info || !info->RegularFile)
        throw EStyleFile{QStringLiteral("style sheet \"") + sheetName + QStringLiteral("\": no such file")};
    return file;
}

QString styleSheetText(const QString &sheetFile)
{
    return sheetFile.isEmpty() ? QString() : QString::fromUtf8(ReadRegularFile(sheetFile, MaxStyleSheetBytes));
}

// The definition of a style file without the text of its style sheet.
TStyleDefinition readDefinition(const QString &fileName)
{
    TVypMemIniFile ini{QString(), TTextEncoding::Utf8};
    ini.SetStrings(LoadTextFileLines(fileName, TTextEncoding::Utf8, MaxStyleFileBytes));
    if (!ini.SectionExists(StyleSection))
        throw EStyleFile{QStringLiteral("no [Style] section")};
    TStyleDefinition definition;
    definition.Name = ini.ReadString(StyleSection, QStringLiteral("Name"), QString()).trimmed();
    if (definition.Name.isEmpty())
        throw EStyleFile{QStringLiteral("[Style] has no Name")};
    definition.QtStyle = ini.ReadString(StyleSection, QStringLiteral("QtStyle"), DefaultQtStyle).trimmed();
    if (!QStyleFactory::keys().contains(definition.QtStyle, Qt::CaseInsensitive))
        throw EStyleFile{QStringLiteral("Qt has no style \"") + definition.QtStyle + u'"'};
    definition.Palette = readPalette(ini);
    definition.StyleSheetFile =
        styleSheetFile(fileName, ini.ReadString(StyleSection, QStringLiteral("StyleSheet"), QString()).trimmed());
    return definition;
}

// Runs read; the message of what it raised, or an empty text.
template <typename Read>
QString failureOf(Read read)
{
    try {
        read();
    } catch (const EStyleFile &e) {
        return e.Message;
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

void reportSkipped(const QString &fileName, const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("Style file skipped: ") + QDir::toNativeSeparators(fileName)
                                             + QStringLiteral(": ") + why));
}

} // namespace

std::optional<TStyleDefinition> ReadStyleFile(const QString &fileName, QString &error)
{
    TStyleDefinition definition;
    error = failureOf([&] {
        definition = readDefinition(fileName);
        definition.StyleSheet = styleSheetText(definition.StyleSheetFile);
    });
    return error.isEmpty() ? std::optional(definition) : std::nullopt;
}

TVisualStyles::TVisualStyles(const QString &folder, QWidget *mainWindow)
    : WindowsStyleFirst(true),
      m_folder(folder),
      m_mainWindow(mainWindow)
{
    m_systemLook.Name = WindowsStyleName;
    m_systemLook.QtStyle = DrawingStyleName(*QApplication::style());
    m_qtStyle = m_systemLook.QtStyle;
    // The system look too draws its check boxes' frames so that they stand out.
    if (!qobject_cast<TCheckBoxFrameStyle *>(QApplication::style()))
        if (QStyle *style = CreateCheckBoxFrameStyle(m_qtStyle))
            QApplication::setStyle(style);
    m_systemLook.Palette = QApplication::palette();
    m_systemLook.StyleSheet = qApp->styleSheet();
    GetStyles();
}

void TVisualStyles::GetStyles()
{
    m_definitions.clear();
    m_definitions.push_back(m_systemLook);
    const QDir dir(m_folder);
    const QStringList names = dir.entryList({QStringLiteral("*") + QLatin1StringView(StyleFileExtension)},
                                            QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : std::as_const(names)) {
        const QString fileName = dir.filePath(name);
        TStyleDefinition definition;
        QString error = failureOf([&] { definition = readDefinition(fileName); });
        if (error.isEmpty() && GetStyleIndex(definition.Name) >= 0)
            error = QStringLiteral("the style \"") + definition.Name + QStringLiteral("\" is known already");
        if (!error.isEmpty()) {
            reportSkipped(fileName, error);
            continue;
        }
        m_definitions.push_back(std::move(definition));
    }
    m_styles.clear();
    for (size_t index = 0; index < m_definitions.size(); ++index)
        m_styles.push_back({m_definitions[index].Name, QString(), int(index)});
    m_activeIndex = 0;
    ActiveStyle = m_styles.front();
}

void TVisualStyles::SetStyle(const QString &name)
{
    const int index = GetStyleIndex(name);
    // The active style is in effect already (the system look at start): telling every widget again
    // would change nothing.
    if (index < 0 || index == m_activeIndex)
        return;
    // Qt keeps a window in place through a style change; the position is kept all the same, so
    // that no style ever moves the window.
    const std::optional<QPoint> position = m_mainWindow ? std::optional(m_mainWindow->pos()) : std::nullopt;
    activate(index);
    if (position && m_mainWindow->pos() != *position)
        m_mainWindow->move(*position);
}

void TVisualStyles::SetNextStyle()
{
    if (m_styles.empty())
        return;
    activate((m_activeIndex + 1) % GetCount());
}

void TVisualStyles::SetWindowsStyle()
{
    m_activeIndex = -1;
    SetNextStyle();
}

int TVisualStyles::GetStyleIndex(const QString &name) const
{
    for (size_t index = 0; index < m_definitions.size(); ++index)
        if (m_definitions[index].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(index);
    return -1;
}

QStringList TVisualStyles::StyleNames() const
{
    QStringList names;
    for (const TStyleDefinition &definition : m_definitions)
        names << definition.Name;
    return names;
}

QString TVisualStyles::AsText() const
{
    QStringList lines = StyleNames();
    lines << QString();
    for (const TVisualStyle &style : m_styles)
        lines << QStringLiteral("Index: ") + QString::number(style.Index) + QStringLiteral(" / Name: ") + style.Name;
    lines << QString() << QStringLiteral("Active style index: ") + QString::number(m_activeIndex);
    return lines.join(u'\n');
}

void TVisualStyles::activate(int index)
{
    TStyleDefinition &definition = m_definitions[size_t(m_styles[size_t(index)].Index)];
    // The sheet is read when it is needed, so a change to it shows at the next switch.
    if (!definition.StyleSheetFile.isEmpty()) {
        const QString error = failureOf([&definition] { definition.StyleSheet = styleSheetText(definition.StyleSheetFile); });
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("Style not switched to: ") + definition.Name
                                                     + QStringLiteral(": ") + error));
            return;
        }
    }
    m_activeIndex = index;
    ActiveStyle = m_styles[size_t(index)];
    applyToApplication(definition);
}

void TVisualStyles::applyToApplication(const TStyleDefinition &definition)
{
    // A new style object repolishes every widget: made only when the drawing style changes. (Under
    // a style sheet the application's style is the sheet's and has no name of its own.)
    if (m_qtStyle.compare(definition.QtStyle, Qt::CaseInsensitive) != 0) {
        if (QStyle *style = CreateCheckBoxFrameStyle(definition.QtStyle)) {
            QApplication::setStyle(style);
            m_qtStyle = definition.QtStyle;
        }
    }
    QApplication::setPalette(definition.Palette);
    // Qt tells only the windows that have been shown: one still hidden would keep the old colours,
    // and its controls that hold a colour of the palette resolved (as a box's background) too. The
    // windows first, so that their controls resolve against their new colours.
    QEvent paletteChange(QEvent::ApplicationPaletteChange);
    const QWidgetList widgets = QApplication::allWidgets();
    for (const bool windows : {true, false})
        for (QWidget *widget : widgets)
            if (widget->isWindow() == windows)
                QApplication::sendEvent(widget, &paletteChange);
    if (qApp->styleSheet() != definition.StyleSheet)
        qApp->setStyleSheet(definition.StyleSheet);
}
