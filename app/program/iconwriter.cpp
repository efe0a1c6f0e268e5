// Writes the program's icon, painted by the program itself, as the PNG files of a freedesktop icon theme,
// so that an installation gives desktop menus and file managers the same picture as the window:
//   kavrin_iconwriter <theme folder>   writes <theme folder>/<n>x<n>/apps/kavrin.png for every size drawn
#include "app/shared/appimages.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QSaveFile>

#include <cstdio>

namespace {

bool writeIcon(const QString &themeDir, const QPixmap &pixmap)
{
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(themeDir).arg(pixmap.width());
    QSaveFile file(dir + QStringLiteral("/kavrin.png"));
    return QDir().mkpath(dir) && file.open(QIODevice::WriteOnly) && pixmap.save(&file, "PNG") && file.commit();
}

} // namespace

int main(int argc, char **argv)
{
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: kavrin_iconwriter <icon theme folder>\n");
        return 2;
    }
    const QIcon icon = ProgramIcon();
    for (const QSize &size : icon.availableSizes()) {
        if (!writeIcon(arguments[1], icon.pixmap(size))) {
            std::fprintf(stderr, "kavrin_iconwriter: cannot write the %dx%d icon into %s\n", size.width(),
                         size.height(), qPrintable(arguments[1]));
            return 1;
        }
    }
    return 0;
}
