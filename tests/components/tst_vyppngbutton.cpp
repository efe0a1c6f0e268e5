/*
 * Tests push buttons mostly by setting appearance parameters, bringing the button into a state,
 * rendering it into an image and comparing pixels with exact colours. Tests that depend on
 * keyboard focus use a shown window with a second widget to take the focus away; others render a
 * button that was never shown. Table rows may carry a setup callable, so one test body can put the
 * button into quite different states. Styled tests put a recording style in force through a scope
 * object that lives until the test returns.
 */
#include "components/vypbasicpngbutton.h"
#include "components/vyppngbutton.h"
#include "components/vypstyleservices.h"

#include "imagetesting.h"
#include "stylescope.h"

#include "base/colors.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

// TColor keeps red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue, the reverse of
// QRgb's order.
const TColor Red{0x0000FF};
const TColor Blue{0xFF0000};
const TColor Green{0x00FF00};
const TColor Yellow{0x00FFFF};

// The image has the widget's size, so image and widget coordinates agree. The empty flags replace
// QWidget::render's defaults, which would also draw the window background and the children; what
// the button leaves unpainted keeps the fill of FilledImage.
QImage Render(QWidget &widget)
{
    QImage image = FilledImage(widget.width(), widget.height());
    widget.render(&image, QPoint(), QRegion(), {});
    return image;
}

// The colours of a button's appearance in the form of a colour map.
TVypPngButtonColorMap ColorsOf(TVypPngButton &button)
{
    TVypButtonAppearance &a = button.Appearance();
    // The braces fill the result by position: border, font and fill, then the bottom gradient's
    // two colours before the upper one's. The states below follow the same way as normal, hot,
    // down, focused, disabled. Reordering either list would compare the wrong colours with a map.
    const auto state = [](TVypItemStateParams &s) {
        return TVypPngButtonStateColors{s.Border().Color(),          s.Font().Color(),
                                        s.Color(),                   s.BottomGradient().ColorFrom(),
                                        s.BottomGradient().ColorTo(), s.UpperGradient().ColorFrom(),
                                        s.UpperGradient().ColorTo()};
    };
    return {a.BorderWhenDefault().Color(), a.FocusRect().Pen().Color(), state(a.Normal()), state(a.Hot()),
            state(a.Down()),               state(a.Focused()),          state(a.Disabled())};
}

// Flat states in distinct colours: fill and border by state, no gradients.
void FlatStates(TVypButtonAppearanceBase &appearance)
{
    const std::pair<TVypButtonStateKind, TColor> fills[] = {
        {bskNormal, TColor(0x111111)}, {bskHot, TColor(0x222222)}, {bskDown, TColor(0x333333)},
        {bskFocused, TColor(0x444444)}, {bskDisabled, TColor(0x555555)}};
    // The border is the fill plus one step in each channel, so normal's 0x111111 gets the frame
    // 0x121212. One pixel is then enough to tell both the state and whether it belongs to frame or
    // fill.
    for (const auto &[kind, fill] : fills) {
        TVypButtonStateParams &state = appearance.State(kind);
        state.SetGradientEnabled(false);
        state.SetColor(fill);
        state.Border().SetColor(TColor(fill.value() + 0x010101));
    }
    // Text would put further colours on the fill that the tests sample or count.
    appearance.SetShowCaption(false);
}

void Enter(QWidget &widget)
{
    // The positions are local, window and global, and (2, 2) lies inside the buttons used here.
    // sendEvent delivers before it returns, so the hot state can be read straight after the call
    // without running the event loop.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&widget, &enter);
}

void Leave(QWidget &widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
}

// A shown, active window with a button and an edit, so that focus can be given.
struct Window
{
    Window()
    {
        button = new TVypPngButton(&window);
        button->setGeometry(0, 0, 40, 20);
        edit = new QLineEdit(&window);
        edit->setGeometry(0, 30, 40, 20);
        window.resize(60, 60);
        window.show();
        // A widget in an inactive window only becomes the focus widget once its window is
        // activated, so activation has to come before a call of Focus.
        QApplication::setActiveWindow(&window);
    }
    void Focus(QWidget *widget)
    {
        widget->setFocus();
        // Focus may arrive with a later event, so this polls and processes events until it is
        // there or the time runs out. Without the wait, a render could still show the state from
        // before the change.
        QTRY_VERIFY(widget->hasFocus());
    }
    QWidget window;
    // Both are children of window, which deletes them; the pointers are valid for as long as this
    // struct lives.
    TVypPngButton *button;
    QLineEdit *edit;
};

QImage OpaqueGlyph(QColor color)
{
    // The side of 8 enters the expected results further down: the position of the centred glyph
    // and the growth of the size hint.
    QImage glyph(8, 8, QImage::Format_ARGB32);
    glyph.fill(color);
    return glyph;
}

// A style that draws its buttons as a flat colour and gives them a text colour.
class ButtonStyle : public TVypStyleServices
{
public:
    QString Name() const override { return QStringLiteral("Glossy"); }
    // Yellow differs from the red that a test gives the button's own font, so a text pixel shows
    // which of the two supplied its colour.
    TColor ButtonTextColor(TStyledButtonState state) const override { return state == sbsDisabled ? clNone : Yellow; }
    void DrawButton(QPainter &painter, const QWidget *, const TRect &rect, TStyledButtonState state) const override
    {
        painter.fillRect(TRectToQRect(rect), state == sbsPressed ? QColor(Qt::green) : QColor(Qt::blue));
        drawn.append(state);
    }
    // DrawButton is const, hence mutable. The list keeps one entry per call, so a test can see
    // which state was drawn last and also that no call was made at all.
    mutable QList<TStyledButtonState> drawn;
};

} // namespace

