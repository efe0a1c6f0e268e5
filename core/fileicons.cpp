/*
 * Maps files to positions in an image list the caller owns, with one cache entry per kind of file.
 * GetFileIconIndex turns a name into a key, answers from the cache and runs the query only for a
 * new key; AddIcon puts ready icons into the same cache. Both append through addImage, so the
 * cached positions hold only while nothing else removes or reorders images in that list.
 */
#include "core/fileicons.h"

#include "base/paths.h"
#include "base/strings.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStyle>

namespace {

QString fileExtension(const QString &fileName)
{
    // The last dot decides: "a.tar.gz" gives ".gz". A name without a dot gives an empty extension,
    // which is a cache key of its own.
    const QString name = ExtractFileName(fileName);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? name.mid(dot) : QString();
}

} // namespace

QIcon DesktopFileIcon(const QString &fileName)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        icon = QFileIconProvider().icon(QFileInfo(fileName));
    // Without an icon theme the provider knows only existing files: the style's plain file icon.
    if (icon.isNull() && QApplication::style())
        icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    return icon;
}

TFileIcons::TFileIcons(QList<QPixmap> &imageList, int maxIconCount, TFileIconQuery query)
    : m_imageList(imageList),
      m_maxIconCount(maxIconCount),
      m_query(std::move(query))
{
}

TFileIcons::~TFileIcons()
{
    // This empties the caller's image list too, so that list must outlive this object.
    ClearAll();
}

void TFileIcons::ClearAll()
{
    m_imageList.clear();
    m_iconList.clear();
}

int TFileIcons::addImage(const QIcon &icon)
{
    m_imageList.append(icon.pixmap(IconSize, IconSize));
    return int(m_imageList.size()) - 1;
}

int TFileIcons::AddIcon(const QString &ext, const QIcon &icon)
{
    if (icon.isNull())
        return -1;
    QString key = TrimUp(ext);
    if (!key.startsWith(QLatin1Char('.')))
        key.prepend(QLatin1Char('.'));
    const auto cached = m_iconList.constFind(key);
    if (cached != m_iconList.constEnd())
        return *cached;
    const int index = addImage(icon);
    m_iconList.insert(key, index);
    return index;
}

int TFileIcons::GetFileIconIndex(const QString &fileName)
{
    // Kinds cached as failed are entries too and count towards the limit.
    if (m_maxIconCount > 0 && m_iconList.size() >= m_maxIconCount)
        return -1;
    QString key = TrimUp(fileExtension(fileName));
    if (key == QLatin1String(".EXE"))
        key = fileName;
    const auto cached = m_iconList.constFind(key);
    if (cached != m_iconList.constEnd())
        return *cached;
    // The failure is stored before the query runs, so a null icon or an exception leaves -1
    // behind; a success overwrites it below.
    m_iconList.insert(key, -1);
    try {
        const QIcon icon = m_query(fileName);
        if (icon.isNull())
            return -1;
        const int index = addImage(icon);
        m_iconList.insert(key, index);
        return index;
    } catch (...) {
        // A desktop that cannot give an icon gives none: the kind stays cached as failed.
        return -1;
    }
}
