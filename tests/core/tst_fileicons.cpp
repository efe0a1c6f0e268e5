/*
 * Checks an icon cache that turns a file name into an index in an image list. cache() ties each
 * TFileIcons to m_images and to a callback that stands in for the desktop: it records the name in
 * m_queries and answers by the file's ending, so a test can count lookups as well as compare
 * indexes. init() empties both lists first, since leftovers would shift the indexes and the
 * counts.
 */
#include "core/fileicons.h"

#include <QtTest>

// The file-icon cache: one desktop query and one image per kind of file.
class TestFileIcons : public QObject
{
    Q_OBJECT

    QList<QPixmap> m_images;
    QStringList m_queries;

    static QIcon coloured(Qt::GlobalColor color)
    {
        QPixmap pixmap(16, 16);
        pixmap.fill(color);
        return QIcon(pixmap);
    }

    TFileIcons cache(int maxIconCount = -1)
    {
        return TFileIcons(m_images, maxIconCount, [this](const QString &fileName) {
            m_queries << fileName;
            // A null icon and an exception are the two ways a lookup can fail here; both must come
            // out as index -1.
            if (fileName.endsWith(QLatin1String(".none")))
                return QIcon();
            if (fileName.endsWith(QLatin1String(".throw")))
                throw std::runtime_error("no icon theme");
            return coloured(Qt::red);
        });
    }

private Q_SLOTS:
    void init()
    {
        m_images.clear();
        m_queries.clear();
    }

    void kinds_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<int>("queries");
        QTest::newRow("same extension any case") << QStringList{"/v/a.mp4", "/w/B.MP4"} << QList<int>{0, 0} << 1;
        QTest::newRow("two kinds") << QStringList{"a.mp4", "b.mkv", "c.mp4"} << QList<int>{0, 1, 0} << 2;
        // Programs do not share an icon by extension: x.exe and y.exe need a lookup each, and only
        // the second x.exe is answered from the cache.
        QTest::newRow("programs by path") << QStringList{"x.exe", "y.exe", "x.exe"} << QList<int>{0, 1, 0} << 2;
        QTest::newRow("no extension") << QStringList{"/v/README", "/w/Makefile"} << QList<int>{0, 0} << 1;
        QTest::newRow("dot in a folder only") << QStringList{"/v.d/a", "/w/b"} << QList<int>{0, 0} << 1;
        // The failed lookup for a.none also answers b.none, and it takes no place in the list, so
        // c.mp4 still gets index 0.
        QTest::newRow("failure is cached") << QStringList{"a.none", "b.none", "c.mp4"} << QList<int>{-1, -1, 0} << 2;
        QTest::newRow("exception is swallowed and cached") << QStringList{"a.throw", "b.throw"} << QList<int>{-1, -1} << 1;
    }
    void kinds()
    {
        QFETCH(QStringList, files);
        QFETCH(QList<int>, indexes);
        QFETCH(int, queries);
        TFileIcons icons = cache();
        QList<int> got;
        for (const QString &file : files)
            got << icons.GetFileIconIndex(file);
        QCOMPARE(got, indexes);
        QCOMPARE(m_queries.size(), queries);
        // Indexes have no gaps, so the highest one plus one is the image count: {0, 1, 0} gives 2
        // and {-1, -1} gives 0.
        QCOMPARE(m_images.size(), qsizetype(*std::max_element(indexes.begin(), indexes.end()) + 1));
    }

    void addedIconKeepsItsKey()
    {
        TFileIcons icons = cache();
        QCOMPARE(icons.AddIcon(QStringLiteral(".chapter"), coloured(Qt::blue)), 0);
        // Case, a leading blank and the dot do not make a new key, so the blue image stays and its
        // index comes back.
        QCOMPARE(icons.AddIcon(QStringLiteral(" CHAPTER"), coloured(Qt::green)), 0);
        QCOMPARE(icons.AddIcon(QStringLiteral("x"), QIcon()), -1);
        QCOMPARE(m_images.size(), 1);
        QCOMPARE(m_images[0].toImage().pixelColor(8, 8), QColor(Qt::blue));
        QCOMPARE(icons.GetFileIconIndex(QStringLiteral("/v/part.chapter")), 0);
        QVERIFY(m_queries.isEmpty());
    }

    void limitIsTestedBeforeTheCache()
    {
        TFileIcons icons = cache(1);
        QCOMPARE(icons.GetFileIconIndex(QStringLiteral("a.mp4")), 0);
        // The .mp4 kind is already cached, yet a full list gives -1.
        QCOMPARE(icons.GetFileIconIndex(QStringLiteral("b.mp4")), -1);
        QCOMPARE(icons.GetFileIconIndex(QStringLiteral("c.mkv")), -1);
        QCOMPARE(icons.AddIcon(QStringLiteral(".x"), coloured(Qt::blue)), 1);
    }

    void clearAllEmptiesTheList()
    {
        {
            // The inner scope destroys the cache before the last check, which expects the
            // destructor to empty the list too.
            TFileIcons icons = cache();
            icons.GetFileIconIndex(QStringLiteral("a.mp4"));
            icons.ClearAll();
            QVERIFY(m_images.isEmpty());
            QCOMPARE(icons.GetFileIconIndex(QStringLiteral("a.mp4")), 0);
            QCOMPARE(m_queries.size(), 2);
        }
        QVERIFY(m_images.isEmpty());
    }

    void desktopGivesAnIconForAMediaFile()
    {
        QVERIFY(!DesktopFileIcon(QStringLiteral("/nowhere/clip.mp4")).isNull());
    }
};

QTEST_MAIN(TestFileIcons)
#include "tst_fileicons.moc"
