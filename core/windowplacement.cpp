#include "core/windowplacement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

QWidget *ownerOf(const QWidget &window)
{
    QWidget *active = QApplication::activeWindow();
    return active && active != &window ? active : nullptr;
}

// The top-left corner that puts an area of size centred on centre, kept inside bounds where it fits.
QPoint centredCorner(const QPoint &centre, const QSize &size, const QRect &bounds)
{
    const QPoint corner = centre - QPoint(size.width() / 2, size.height() / 2);
    const int x = std::max(bounds.left(), std::min(corner.x(), bounds.right() + 1 - size.width()));
    const int y = std::max(bounds.top(), std::min(corner.y(), bounds.bottom() + 1 - size.height()));
    return {x, y};
}

// A size kept from a larger screen (or a damaged settings file) would put the window's buttons
// off this one: the window, with its frame, is made no larger than the screen's area, nor smaller
// than it may be.
void fitInto(QWidget &window, const QSize &area)
{
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize fitting = window.size().boundedTo(area - frame).expandedTo(window.minimumSize());
    if (fitting != window.size())
        window.resize(fitting);
}

void centreOnOwner(QWidget &window)
{
    const QWidget *owner = ownerOf(window);
    const QScreen *screen = owner ? owner->screen() : window.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    fitInto(window, available.size());
    const QPoint centre = owner ? owner->frameGeometry().center() : available.center();
    window.move(centredCorner(centre, window.frameGeometry().size(), available));
}

// Centres its window when the program shows it; the show event comes before the window appears.
class CentreOnShow : public QObject
{
public:
    explicit CentreOnShow(QWidget &window) : QObject(&window), m_window(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show && !event->spontaneous())
            centreOnOwner(m_window);
        return false;
    }

private:
    QWidget &m_window;
};

} // namespace

void OpenCentredOnOwner(QWidget &window)
{
    window.installEventFilter(new CentreOnShow(window));
}
