#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>

#include <functional>

// Images of the program: painted for it in code, or drawn for it as SVG files in its resources.

// The program icon: a film frame with a play mark, at the usual icon sizes.
[[nodiscard]] QIcon ProgramIcon();
// The icon of chapter rows in the file list (16 pixels): a bookmarked page.
[[nodiscard]] QIcon ChapterIcon();

// The size of the navigation toolbar's images.
inline constexpr int NavigationImageSize = 16;
// The twelve images of the navigation toolbar, by index: 0 arrow up dark, 1 arrow down dark, 2 arrow
// up light, 3 arrow down light, 4 output dark, 5 output light, 6 profile dark, 7 profile light,
// 8 additional settings dark, 9 additional settings light, 10 audio, 11 video. "Dark" glyphs are for
// light toolbars, "light" glyphs for dark ones.
[[nodiscard]] QList<QPixmap> NavigationImages();

// The size of the main window's images.
inline constexpr int MainImageSize = 16;

// The images of the main window's image list, by index: actions, tool bars and menus name their
// picture with these constants, never with numbers. The other windows' commands (the folder-list
// editor and the file information window borrow the list) take theirs from the same list.
enum TMainImage : int {
    // File list
    miAddFiles,
    miAddFolder,
    miLoadFileList,
    miSaveFileList,
    miRemoveChecked,
    miClearFileList,
    miCheckAll,
    miUncheckAll,
    miInvertSelection,
    miCheckSelected,
    miUncheckSelected,
    miColumns,
    miAddNewRow,
    miRemoveSelected,
    miMoveUp,
    miMoveDown,
    // Conversion and previews
    miConvert,
    miSaveScript,
    miPreviewFilters,
    miPreviewEncoding,
    miCommandLine,
    miAbort,
    // Output folder
    miBrowseOutDir,
    miExploreOutDir,
    miExploreDirectory,
    miEditOutputDirList,
    // Encoder settings and profiles
    miLoadProfile,
    miSaveProfile,
    miLoadSelectedProfile,
    miDefaultSettings,
    miShowHideSettingsPanel,
    miPanelsExpand,
    miPanelsCollapse,
    // Windows
    miFileInfo,
    miOptions,
    miProgressWindow,
    miErrorLog,
    miToolsInfo,
    miShowHideMainWindow,
    miMinimizeToTray,
    miStayOnTop,
    miExit,
    // Help
    miCheckUpdate,
    miCheckNow,
    miDownloadPage,
    miAbout,
    // Reports, logs and dialogs
    miSave,
    miCopyToClipboard,
    miFormatText,
    miFormatHtml,
    miFormatJson,
    miSaveLog,
    miClearLog,
    miOk,
    miCancel,
    miClose,
    MainImageCount
};

// One image of the main window's image list, MainImageSize pixels square.
[[nodiscard]] QPixmap RenderMainImage(TMainImage index);
// The main window's image list, rendered once, MainImageSize pixels square, in TMainImage order.
[[nodiscard]] QList<QPixmap> RenderMainImages();

// The dark image list's fading: each pixel's alpha a becomes Round(a * 191 / 256).
[[nodiscard]] int DarkListAlpha(int alpha);
[[nodiscard]] QImage DarkListImage(const QImage &image);

// An image list whose images are made the first time each is asked for, so that a window pays only
// for the images it shows.
class TLazyImageList
{
public:
    using TMakeImage = std::function<QPixmap(int index)>;

    TLazyImageList(int count, TMakeImage makeImage);

    // The image of that index, made now when it was not yet; a null pixmap for an index out of range.
    [[nodiscard]] const QPixmap &Image(int index);
    // How many images have been made since the start or the last Clear.
    [[nodiscard]] int MadeCount() const;
    // Drops the images made so far; they are made again when asked for.
    void Clear();

private:
    TMakeImage m_makeImage;
    QList<QPixmap> m_images;
    QList<bool> m_made;
};