Q_DECLARE_METATYPE(TVypPngButtonColorMapType)
Q_DECLARE_METATYPE(TStyleElements)

// The PNG buttons: appearance defaults and colour maps, the style switch by name, the three ways
// of drawing with their state choices, the glyph treatment, the action's glyph and the events.
class TestVypPngButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appearanceDefaults();
    void aeroChangesNoColour();
    void colorMapApplied();
    void appearanceReports();
    void pngButtonStyle_data();
    void pngButtonStyle();
    void pngButtonFonts();
    void dialogButton_data();
    void dialogButton();
    void customStates();
    void hotWinsOverFocusDownWinsOverHot();
    void gradientSplit_data();
    void gradientSplit();
    void transparentFrame();
    void focusRect();
    void defaultBorder();
    void glyphTreatment_data();
    void glyphTreatment();
    void emptyGlyph();
    void glyphFromAction();
    void mouseEventsInEveryMode_data();
    void mouseEventsInEveryMode();
    void styledPath();
    void defaultDrawingDisabledCaption();
    void basicButton();
    void angleGradientsKeepToTheirArea();
    void sizeHintMakesRoomForTheGlyph();
};

// Pins the values a new button starts with. Other tests build on some of them without setting
// them: the hot gamma factor 130, the disabled blend factor 127 and the spacing of 4 between glyph
// and caption.
void TestVypPngButton::appearanceDefaults()
{
    TVypPngButton button;
    TVypButtonAppearance &a = button.Appearance();
    QVERIFY(!a.DefaultDrawing());
    QCOMPARE(a.FocusRect().FocusType(), frtNone);
    QCOMPARE(a.FocusRect().Spacing(), 2);
    QCOMPARE(a.FocusRect().Pen().Color(), TColor(0xD0AA24));
    QCOMPARE(a.GlyphDisabledGrayscaleFactor(), quint8(255));
    QCOMPARE(a.GlyphDisabledBlendFactor(), quint8(127));
    QCOMPARE(a.GlyphHotGammaFactor(), quint8(130));
    QVERIFY(!a.MoveWhenDown());
    QVERIFY(a.ShowCaption());
    QCOMPARE(a.Down().UpperGradientPercent(), quint8(52));
    QCOMPARE(a.Normal().UpperGradientPercent(), quint8(46));
    // The expected colour is computed from the hot border, so the two are tied together: changing
    // the hot border's default means that the down border's has to follow.
    QCOMPARE(a.Down().Border().Color(), ColorSetPercentBrightness(a.Hot().Border().Color(), 50, false));
    QCOMPARE(button.ColorMapType(), cmtCustom);
    QCOMPARE(button.PngOptions(), TPngOptions(pngBlendOnDisabled));
    QCOMPARE(button.Margin(), -1);
    QCOMPARE(button.Spacing(), 4);

    // This button has a single gradient per state, read through Gradient(), where the other one
    // has an upper and a bottom gradient.
    TVypBasicPngButton basic;
    QCOMPARE(basic.Appearance().Normal().Gradient().ColorFrom(), TColor(0xF1F1F1));
    QCOMPARE(basic.Appearance().Normal().Gradient().ColorTo(), TColor(0xCFCFCF));
    QCOMPARE(basic.Appearance().Down().Gradient().ColorTo(), TColor(0xDFB972));
}

void TestVypPngButton::aeroChangesNoColour()
{
    // The creation colours are the map cmtAero, so applying it to a new button changes nothing.
    TVypPngButton button;
    TVypPngButtonColorMap aero{};
    GetPngButtonColorMap(cmtAero, aero);
    // Compared before the map is applied as well as after, since the second comparison alone would
    // also pass if the creation colours were different ones.
    QCOMPARE(ColorsOf(button), aero);
    int reports = 0;
    button.Appearance().OnChange = [&reports](void *) { ++reports; };
    button.SetColorMapType(cmtAero);
    QCOMPARE(ColorsOf(button), aero);
    QCOMPARE(button.ColorMapType(), cmtAero);
}

void TestVypPngButton::colorMapApplied()
{
    TVypPngButton button;
    button.SetColorMapType(cmtVclLuna);
    TVypPngButtonColorMap luna{};
    GetPngButtonColorMap(cmtVclLuna, luna);
    QCOMPARE(ColorsOf(button), luna);
    button.SetColorMapType(cmtCustom); // stores only
    QCOMPARE(ColorsOf(button), luna);
}

