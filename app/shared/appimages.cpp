/*
 * Produces the program's pictures in three ways: painted with QPainter on a 64-unit grid, rendered
 * from SVG resources, or derived from an existing image by fading its alpha. The paint functions
 * know only grid coordinates; paintIcon supplies the scaled painter, so one drawing serves several
 * pixel sizes. The SVG pictures are found by enum value through a table of file names.
 * TLazyImageList is independent of these sources: it calls whatever maker it was given and keeps
 * the result until Clear.
 */
#include "app/shared/appimages.h"

#include "base/rounding.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>

#include <functional>
#include <iterator>
#include <utility>

namespace {

// Paints at a 64-pixel design grid scaled to size.
QPixmap paintIcon(int size, const std::function<void(QPainter &)> &paint)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents, so it is cleared before anything is painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 16 the factor is 0.25, so a pen 4 units wide comes out one pixel wide.
    painter.scale(size / 64.0, size / 64.0);
    paint(painter);
    return pixmap;
}

void paintProgram(QPainter &painter)
{
    // The film frame: a dark strip with sprocket holes, an amber picture and a white play mark.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x26, 0x32, 0x38));
    painter.drawRoundedRect(QRectF(4, 8, 56, 48), 7, 7);
    painter.setBrush(QColor(0xEC, 0xEF, 0xF1));
    // The holes start at x = 9, 19.5, 30, 40.5 and 51; the last ends at 56, inside the frame's
    // right edge at 60. The two rows lie above and below the picture, which spans y 19 to 45.
    for (int i = 0; i < 5; ++i) {
        painter.drawRect(QRectF(9 + i * 10.5, 11, 5, 4));
        painter.drawRect(QRectF(9 + i * 10.5, 49, 5, 4));
    }
    painter.setBrush(QColor(0xFF, 0xA0, 0x00));
    painter.drawRect(QRectF(8, 19, 48, 26));
    QPainterPath play;
    play.moveTo(26, 23);
    play.lineTo(42, 32);
    play.lineTo(26, 41);
    play.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(play);
}

void paintChapter(QPainter &painter)
{
    // A page with text lines and a red bookmark ribbon; outlined so that it reads on dark lists too.
    painter.setPen(QPen(QColor(0x45, 0x5A, 0x64), 4));
    painter.setBrush(QColor(0xF5, 0xF7, 0xF8));
    painter.drawRoundedRect(QRectF(10, 4, 44, 56), 5, 5);
    painter.setPen(QPen(QColor(0x78, 0x90, 0x9C), 5, Qt::SolidLine, Qt::RoundCap));
    for (const int y : {24, 35, 46})
        painter.drawLine(QPointF(19, y), QPointF(45, y));
    QPainterPath ribbon;
    ribbon.moveTo(36, 2);
    ribbon.lineTo(50, 2);
    ribbon.lineTo(50, 22);
    // This point lies 6 units above the ribbon's two lower corners and cuts the notch in its end.
    ribbon.lineTo(43, 16);
    ribbon.lineTo(36, 22);
    ribbon.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE5, 0x39, 0x35));
    painter.drawPath(ribbon);
}

const QColor DarkGlyph(0x37, 0x47, 0x4F);
const QColor LightGlyph(0xEC, 0xEF, 0xF1);

void paintArrow(QPainter &painter, const QColor &color, bool up)
{
    QPainterPath arrow;
    // The down arrow is the up arrow mirrored about y = 32: tip 12 becomes 52 and base 40 becomes
    // 24.
    const double tip = up ? 12 : 52;
    const double base = up ? 40 : 24;
    arrow.moveTo(32, tip);
    arrow.lineTo(54, base);
    arrow.lineTo(10, base);
    arrow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(arrow);
    // The shaft reaches 2 units into the head (up: 38 against a base at 40; down: it ends at 26
    // against 24), so no seam shows between them.
    painter.drawRect(QRectF(24, up ? 38 : 10, 16, 16));
}

