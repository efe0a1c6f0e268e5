#include "app/appimages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Paints at a 64-pixel design grid scaled to size.
QPixmap paintIcon(int size, const std::function<void(QPainter &)> &paint)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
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
    ribbon.lineTo(43, 16);
    ribbon.lineTo(36, 22);
    ribbon.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE5, 0x39, 0x35));
    painter.drawPath(ribbon);
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(paintIcon(size, paintProgram));
    return icon;
}

QIcon ChapterIcon()
{
    return QIcon(paintIcon(16, paintChapter));
}