void TestVypPngButton::appearanceReports()
{
    // Assigning the handler calls it once; every write and every change inside a set reports.
    TVypButtonAppearance appearance;
    int reports = 0;
    appearance.SetOnChange([&reports](void *) { ++reports; });
    QCOMPARE(reports, 1);
    // MoveWhenDown is false from the start, so this write reports although the value stays the
    // same. That differs from the pen's setters, which stay silent on an equal value.
    appearance.SetMoveWhenDown(false);
    appearance.Hot().Font().SetSize(11);
    appearance.Disabled().BottomGradient().SetColorTo(Red);
    appearance.FocusRect().SetSpacing(3);
    // 1 call for setting the handler plus 4 writes: the flag itself, a font inside the hot set, a
    // gradient inside the disabled set and the focus rectangle's spacing. The nested ones show
    // that changes travel up to the appearance.
    QCOMPARE(reports, 5);
}

void TestVypPngButton::pngButtonStyle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("defaultDrawing");
    QTest::addColumn<TStyleElements>("elements");
    QTest::addColumn<TVypPngButtonColorMapType>("mapType");

    const TStyleElements none;
    // These three rows expect the system's look: the name is taken without regard to case and
    // outer spaces, and an empty one counts as Windows. The other rows expect default drawing off
    // and no style elements, whether or not a map is found.
    QTest::newRow("Windows") << "Windows" << true << AllStyleElements << cmtCustom;
    QTest::newRow("windows with spaces") << "  wINDOWS " << true << AllStyleElements << cmtCustom;
    QTest::newRow("empty") << "" << true << AllStyleElements << cmtCustom;
    QTest::newRow("Charcoal Dark Slate") << "Charcoal Dark Slate" << false << none << cmtVclCharcoalDarkSlate;
    QTest::newRow("Auric Mod") << "Auric Mod" << false << none << cmtVclAuric;
    QTest::newRow("Aqua Light Slate") << "Aqua Light Slate" << false << none << cmtVclAquaLightSlate;
    QTest::newRow("Carbon") << "Carbon" << false << none << cmtVclCarbon;
    QTest::newRow("Iceberg Classico") << "Iceberg Classico" << false << none << cmtVclIcebergClassico;
    QTest::newRow("Luna Mod") << "Luna Mod" << false << none << cmtVclLuna;
    QTest::newRow("Slate Classico Mod") << "Slate Classico Mod" << false << none << cmtVclSlateClassico;
    QTest::newRow("Cobalt XEMedia") << "Cobalt XEMedia" << false << none << cmtVclCobaltXEMedia;
    QTest::newRow("Glossy") << "glossy" << false << none << cmtVclGlossy;
    QTest::newRow("Jet") << "Jet" << false << none << cmtVclJet;
    // Charcoal is just the beginning of a known name, and Emerald Light Slate shares only its
    // ending with Aqua Light Slate. Both must leave the map type at cmtCustom, so a partial match
    // is not enough.
    QTest::newRow("Charcoal alone is no prefix match") << "Charcoal" << false << none << cmtCustom;
    QTest::newRow("no match keeps the colours") << "Emerald Light Slate" << false << none << cmtCustom;
}

void TestVypPngButton::pngButtonStyle()
{
    QFETCH(QString, name);
    QFETCH(bool, defaultDrawing);
    QFETCH(TStyleElements, elements);
    QFETCH(TVypPngButtonColorMapType, mapType);

    TVypPngButton button;
    // seFont is neither the full set nor the empty one, so the comparison below can only hold if
    // the call wrote the elements itself.
    button.SetStyleElements(seFont);
    button.Appearance().Normal().SetColor(Red); // a colour of its own, kept without a match
    SetPngButtonStyle(button, name);
    QCOMPARE(button.Appearance().DefaultDrawing(), defaultDrawing);
    QCOMPARE(button.StyleElements(), elements);
    QCOMPARE(button.ColorMapType(), mapType);
    // cmtCustom covers two kinds of row, the system's look and an unknown name; in both the red
    // fill must survive. With a match the complete map is compared, and the red has to give way to
    // it.
    if (mapType == cmtCustom) {
        QCOMPARE(button.Appearance().Normal().Color(), Red);
    } else {
        TVypPngButtonColorMap map{};
        GetPngButtonColorMap(mapType, map);
        QCOMPARE(ColorsOf(button), map);
    }
}

void TestVypPngButton::pngButtonFonts()
{
    TVypPngButton button;
    QStringList changed;
    // Only changes inside the appearance land here. The call writes six fonts, but the button's
    // own Font() is not part of the appearance, so the list ends at 5 states x 2 values = 10
    // entries.
    button.Appearance().OnChange = [&](void *) { changed << "appearance"; };
    SetPngButtonFonts(button, QStringLiteral("Segoe UI"), 9);
    QCOMPARE(button.Font().Name(), QStringLiteral("Segoe UI"));
    QCOMPARE(button.Font().Size(), 9);
    for (TVypButtonStateKind kind : {bskNormal, bskHot, bskDown, bskFocused, bskDisabled}) {
        QCOMPARE(button.Appearance().State(kind).Font().Name(), QStringLiteral("Segoe UI"));
        QCOMPARE(button.Appearance().State(kind).Font().Size(), 9);
    }
    QCOMPARE(changed.size(), 10); // name and size of five state fonts
    // Font() and QWidget::font() are separate: the call sets the first, while the widget's QFont
    // still names another family.
    QCOMPARE(button.font().family(), QStringLiteral("DejaVu Sans"));
}

