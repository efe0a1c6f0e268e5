#pragma once

#include <QPalette>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

// The visual styles of the program: the system look "Windows" and the style files (".kvs") of the
// styles folder, each a palette (and optionally a style sheet) for Qt's Fusion style. The format is
// described in resources/styles/README.md.

// One entry of the style list.
struct TVisualStyle
{
    QString Name;
    QString FileName; // not filled
    int Index = -1;   // position among the known style names
};

// What a style file gives the application.
struct TStyleDefinition
{
    QString Name;
    QString QtStyle;        // the Qt style drawing the controls ("Fusion" unless the file names another)
    QPalette Palette;       // every colour group
    QString StyleSheetFile; // the style sheet's file; empty without one
    QString StyleSheet;     // its text; empty without one
};

// The most a style file and a style sheet may hold (a style file is some 500 bytes).
inline constexpr qint64 MaxStyleFileBytes = 64 * 1024;
inline constexpr qint64 MaxStyleSheetBytes = 1024 * 1024;

// Reads a style file and its style sheet. Empty, with error saying what is wrong, for a file that
// cannot be read (not a regular file, larger than MaxStyleFileBytes) or is no valid style: no
// [Style] section, no name, an unknown colour role or group, a colour that is not "#RRGGBB", a
// missing required role (Window, WindowText, Base, Text, Button, ButtonText, Highlight,
// HighlightedText), or a style sheet (a regular file of at most MaxStyleSheetBytes) or Qt style
// that is not there.
[[nodiscard]] std::optional<TStyleDefinition> ReadStyleFile(const QString &fileName, QString &error);

// The file name extension of style files.
inline constexpr const char *StyleFileExtension = ".kvs";

// Loads the styles folder and switches the application's look. The system look is the style,
// palette and style sheet the application had when this object was made. In every look the Qt style
// draws check box frames that stand out from their panels (TCheckBoxFrameStyle).
class TVisualStyles
{
public:
    // mainWindow: the window a switch keeps in place (may be null).
    explicit TVisualStyles(const QString &folder, QWidget *mainWindow = nullptr);

    // Lists "Windows" and then the valid style files of the folder (not its sub-folders) in the
    // order of their file names; a file that cannot be read, is no valid style or repeats a known
    // name is skipped and reported on standard error. A style sheet is read only when its style is
    // switched to. The first entry becomes the active one.
    void GetStyles();
    // Switches to the named style (any case) and keeps the main window where it is; an unknown name
    // and the active style's change nothing, nor does a style whose sheet cannot be read any more
    // (standard error says so).
    void SetStyle(const QString &name);
    // The next style of the list, after the last one the first.
    void SetNextStyle();
    // The system look, the list's first entry.
    void SetWindowsStyle();
    // The position of the name (any case) among the known style names; -1 when absent.
    [[nodiscard]] int GetStyleIndex(const QString &name) const;
    [[nodiscard]] int GetCount() const { return int(m_styles.size()); }
    // The known names one per line, an empty line, "Index: i / Name: n" per entry, an empty line and
    // "Active style index: i".
    [[nodiscard]] QString AsText() const;
    // The known style names, "Windows" first.
    [[nodiscard]] QStringList StyleNames() const;
    [[nodiscard]] int ActiveStyleIndex() const { return m_activeIndex; }
    [[nodiscard]] QString Folder() const { return m_folder; }

    TVisualStyle ActiveStyle;
    bool WindowsStyleFirst = false;

private:
    void activate(int index);
    void applyToApplication(const TStyleDefinition &definition);

    QString m_folder;
    QPointer<QWidget> m_mainWindow;
    TStyleDefinition m_systemLook;
    QString m_qtStyle; // the Qt style set last
    std::vector<TStyleDefinition> m_definitions; // index 0: the system look
    std::vector<TVisualStyle> m_styles;
    int m_activeIndex = 0;
};

// The program's styles, made by the main window's creation and freed with it.
extern std::unique_ptr<TVisualStyles> VisualStyles;