// Output: a folder with an arrow going into it.
void paintOutput(QPainter &painter, const QColor &color)
{
    painter.setPen(QPen(color, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The folder stays an outline; filled with the same colour, it would swallow the arrow drawn
    // inside it.
    painter.setBrush(Qt::NoBrush);
    QPainterPath folder;
    folder.moveTo(6, 20);
    folder.lineTo(6, 54);
    folder.lineTo(58, 54);
    folder.lineTo(58, 24);
    folder.lineTo(30, 24);
    folder.lineTo(24, 16);
    folder.lineTo(6, 16);
    folder.closeSubpath();
    painter.drawPath(folder);
    painter.drawLine(QPointF(20, 39), QPointF(42, 39));
    painter.drawLine(QPointF(34, 31), QPointF(42, 39));
    painter.drawLine(QPointF(34, 47), QPointF(42, 39));
}

// Profile: three sliders.
void paintProfile(QPainter &painter, const QColor &color)
{
    painter.setPen(QPen(color, 5, Qt::SolidLine, Qt::RoundCap));
    for (const int y : {14, 32, 50})
        painter.drawLine(QPointF(8, y), QPointF(56, y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Each knob is centred on one of the lines above, so its y must match 14, 32 or 50.
    painter.drawEllipse(QPointF(20, 14), 8, 8);
    painter.drawEllipse(QPointF(42, 32), 8, 8);
    painter.drawEllipse(QPointF(28, 50), 8, 8);
}

// Additional settings: a gear.
void paintGear(QPainter &painter, const QColor &color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // The translation and the rotations are confined to the teeth; restore brings back the grid
    // scale for the ring, which uses absolute coordinates.
    painter.save();
    painter.translate(32, 32);
    for (int tooth = 0; tooth < 8; ++tooth) {
        // Around the centre a tooth spans radius 16 to 30, so it overlaps the ring's outer radius
        // of 20. Eight turns of 45 degrees close the circle.
        painter.drawRect(QRectF(-6, -30, 12, 14));
        painter.rotate(45);
    }
    painter.restore();
    QPainterPath ring;
    ring.addEllipse(QPointF(32, 32), 20, 20);
    // Under the path's default odd-even fill, the inner ellipse becomes a hole instead of being
    // painted over.
    ring.addEllipse(QPointF(32, 32), 8, 8);
    painter.drawPath(ring);
}

// Audio: a blue note pair.
void paintAudio(QPainter &painter)
{
    const QColor color(0x1E, 0x88, 0xE5);
    // The stems are 6 wide, so their outer edges at x = 22 and 56 line up with the beam's ends.
    // Their flat tops end inside the beam and don't stick out above it.
    painter.setPen(QPen(color, 6, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(25, 46), QPointF(25, 12));
    painter.drawLine(QPointF(53, 40), QPointF(53, 8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    QPainterPath beam;
    beam.moveTo(22, 9);
    beam.lineTo(56, 3);
    beam.lineTo(56, 13);
    beam.lineTo(22, 19);
    beam.closeSubpath();
    painter.drawPath(beam);
    painter.drawEllipse(QPointF(17, 48), 10, 8);
    painter.drawEllipse(QPointF(45, 42), 10, 8);
}

// Video: an amber film frame.
void paintVideo(QPainter &painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFB, 0x8C, 0x00));
    painter.drawRoundedRect(QRectF(4, 14, 40, 36), 6, 6);
    QPainterPath lens;
    // The lens starts 2 units right of the body, which ends at x = 44, leaving a transparent gap.
    lens.moveTo(46, 32);
    lens.lineTo(60, 20);
    lens.lineTo(60, 44);
    lens.closeSubpath();
    painter.drawPath(lens);
}

// The SVG file of each main image, in TMainImage order.
constexpr const char *MainImageFiles[] = {
    "addfiles", "addfolder", "loadfilelist", "savefilelist", "removechecked", "clearfilelist", "checkall",
    "uncheckall", "invertselection", "checkselected", "uncheckselected", "columns", "addnewrow",
    "removeselected", "moveup", "movedown", "convert", "savescript", "previewfilters", "previewencoding",
    "commandline", "abort", "browseoutdir", "exploreoutdir", "exploredirectory", "editoutputdirlist",
    "loadprofile", "saveprofile", "loadselectedprofile", "defaultsettings", "showhidesettingspanel",
    "panelsexpand", "panelscollapse", "fileinfo", "options", "progresswindow", "errorlog", "toolsinfo",
    "showhidemainwindow", "minimizetotray", "stayontop", "exit", "checkupdate", "checknow", "downloadpage",
    "about", "save", "copytoclipboard", "formattext", "formathtml", "formatjson", "savelog", "clearlog", "ok",
    "cancel", "close"};
// This checks the number of names only; their order must be kept in step with TMainImage by hand.
static_assert(std::size(MainImageFiles) == MainImageCount);

QPixmap renderSvg(const QString &fileName, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The image's memory starts uninitialised. It also stays fully transparent when the SVG cannot
    // be loaded, as the renderer then draws nothing.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(fileName);
    QPainter painter(&image);
    renderer.render(&painter);
    // Painting must end before the image is moved from, because the painter still refers to it.
    painter.end();
    return QPixmap::fromImage(std::move(image));
}

} // namespace

QList<QPixmap> NavigationImages()
{
    // Fixes the size, so that each entry below only binds a colour. The positions in the list are
    // the indexes callers use, so new images belong at the end.
    const auto image = [](const std::function<void(QPainter &)> &paint) { return paintIcon(NavigationImageSize, paint); };
    return {image([](QPainter &p) { paintArrow(p, DarkGlyph, true); }),
            image([](QPainter &p) { paintArrow(p, DarkGlyph, false); }),
            image([](QPainter &p) { paintArrow(p, LightGlyph, true); }),
            image([](QPainter &p) { paintArrow(p, LightGlyph, false); }),
            image([](QPainter &p) { paintOutput(p, DarkGlyph); }),
            image([](QPainter &p) { paintOutput(p, LightGlyph); }),
            image([](QPainter &p) { paintProfile(p, DarkGlyph); }),
            image([](QPainter &p) { paintProfile(p, LightGlyph); }),
            image([](QPainter &p) { paintGear(p, DarkGlyph); }),
            image([](QPainter &p) { paintGear(p, LightGlyph); }),
            image(paintAudio),
            image(paintVideo)};
}

QIcon ProgramIcon()
{
    QIcon icon;
    // Every size is painted anew from the shapes, which keeps edges sharper than scaling one
    // bitmap.
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(paintIcon(size, paintProgram));
    return icon;
}

QIcon ChapterIcon()
{
    return QIcon(paintIcon(16, paintChapter));
}

QPixmap RenderMainImage(TMainImage index)
{
    // The index goes into the table unchecked: it must name a picture, and MainImageCount is not
    // one.
    return renderSvg(QStringLiteral(":/images/main/%1.svg").arg(QLatin1StringView(MainImageFiles[index])),
                     MainImageSize);
}

QList<QPixmap> RenderMainImages()
{
    QList<QPixmap> images;
    images.reserve(MainImageCount);
    // Going through the enum values in order makes each list position equal to its TMainImage
    // value.
    for (int index = 0; index < MainImageCount; ++index)
        images.append(RenderMainImage(TMainImage(index)));
    return images;
}

int DarkListAlpha(int alpha)
{
    // The 256.0 keeps the fraction for rounding: 255 gives 190.25 and so 190, while 0 stays 0.
    return int(RoundHalfEven(alpha * 191 / 256.0));
}

QImage DarkListImage(const QImage &image)
{
    // In this format colours are not multiplied by alpha, so alpha can change alone, and each
    // pixel is one QRgb as the cast below needs. The caller's image is left untouched.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), DarkListAlpha(qAlpha(line[x])));
    }
    return result;
}

// The count is fixed here: all slots start as null pixmaps marked not made, and makeImage is not
// called yet.
TLazyImageList::TLazyImageList(int count, TMakeImage makeImage)
    : m_makeImage(std::move(makeImage)), m_images(count), m_made(count, false)
{
}

const QPixmap &TLazyImageList::Image(int index)
{
    // Static, because the method returns a reference that must outlive the call.
    static const QPixmap none;
    if (index < 0 || index >= m_images.size())
        return none;
    // A separate flag, not a null test, decides this, so a maker that returns a null pixmap is not
    // called again on each request.
    if (!m_made[index]) {
        m_images[index] = m_makeImage(index);
        m_made[index] = true;
    }
    // The reference leads into the list; a caller who needs the picture after Clear must copy it.
    return m_images[index];
}

int TLazyImageList::MadeCount() const
{
    // Counts the flags, so an image that was made but came out null is included.
    return int(m_made.count(true));
}

void TLazyImageList::Clear()
{
    // Pixmaps and flags are reset together; with the flags left set, Image would hand out the
    // emptied pixmaps. Both lists keep their length, so the same indexes stay valid.
    m_images.fill(QPixmap());
    m_made.fill(false);
}