// The dialog buttons of the windows are made one way: named, showing and triggering their action, in
// the system's look, of a fixed size, with the given font in every state or with the button's own.
void TestVypPngButton::dialogButton_data()
{
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<int>("expectedSize");
    QTest::newRow("with a font") << QStringLiteral("Segoe UI") << 9 << QStringLiteral("Segoe UI") << 9;
    // An empty name with size 0 means that no font is given. The expected values are read from a
    // new TFont instead of being written out, so the row follows that default if it changes.
    QTest::newRow("with its own font") << QString() << 0 << TFont().Name() << TFont().Size();
}

void TestVypPngButton::dialogButton()
{
    QFETCH(QString, fontName);
    QFETCH(int, fontSize);
    QFETCH(QString, expectedName);
    QFETCH(int, expectedSize);
    // The order of these two locals matters. The action is destroyed first and takes itself off
    // its parent's list of children; declared the other way round, the parent's destructor would
    // delete an object on the stack.
    QWidget parent;
    QAction action(QStringLiteral("Close"), &parent);
    int triggered = 0;
    QObject::connect(&action, &QAction::triggered, [&triggered] { ++triggered; });
    TVypPngButton *button = CreateDialogPngButton(&parent, "btnClose", &action, QSize(110, 26), {fontName, fontSize});
    QCOMPARE(button->parentWidget(), &parent);
    QCOMPARE(button->objectName(), QStringLiteral("btnClose"));
    QCOMPARE(button->Caption(), QStringLiteral("Close"));
    QVERIFY(button->Appearance().DefaultDrawing());
    // An equal minimum and maximum is what fixes the size, since a layout can then neither stretch
    // nor shrink the button.
    QCOMPARE(button->minimumSize(), QSize(110, 26));
    QCOMPARE(button->maximumSize(), QSize(110, 26));
    QCOMPARE(button->Font().Name(), expectedName);
    QCOMPARE(button->Font().Size(), expectedSize);
    for (TVypButtonStateKind kind : {bskNormal, bskHot, bskDown, bskFocused, bskDisabled}) {
        QCOMPARE(button->Appearance().State(kind).Font().Name(), expectedName);
        QCOMPARE(button->Appearance().State(kind).Font().Size(), expectedSize);
    }
    button->click();
    QCOMPARE(triggered, 1);
}

void TestVypPngButton::customStates()
{
    Window w;
    TVypPngButton &button = *w.button;
    FlatStates(button.Appearance());
    // The edit takes the focus so that the first check meets the normal state; a button that had
    // received the window's initial focus would draw 0x444444.
    w.Focus(w.edit);
    // Samples the middle of the 40 x 20 button for the fill and two opposite corners for the
    // frame, so a border that stops short at the right or bottom edge is noticed. The text names
    // the state in a failure message.
    const auto check = [&](TColor fill, const char *what) {
        const QImage image = Render(button);
        QVERIFY2(PixelAt(image, 20, 10) == fill, what);
        QVERIFY2(PixelAt(image, 0, 0) == TColor(fill.value() + 0x010101), what);
        QVERIFY2(PixelAt(image, 39, 19) == TColor(fill.value() + 0x010101), what);
    };
    check(TColor(0x111111), "normal");
    Enter(button);
    QCOMPARE(button.DrawState(), bskHot);
    check(TColor(0x222222), "hot");
    // The hover has to end here, because hot wins over focused: a button still under the mouse
    // would draw 0x222222 in the focused check below.
    Leave(button);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(button.isDown());
    check(TColor(0x333333), "down");
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
    w.Focus(&button);
    check(TColor(0x444444), "focused");
    button.setEnabled(false);
    check(TColor(0x555555), "disabled");
}

void TestVypPngButton::hotWinsOverFocusDownWinsOverHot()
{
    Window w;
    TVypPngButton &button = *w.button;
    // Each step adds a stronger condition to the one before: focus, then the mouse, then the
    // press, then disabling. The order of precedence is therefore disabled, down, hot, focused.
    w.Focus(&button);
    Enter(button);
    QCOMPARE(button.DrawState(), bskHot);
    button.setDown(true);
    QCOMPARE(button.DrawState(), bskDown);
    button.setEnabled(false);
    QCOMPARE(button.DrawState(), bskDisabled);
}

void TestVypPngButton::gradientSplit_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("split");

    // split is the first row of the bottom gradient on a button 20 pixels high, so 50 % gives row
    // 10. The 150 still fits into a quint8 and reaches the button unchanged, which has to limit it
    // itself: 20 rows and not 30.
    QTest::newRow("0 %") << 0 << 0 << 0;
    QTest::newRow("50 %") << 50 << 0 << 10;
    QTest::newRow("100 %") << 100 << 0 << 20;
    QTest::newRow("150 % acts as 100 %") << 150 << 0 << 20;
    QTest::newRow("margin -3 acts as 0") << 50 << -3 << 10;
}

