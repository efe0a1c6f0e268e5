#include "paths.h"

QString JoinPath(const QString &dir, const QString &name)
{
    if (dir.isEmpty())
        return name;
    if (dir.endsWith(PathDelim))
        return dir + name;
    return dir + PathDelim + name;
}

QString ExcludeTrailingPathDelimiter(const QString &dir)
{
    qsizetype end = dir.size();
    while (end > 1 && dir.at(end - 1) == PathDelim)
        --end;
    return dir.left(end);
}

QString ExtractFileDir(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(PathDelim);
    if (slash < 0)
        return QString();
    return ExcludeTrailingPathDelimiter(path.left(slash + 1));
}

QString ExtractFileName(const QString &path)
{
    return path.mid(path.lastIndexOf(PathDelim) + 1);
}
