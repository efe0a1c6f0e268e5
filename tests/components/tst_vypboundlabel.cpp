/*
 * Drives real label widgets on a plain form and compares their names, captions, parents and sizes
 * with what is expected. Two tests are table driven: one over the ways to construct a label, the
 * other over setter calls stored as functions. To watch self-sizing, a test hangs a recorder on
 * OnAdjustBounds after construction, changes the label, then checks both the list of senders and
 * the final size. The form owns the widgets placed on it, so most labels need no explicit delete.
 */
#include "components/vypboundlabel.h"

#include <QTest>
#include <QWidget>

#include <functional>

using LabelChange = std::function<void(TVypControlBoundLabel &)>;
// Lets a std::function travel through the QVariant storage behind addColumn and QFETCH.
Q_DECLARE_METATYPE(LabelChange)

// The label a control owns: its name and caption, self-sizing with the owner's hook, and
// writable width and height.
class TestVypBoundLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with its _data twin by name and runs the slot once for each row.
    void creation_data();
    void creation();
    void adjustsAndReports();
    void everyChangeOfContentAdjusts_data();
    void everyChangeOfContentAdjusts();
    void widthAndHeightKeepPosition();
};

void TestVypBoundLabel::creation_data()
{
    QTest::addColumn<bool>("withOwner");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<QString>("expectedCaption");
    QTest::newRow("owner, default name") << true << QString() << QStringLiteral("SubLabel") << QStringLiteral("cbMode");
    QTest::newRow("owner, own name") << true << QStringLiteral("lblMode") << QStringLiteral("lblMode")
                                     << QStringLiteral("cbMode");
    QTest::newRow("no owner") << false << QString() << QStringLiteral("SubLabel") << QString();
}

void TestVypBoundLabel::creation()
{
    QFETCH(bool, withOwner);
    QFETCH(QString, name);
    QFETCH(QString, expectedName);
    QFETCH(QString, expectedCaption);

    QWidget form;
    auto *owner = new QWidget(&form);
    owner->setObjectName(QStringLiteral("cbMode"));
    QWidget *ownerOrNull = withOwner ? owner : nullptr;
    // A null name, not merely an empty one, selects the one-argument constructor, so the default
    // name itself is under test.
    auto *label = name.isNull() ? new TVypControlBoundLabel(ownerOrNull) : new TVypControlBoundLabel(ownerOrNull, name);
    QCOMPARE(label->objectName(), expectedName);
    QCOMPARE(label->Caption(), expectedCaption);
    QCOMPARE(label->Owner(), ownerOrNull);
    // It lives beside its owner, not inside it.
    QCOMPARE(label->parentWidget(), withOwner ? &form : nullptr);
    // Without an owner the label has no parent to destroy it, so the test must.
    if (!withOwner)
        delete label;
}

void TestVypBoundLabel::adjustsAndReports()
{
    QWidget form;
    auto *owner = new QWidget(&form);
    auto *label = new TVypControlBoundLabel(owner);
    QList<void *> senders;
    // Set only now, so nothing that happened during construction is counted.
    label->OnAdjustBounds = [&senders](void *sender) { senders.append(sender); };

    label->SetCaption(QStringLiteral("Short"));
    const int shortWidth = label->Width();
    label->SetCaption(QStringLiteral("A much longer caption"));
    QVERIFY(label->Width() > shortWidth);
    QCOMPARE(label->size(), label->sizeHint());
    // Two caption changes give two reports, each passing the label itself as the sender.
    QCOMPARE(senders, (QList<void *>{label, label}));

    QFont font = label->font();
    font.setPointSize(font.pointSize() * 2);
    label->setFont(font);
    QCOMPARE(senders.size(), 3);
    QCOMPARE(label->size(), label->sizeHint());
}

void TestVypBoundLabel::everyChangeOfContentAdjusts_data()
{
    QTest::addColumn<LabelChange>("change");
    QTest::newRow("setText") << LabelChange([](TVypControlBoundLabel &l) { l.setText(QStringLiteral("Other text")); });
    QTest::newRow("setNum integer") << LabelChange([](TVypControlBoundLabel &l) { l.setNum(1234567); });
    QTest::newRow("setNum real") << LabelChange([](TVypControlBoundLabel &l) { l.setNum(3.25); });
    QTest::newRow("clear") << LabelChange([](TVypControlBoundLabel &l) { l.clear(); });
    QTest::newRow("setWordWrap") << LabelChange([](TVypControlBoundLabel &l) { l.setWordWrap(true); });
    QTest::newRow("setIndent") << LabelChange([](TVypControlBoundLabel &l) { l.setIndent(20); });
    QTest::newRow("setMargin") << LabelChange([](TVypControlBoundLabel &l) { l.setMargin(6); });
    QTest::newRow("setTextFormat") << LabelChange([](TVypControlBoundLabel &l) { l.setTextFormat(Qt::PlainText); });
}

// Whatever changes what the label shows, it fits itself again and lets its owner place it.
void TestVypBoundLabel::everyChangeOfContentAdjusts()
{
    QFETCH(LabelChange, change);

    QWidget form;
    auto *owner = new QWidget(&form);
    auto *label = new TVypControlBoundLabel(owner);
    // The markup matters to the setTextFormat row: QLabel detects rich text by default, so
    // switching to plain text shows the tags and changes the size needed. The caption is set
    // before the hook, so it adds no report.
    label->SetCaption(QStringLiteral("<b>Output folder</b> of every file"));
    label->resize(3, 3); // a size that fits no content
    QList<void *> senders;
    label->OnAdjustBounds = [&senders](void *sender) { senders.append(sender); };

    change(*label);
    // Exactly one report per change: none means the owner never learns of it, two means repeated
    // work.
    QCOMPARE(senders, QList<void *>{label});
    // Computed after the change, so it describes the new content. A wrapping label keeps its width
    // of 3 and only its height follows; the other rows take the full size hint.
    const QSize fitted = label->wordWrap() ? QSize(3, label->heightForWidth(3)) : label->sizeHint();
    QCOMPARE(label->size(), fitted);
}

void TestVypBoundLabel::widthAndHeightKeepPosition()
{
    QWidget form;
    auto *owner = new QWidget(&form);
    auto *label = new TVypControlBoundLabel(owner);
    label->move(7, 9);
    label->SetWidth(120);
    label->SetHeight(30);
    QCOMPARE(label->Left(), 7);
    QCOMPARE(label->Top(), 9);
    QCOMPARE(label->Width(), 120);
    QCOMPARE(label->Height(), 30);
}

QTEST_MAIN(TestVypBoundLabel)
#include "tst_vypboundlabel.moc"