void TestVypPngButton::gradientSplit()
{
    QFETCH(int, percent);
    QFETCH(int, margin);
    QFETCH(int, split);

    TVypPngButton button;
    button.resize(30, 20);
    TVypItemStateParams &normal = button.Appearance().Normal();
    // Without a frame the gradients reach the outermost pixels, so rows 0 and 19 and columns 0 and
    // 29 can be checked like the rest.
    normal.SetTransparentFrame(true);
    normal.SetBorderToGradientMargin(margin);
    normal.SetUpperGradientPercent(quint8(percent));
    // Equal start and end colours make each gradient one flat colour, so the change from red to
    // blue falls exactly between two rows.
    normal.UpperGradient().SetColorFrom(Red);
    normal.UpperGradient().SetColorTo(Red);
    normal.BottomGradient().SetColorFrom(Blue);
    normal.BottomGradient().SetColorTo(Blue);
    button.Appearance().SetShowCaption(false);
    const QImage image = Render(button);
    // At 0 % no row satisfies y < split and the image is blue throughout; at 100 % all 20 rows do
    // and it is red. Checking both side columns shows that the gradients span the full width.
    for (int y = 0; y < 20; ++y) {
        QCOMPARE(PixelAt(image, 0, y), y < split ? Red : Blue);
        QCOMPARE(PixelAt(image, 29, y), y < split ? Red : Blue);
    }
}

void TestVypPngButton::transparentFrame()
{
    Window w;
    TVypPngButton &button = *w.button;
    FlatStates(button.Appearance());
    button.Appearance().FocusRect().SetFocusType(frtCustom);
    button.Appearance().FocusRect().Pen().SetColor(Red);
    // Only the focused set is given the transparent frame, as that is the one drawn once the
    // button holds the focus. It has to suppress the focus rectangle too, although a type and a
    // red pen are set for it.
    button.Appearance().Focused().SetTransparentFrame(true);
    w.Focus(&button);
    const QImage image = Render(button);
    QCOMPARE(ChangedPixels(image, TColor(0x444444)).size(), 0); // no border, no focus rectangle
}

void TestVypPngButton::focusRect()
{
    Window w;
    TVypPngButton &button = *w.button;
    FlatStates(button.Appearance());
    TVypFocusRectParams &focus = button.Appearance().FocusRect();
    focus.SetFocusType(frtCustom);
    focus.Pen().SetColor(Red);
    w.Focus(&button);
    QImage image = Render(button);
    // Inside the 1-pixel frame, spacing 2: the rectangle (3, 3) - (37, 17).
    QCOMPARE(PixelAt(image, 3, 3), Red);
    // Right and bottom are exclusive: 40 - 1 - 2 = 37 and 20 - 1 - 2 = 17, which makes (36, 16)
    // the last pixel of the rectangle. The two checks after this look just outside and just inside
    // its line.
    QCOMPARE(PixelAt(image, 36, 16), Red);
    QCOMPARE(PixelAt(image, 2, 3), TColor(0x444444));
    QCOMPARE(PixelAt(image, 4, 4), TColor(0x444444));

    focus.SetFocusType(frtSystem);
    image = Render(button);
    // The test leaves the colour of the dots open and asks only that it differs from the fill and
    // comes back after two pixels.
    QVERIFY(PixelAt(image, 3, 3) != TColor(0x444444)); // dotted: every other pixel inverted
    QCOMPARE(PixelAt(image, 4, 3), TColor(0x444444));
    QCOMPARE(PixelAt(image, 5, 3), PixelAt(image, 3, 3));

    w.Focus(w.edit); // without the focus there is no focus rectangle
    image = Render(button);
    QCOMPARE(PixelAt(image, 3, 3), TColor(0x111111));
}

void TestVypPngButton::defaultBorder()
{
    // The default border shows on the active default button that does not hold the focus.
    Window w;
    TVypPngButton &button = *w.button;
    FlatStates(button.Appearance());
    button.Appearance().BorderWhenDefault().SetColor(Green);
    button.setDefault(true);
    w.Focus(w.edit);
    // IsFocused does not mean the keyboard focus here: it is true for the default button while the
    // edit holds the focus, and false again further down once the button is no longer the default.
    QVERIFY(button.IsFocused());
    QVERIFY(button.ShowsDefaultBorder());
    QCOMPARE(PixelAt(Render(button), 0, 0), Green);

    w.Focus(&button); // holding the focus: the focused set's border
    QVERIFY(!button.ShowsDefaultBorder());
    // The expected frames in this test are the fills of FlatStates plus 0x010101: 0x444444 gives
    // 0x454545, 0x111111 gives 0x121212 and 0x333333 gives 0x343434.
    QCOMPARE(PixelAt(Render(button), 0, 0), TColor(0x454545));

    w.Focus(w.edit);
    button.setDefault(false); // not the default: the normal border
    QVERIFY(!button.IsFocused());
    QCOMPARE(PixelAt(Render(button), 0, 0), TColor(0x121212));

    // With the focus still on the edit, the green default border would show again; the press that
    // follows has to win over it.
    button.setDefault(true);
    button.setDown(true); // pressed: the down set's border
    QCOMPARE(PixelAt(Render(button), 0, 0), TColor(0x343434));
}

using ButtonSetup = std::function<void(TVypPngButton &)>;
Q_DECLARE_METATYPE(ButtonSetup)

