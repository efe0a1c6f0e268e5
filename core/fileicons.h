#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

#include <functional>

// The desktop's icon of a file; a null icon when it has none.
using TFileIconQuery = std::function<QIcon(const QString &fileName)>;

// The icon the desktop shows for a file: the icon theme's icon of its MIME type (by name, then the
// generic one), else Qt's file icon provider's, else the style's file icon.
[[nodiscard]] QIcon DesktopFileIcon(const QString &fileName);

// The small icons of the file grid, one per kind of file: asks the desktop once per extension (per
// path for programs, ".EXE"), puts each icon into an image list it does not own and remembers its
// index, failures included.
class TFileIcons
{
public:
    // The small icon size of the image list.
    static constexpr int IconSize = 16;

    // maxIconCount 0 or below: no limit. query: how the desktop is asked (tests pass their own).
    TFileIcons(QList<QPixmap> &imageList, int maxIconCount, TFileIconQuery query = DesktopFileIcon);
    ~TFileIcons();
    TFileIcons(const TFileIcons &) = delete;
    TFileIcons &operator=(const TFileIcons &) = delete;

    void SetMaxIconCount(int value) { m_maxIconCount = value; }
    // Empties the image list and the cache.
    void ClearAll();
    // Adds a ready icon under an extension key (trimmed, upper-cased, "." put in front when
    // missing) unless the key is cached; returns the key's index, -1 for a null icon.
    int AddIcon(const QString &ext, const QIcon &icon);
    // The image index of the file's icon, or -1 (also once the limit is reached, and for a kind of
    // file the desktop gave no icon for). Nothing is raised.
    int GetFileIconIndex(const QString &fileName);

private:
    int addImage(const QIcon &icon);

    QHash<QString, int> m_iconList;
    QList<QPixmap> &m_imageList;
    int m_maxIconCount;
    TFileIconQuery m_query;
};
