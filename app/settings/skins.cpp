/*
 * Unpacks style sheets from container files and keeps them in a list, each under the name found in
 * its first line. AddSkinFromResource reads and decompresses a file, splits it into lines and
 * hands them to AddSkin, which refuses a sheet without a name. Nothing is selected until
 * SelectSkin succeeds.
 */
#include "app/settings/skins.h"

#include "base/resourcecontainer.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>

namespace {

QString skinName(const QString &firstLine)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^/\*\s*skin:\s*(.*\S)\s*\*/\s*$)"));
    const QRegularExpressionMatch match = pattern.match(firstLine);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

bool TSkinManager::AddSkin(const QStringList &lines)
{
    const QString name = lines.isEmpty() ? QString() : skinName(lines.first());
    if (name.isEmpty())
        return false;
    m_skins.append({name, lines});
    return true;
}

bool TSkinManager::SelectSkin(const QString &name)
{
    // Of two skins with the same name, the one added first is found.
    for (int index = 0; index < m_skins.size(); ++index)
        if (m_skins[index].Name == name) {
            m_selected = index;
            return true;
        }
    return false;
}

const TSkin *TSkinManager::SelectedSkin() const
{
    // The pointer leads into m_skins, so it must not be held across an AddSkin.
    return m_selected >= 0 ? &m_skins[m_selected] : nullptr;
}

QStringList SkinResourceNames()
{
    return {QStringLiteral("SKMN"), QStringLiteral("SKCB"), QStringLiteral("SKAU"), QStringLiteral("SKCH"),
            QStringLiteral("SKCO"), QStringLiteral("SKIC"), QStringLiteral("SKLU"), QStringLiteral("SKSI"),
            QStringLiteral("SKSL"), QStringLiteral("SKTD")};
}

QString AddSkinFromResource(TSkinManager &manager, const QString &resName, const QString &resourceDir)
{
    const QString fileName = resourceDir + QLatin1Char('/') + resName;
    QFile resource(fileName);
    if (!resource.open(QIODevice::ReadOnly))
        return QStringLiteral("the toolbar skin %1 cannot be read: %2").arg(fileName, resource.errorString());
    QByteArray bytes = resource.readAll();
    QBuffer stream(&bytes);
    // Open both ways because the unpacked sheet is read back from this same buffer.
    stream.open(QIODevice::ReadWrite);
    if (const int result = SzlDecompressMemStream(stream); result != SzlOk)
        return QStringLiteral("the toolbar skin %1 does not unpack (error %2)").arg(fileName).arg(result);
    // Empty lines are dropped first, so they may precede the name line.
    if (!manager.AddSkin(QString::fromUtf8(stream.data()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)))
        return QStringLiteral("the toolbar skin %1 names no skin").arg(fileName);
    return {};
}