void TestVypPngButton::glyphTreatment_data()
{
    QTest::addColumn<ButtonSetup>("setup");
    QTest::addColumn<QRgb>("glyph");
    QTest::addColumn<QRgb>("expected");

    // The three channels differ so that a treatment acting on each of them can be told from one
    // that mixes them. With the default factor 130, for instance, 64 becomes 88 and 128 becomes
    // 150.
    const QRgb mid = qRgb(64, 128, 192);
    // gamma 1.3: 255 * (c / 255) ^ (1 / 1.3), halves to even.
    QTest::newRow("normal unchanged") << ButtonSetup([](TVypPngButton &) {}) << mid << mid;
    QTest::newRow("hot brightened by 1.3") << ButtonSetup([](TVypPngButton &b) { Enter(b); }) << mid
                                           << qRgb(88, 150, 204);
    QTest::newRow("pressed brightened") << ButtonSetup([](TVypPngButton &b) { b.setDown(true); }) << mid
                                        << qRgb(88, 150, 204);
    // Factor 100 is gamma 1.0, so the exponent 1 / 1.0 returns each channel as it was.
    QTest::newRow("hot factor 100 unchanged") << ButtonSetup([](TVypPngButton &b) {
        b.Appearance().SetGlyphHotGammaFactor(100);
        Enter(b);
    }) << mid << mid;
    // gamma 0.1: 255 * (64 / 255) ^ 10 rounds to 0.
    QTest::newRow("hot factor 0 is gamma 0.1") << ButtonSetup([](TVypPngButton &b) {
        // A gamma of 0 would leave 1 / gamma undefined, so the row expects 0.1 in its place. The
        // green of 255 is unaffected, as its ratio is 1 and stays 1 under any exponent.
        b.Appearance().SetGlyphHotGammaFactor(0);
        Enter(b);
    }) << qRgb(64, 255, 230) << qRgb(0, 255, 90);
    // grey of (64, 128, 192) = (77 * 64 + 150 * 128 + 29 * 192) / 256 = 115.
    QTest::newRow("disabled greyed") << ButtonSetup([](TVypPngButton &b) {
        // Blend factor 255 keeps the disabled glyph opaque, so this row sees the grey conversion
        // without the fade.
        b.Appearance().SetGlyphDisabledBlendFactor(255);
        b.setEnabled(false);
    }) << mid << qRgb(115, 115, 115);
    // Factor 128 moves each channel about half way towards the grey. In the integer arithmetic of
    // the expected value 64 rises to 89 and 192 falls to 154.
    QTest::newRow("disabled greyed by half") << ButtonSetup([](TVypPngButton &b) {
        b.Appearance().SetGlyphDisabledBlendFactor(255);
        b.Appearance().SetGlyphDisabledGrayscaleFactor(128);
        b.setEnabled(false);
    }) << mid << qRgb(64 + (115 - 64) * 128 / 255, 128 + (115 - 128) * 128 / 255, 192 + (115 - 192) * 128 / 255);
    // Faded to alpha 127 over the black fill: 115 * 127 / 255, give or take the painter's rounding.
    QTest::newRow("disabled faded") << ButtonSetup([](TVypPngButton &b) { b.setEnabled(false); }) << mid
                                    << qRgb(57, 57, 57);
}

void TestVypPngButton::glyphTreatment()
{
    QFETCH(ButtonSetup, setup);
    QFETCH(QRgb, glyph);
    QFETCH(QRgb, expected);

    TVypPngButton button;
    button.resize(30, 20);
    // Each state gets the same black fill, so a difference in the image comes from the glyph and
    // not from the state's colours. Black also makes the fade simple to work out, since the
    // background adds 0.
    for (TVypButtonStateKind kind : {bskNormal, bskHot, bskDown, bskFocused, bskDisabled}) {
        button.Appearance().State(kind).SetGradientEnabled(false);
        button.Appearance().State(kind).SetColor(clBlack);
    }
    button.Appearance().SetShowCaption(false);
    button.SetPngImage(OpaqueGlyph(QColor(glyph)));
    // Runs after the image is set, so the hover, press or disabling acts on a button that already
    // has its glyph.
    setup(button);
    const QImage image = Render(button);
    // The 8 x 8 glyph is centred: (30 - 8 + 1) div 2 = 11, (20 - 8 + 1) div 2 = 6.
    const QRgb pixel = image.pixel(14, 9);
    // One step per channel is allowed for rounding: the faded row works out at about 57.3 and
    // expects 57.
    QVERIFY2(qAbs(qRed(pixel) - qRed(expected)) <= 1 && qAbs(qGreen(pixel) - qGreen(expected)) <= 1
                 && qAbs(qBlue(pixel) - qBlue(expected)) <= 1,
             qPrintable(QStringLiteral("%1 instead of %2").arg(pixel, 0, 16).arg(expected, 0, 16)));
    // The glyph covers columns 11 to 18 and rows 6 to 13, so these are its opposite corners, and
    // column 10 is the first one to its left.
    QCOMPARE(PixelAt(image, 11, 6), PixelAt(image, 18, 13)); // the whole glyph alike
    QCOMPARE(PixelAt(image, 10, 6), clBlack);                 // and nothing beside it
}

void TestVypPngButton::emptyGlyph()
{
    TVypPngButton button;
    button.resize(30, 20);
    FlatStates(button.Appearance());
    button.SetPngImage(OpaqueGlyph(Qt::red));
    QVERIFY(ChangedPixels(Render(button), TColor(0x111111)).size() > 64);
    button.SetPngImage(QImage());
    QVERIFY(button.PngImage().isNull());
    // 30 pixels each for the top and bottom rows and 18 for each side, as the corners are already
    // counted: 96 in all.
    QCOMPARE(ChangedPixels(Render(button), TColor(0x111111)).size(), 2 * 30 + 2 * 18); // the frame only
}

