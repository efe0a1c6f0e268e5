#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The toolbar and menu skins: style sheets of the program's own, packed into its resources in the
// compressed container, each named by its first line ("/* skin: Carbon */").

// One skin: its name and its style-sheet lines.
struct TSkin
{
    QString Name;
    QStringList Lines;

    [[nodiscard]] QString StyleSheet() const { return Lines.join(QLatin1Char('\n')); }
};

// The skins of the toolbars and menus and the one selected.
class TSkinManager
{
public:
    // Adds a skin from its lines; false (nothing added) when the first line names no skin.
    bool AddSkin(const QStringList &lines);
    [[nodiscard]] const QList<TSkin> &Skins() const { return m_skins; }
    // Selects the skin of that name (exactly); false, keeping the selection, when there is none.
    bool SelectSkin(const QString &name);
    // The selected skin, or null.
    [[nodiscard]] const TSkin *SelectedSkin() const;

private:
    QList<TSkin> m_skins;
    int m_selected = -1;
};

// Where the packed skins are: the program's resources.
inline constexpr char SkinResourceDir[] = ":/skins";

// The resource names of the ten skins, in the order they are registered.
[[nodiscard]] QStringList SkinResourceNames();

// Registers the skin packed under resName in resourceDir. A resource that is missing, does not
// unpack or names no skin is skipped; the result then says why (empty when the skin was added).
QString AddSkinFromResource(TSkinManager &manager, const QString &resName,
                            const QString &resourceDir = QLatin1String(SkinResourceDir));