void TestVypPngButton::glyphFromAction()
{
    QAction action(QStringLiteral("&Save"));
    action.setToolTip(QStringLiteral("Save the list"));
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    action.setIcon(QIcon(pixmap));

    TVypPngButton button;
    button.SetAction(&action);
    QCOMPARE(button.Caption(), QStringLiteral("&Save"));
    QCOMPARE(button.toolTip(), QStringLiteral("Save the list"));
    // ImageFromAction records where the glyph came from. While it is true, a new icon of the
    // action replaces the glyph; SetPngImage with an image of the button's own ends that.
    QVERIFY(button.ImageFromAction());
    QCOMPARE(button.PngImage().size(), QSize(16, 16));
    QCOMPARE(button.PngImage().pixelColor(3, 3), QColor(Qt::red));

    // A new icon replaces a glyph that came from the action.
    pixmap.fill(Qt::blue);
    action.setIcon(QIcon(pixmap));
    QCOMPARE(button.PngImage().pixelColor(3, 3), QColor(Qt::blue));

    // An action without an icon leaves the glyph, and so does one whose button has a glyph of its own.
    action.setIcon(QIcon());
    QCOMPARE(button.PngImage().pixelColor(3, 3), QColor(Qt::blue));
    button.SetPngImage(OpaqueGlyph(Qt::green));
    action.setIcon(QIcon(pixmap));
    QVERIFY(!button.ImageFromAction());
    QCOMPARE(button.PngImage().pixelColor(3, 3), QColor(Qt::green));

    action.setEnabled(false);
    QVERIFY(!button.isEnabled());
    // The action has to be enabled again before the click, because the button follows its enabled
    // state and a disabled button ignores click().
    action.setEnabled(true);
    int triggered = 0;
    connect(&action, &QAction::triggered, this, [&triggered] { ++triggered; });
    button.click();
    QCOMPARE(triggered, 1);
}

void TestVypPngButton::mouseEventsInEveryMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("custom drawing") << 0;
    QTest::newRow("default drawing") << 1;
    QTest::newRow("styled") << 2;
}

void TestVypPngButton::mouseEventsInEveryMode()
{
    QFETCH(int, mode);
    // Declared before the scope, so that it is destroyed after it and is still there for as long
    // as the scope keeps it in force.
    ButtonStyle style;
    const StyleScope scope(mode == 2 ? &style : nullptr);
    TVypPngButton button;
    button.resize(40, 20);
    button.Appearance().SetDefaultDrawing(mode == 1);
    QStringList events;
    // A foreign sender is written as a question mark, so the single comparison at the end checks
    // the order, the number and the sender of the events.
    button.OnMouseEnter = [&](void *sender) { events << (sender == &button ? "enter" : "?"); };
    button.OnMouseLeave = [&](void *sender) { events << (sender == &button ? "leave" : "?"); };
    Enter(button);
    QVERIFY(button.Over());
    QVERIFY(button.MouseInControl());
    // Runs the drawing of the chosen mode while the mouse is over the button; it must not add an
    // event of its own.
    Render(button);
    Leave(button);
    QVERIFY(!button.Over());
    QCOMPARE(events, (QStringList{"enter", "leave"}));
}

void TestVypPngButton::styledPath()
{
    ButtonStyle style;
    const StyleScope scope(&style);
    TVypPngButton button;
    button.resize(60, 24);
    button.SetCaption(QStringLiteral("WWW"));
    button.Font().SetColor(Red);
    QImage image = Render(button);
    QCOMPARE(style.drawn, QList<TStyledButtonState>{sbsNormal});
    QCOMPARE(PixelAt(image, 1, 1), Blue); // the style's button, not the custom drawing
    bool styleText = false;
    bool fontText = false;
    // Searches for text pixels instead of expecting them at a fixed place, so the test does not
    // depend on the font's metrics. Only exact yellow or red counts; smoothed edges match neither.
    for (const QPoint &p : ChangedPixels(image, Blue)) {
        styleText = styleText || PixelAt(image, p.x(), p.y()) == Yellow;
        fontText = fontText || PixelAt(image, p.x(), p.y()) == Red;
    }
    QVERIFY(styleText);
    QVERIFY(!fontText);

    // Without the font element the button's own font colour is used.
    button.SetStyleElements(seClient);
    image = Render(button);
    fontText = false;
    for (const QPoint &p : ChangedPixels(image, Blue))
        fontText = fontText || PixelAt(image, p.x(), p.y()) == Red;
    QVERIFY(fontText);

    // Pressed draws the pressed element; without the client element the button draws itself.
    button.setDown(true);
    Render(button);
    QCOMPARE(style.drawn.last(), sbsPressed);
    button.SetStyleElements(seFont | seBorder);
    // The button is still pressed from the step before. Counting the style's calls on both sides
    // of the rendering shows that seFont and seBorder alone do not make it draw the button.
    const qsizetype calls = style.drawn.size();
    Render(button);
    QCOMPARE(style.drawn.size(), calls);
}

void TestVypPngButton::defaultDrawingDisabledCaption()
{
    // A disabled caption in default drawing: an embossed copy in the light colour, one pixel
    // right and down, under the text in the shadow colour.
    TVypPngButton button;
    button.resize(80, 40);
    button.Appearance().SetDefaultDrawing(true);
    button.Font().SetSize(-28); // stems wide enough for whole pixels of the text colour
    button.Font().SetStyle(fsBold);
    button.SetCaption(QStringLiteral("III"));
    button.setEnabled(false);
    const QImage image = Render(button);
    // The stems are in the shadow colour, and the light copy shows just right of them: brighter
    // than the button's face (the text is smoothed, so the light copy blends with the face).
    const int face = qRed(image.pixel(5, image.height() / 2));
    bool embossed = false;
    // The columns end two short of the width because x + 2 is read. Looking at two neighbours
    // allows for a first one that smoothing has mixed with the dark stem. clBtnShadow is turned
    // into plain RGB before it is compared with a pixel.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 1; x + 2 < image.width(); ++x)
            if (PixelAt(image, x, y) == ColorToRGB(clBtnShadow)
                && (qRed(image.pixel(x + 1, y)) > face || qRed(image.pixel(x + 2, y)) > face))
                embossed = true;
    QVERIFY(embossed);
}

void TestVypPngButton::basicButton()
{
    TVypBasicPngButton button;
    button.resize(30, 20);
    button.Appearance().SetShowCaption(false);
    TVypBasicPngButtonStateParams &normal = button.Appearance().Normal();
    normal.SetGradientEnabled(false);
    normal.SetColor(Blue);
    normal.Border().SetColor(Red);
    QImage image = Render(button);
    QCOMPARE(PixelAt(image, 0, 0), Red);
    // The frame is one pixel wide, so (1, 1) is the first pixel of the fill.
    QCOMPARE(PixelAt(image, 1, 1), Blue);
    QCOMPARE(PixelAt(image, 15, 10), Blue);

    // Margin 0: the gradient covers the whole client area, the border is drawn over its edge.
    normal.SetGradientEnabled(true);
    normal.SetBorderToGradientMargin(0);
    normal.Gradient().SetColorFrom(Green);
    normal.Gradient().SetColorTo(Green);
    image = Render(button);
    QCOMPARE(PixelAt(image, 0, 0), Red);
    QCOMPARE(PixelAt(image, 1, 1), Green);
    // The default margin of 2 leaves the fill between the frame and the gradient.
    normal.SetBorderToGradientMargin(2);
    image = Render(button);
    // The margin counts from the button's outer edge and not from the frame: pixel 0 is frame,
    // pixel 1 is fill, and the gradient begins at pixel 2.
    QCOMPARE(PixelAt(image, 1, 1), Blue);
    QCOMPARE(PixelAt(image, 2, 2), Green);
}

void TestVypPngButton::angleGradientsKeepToTheirArea()
{
    // A turned square is larger than its area; a button keeps it inside, whatever the gradient's
    // own AngleClipRect says.
    const auto turned = [](TVypGradientEx &gradient) {
        gradient.SetOrientation(dgdAngle);
        gradient.SetAngleDegree(30);
        gradient.SetColorFrom(Blue);
        gradient.SetColorTo(Yellow);
    };

    TVypPngButton button;
    button.resize(30, 20);
    button.Appearance().SetShowCaption(false);
    TVypItemStateParams &normal = button.Appearance().Normal();
    normal.SetTransparentFrame(true);
    normal.SetBorderToGradientMargin(0);
    normal.SetUpperGradientPercent(50);
    normal.UpperGradient().SetColorFrom(Red);
    normal.UpperGradient().SetColorTo(Red);
    turned(normal.BottomGradient());
    QImage image = Render(button);
    // 50 % of 20 rows puts the boundary at row 10, so row 9 is the last red one. A turned bottom
    // gradient that spilled upwards would show here first.
    for (int x = 0; x < 30; ++x)
        QCOMPARE(PixelAt(image, x, 9), Red);

    TVypBasicPngButton basic;
    basic.resize(30, 20);
    basic.Appearance().SetShowCaption(false);
    TVypBasicPngButtonStateParams &basicNormal = basic.Appearance().Normal();
    basicNormal.SetTransparentFrame(true);
    basicNormal.SetColor(Red);
    turned(basicNormal.Gradient());
    image = Render(basic);
    // The margin is left at its default of 2, so row 1 lies just outside the gradient's area and
    // has to keep the red fill.
    for (int x = 0; x < 30; ++x)
        QCOMPARE(PixelAt(image, x, 1), Red);
}

void TestVypPngButton::sizeHintMakesRoomForTheGlyph()
{
    TVypPngButton button;
    button.SetCaption(QStringLiteral("Close"));
    const QSize plain = button.sizeHint();
    button.SetPngImage(OpaqueGlyph(Qt::red));
    // 8 is the glyph's side and 4 the default spacing. Beside the caption they add to the width
    // alone, as the glyph needs no extra height; with blGlyphTop the same 12 pixels go to the
    // height.
    QCOMPARE(button.sizeHint(), QSize(plain.width() + 8 + 4, plain.height()));
    button.SetLayout(blGlyphTop);
    QCOMPARE(button.sizeHint(), QSize(plain.width(), plain.height() + 8 + 4));
}

// Widgets need a QApplication, which this macro creates; the guiless variant would supply only a
// QCoreApplication.
QTEST_MAIN(TestVypPngButton)
#include "tst_vyppngbutton.moc"
