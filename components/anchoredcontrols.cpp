/*
 * Keeps up to four controls placed beside an owner widget, one per side, with spacing, offsets and
 * a choice of corner or centre alignment. Each side holds its control and settings; the collection
 * holds the four sides and wires their change handlers to the matching update. A control is placed
 * again after a side changes or when an event filter sees the owner move, resize or show. Every
 * path ends in UpdateControlPos, which computes the point with AnchoredControlPlace and moves the
 * control. One flag shared by all the sides stops an update from starting another within the same
 * collection.
 */
#include "components/anchoredcontrols.h"

#include "base/exceptionguard.h"

#include <QEvent>
#include <QScopedValueRollback>

// The place value encodes two choices: place / 5 picks the side (above, below, left, otherwise
// right) and place % 5 the position along it. Place 7 is below and centred: an owner at (100, 50)
// sized 200 x 40 and a control of 60 x 20 with spacing 4 give x = 100 + 100 - 30 = 170 and y = 90
// + 4 = 94, before the deltas.
QPoint AnchoredControlPlace(TVypControlPos place, const QRect &owner, const QSize &control, int spacing,
                            int deltaX, int deltaY)
{
    const int left = owner.x();
    const int top = owner.y();
    // One past the last column, unlike QRect::right(), so a control put there touches the owner
    // without overlapping it.
    const int right = left + owner.width();
    const int bottom = top + owner.height();
    const int centerX = left + owner.width() / 2 - control.width() / 2;
    const int centerY = top + owner.height() / 2 - control.height() / 2;
    const int aboveY = top - control.height() - spacing;
    const int belowY = bottom + spacing;
    const int leftOfX = left - control.width() - spacing;
    const int rightOfX = right + spacing;

    // Places along the top and bottom sides run left corner .. right corner; those along the
    // left and right sides run top corner .. bottom corner.
    const int alongX[] = {left - control.width(), left, centerX, right - control.width(), right};
    const int alongY[] = {top - control.height(), top, centerY, bottom - control.height(), bottom};
    const int along = place % 5;
    QPoint point;
    switch (place / 5) {
    case 0: point = {alongX[along], aboveY}; break;
    case 1: point = {alongX[along], belowY}; break;
    case 2: point = {leftOfX, alongY[along]}; break;
    default: point = {rightOfX, alongY[along]}; break;
    }
    return point + QPoint(deltaX, deltaY);
}

TVypAnchoredControl::TVypAnchoredControl(QWidget *owner)
    : m_owner(owner)
{
}

void TVypAnchoredControl::SetControl(QWidget *value)
{
    // A refused control leaves the present one in place; null passes and clears the side.
    if (value && !CanAnchor(value))
        return;
    m_control = value;
    QWidget *const ownerParent = m_owner && !m_owner->isWindow() ? m_owner->parentWidget() : nullptr;
    // The point comes from the owner's geometry in its parent's coordinates, so a control with
    // another parent would land elsewhere. For an owner that is a window there is no such parent,
    // and the control keeps its own.
    if (value && ownerParent && value->parentWidget() != ownerParent) {
        // Qt hides a widget that changes parent; keep it shown unless it was hidden on purpose.
        const bool hiddenOnPurpose = value->isHidden() && value->testAttribute(Qt::WA_WState_ExplicitShowHide);
        value->setParent(ownerParent);
        // A widget never shown or hidden explicitly also reports isHidden() but lacks the
        // attribute, so it is shown here.
        value->setHidden(hiddenOnPurpose);
    }
    PropsChanged(this);
}

void TVypAnchoredControl::SetSpacing(int value)
{
    Store(m_spacing, value);
}

void TVypAnchoredControl::SetDeltaPosX(int value)
{
    Store(m_deltaPosX, value);
}

void TVypAnchoredControl::SetDeltaPosY(int value)
{
    Store(m_deltaPosY, value);
}

void TVypAnchoredControl::SetControlPositionMode(TVypControlPositionMode value)
{
    Store(m_controlPositionMode, value);
}

void TVypAnchoredControl::SetCustomPosition(TVypControlPos value)
{
    Store(m_customPosition, value);
}

void TVypAnchoredControl::SetEnabled(bool value)
{
    Store(m_enabled, value);
}

TVypControlPos TVypAnchoredControl::Place() const
{
    // The custom position counts only in custom mode; otherwise the side supplies the place.
    return m_controlPositionMode == cpmCustom ? m_customPosition : SidePlace();
}

void TVypAnchoredControl::AssignCommon(const TVypAnchoredControl &source)
{
    // The source may belong to another owner, so its control is checked against this one and
    // dropped if it would loop. Nothing is reparented here, unlike in SetControl.
    m_control = source.m_control && CanAnchor(source.m_control) ? source.m_control : nullptr;
    m_spacing = source.m_spacing;
    m_deltaPosX = source.m_deltaPosX;
    m_deltaPosY = source.m_deltaPosY;
    m_controlPositionMode = source.m_controlPositionMode;
    m_customPosition = source.m_customPosition;
    m_enabled = source.m_enabled;
}

// With an owner set, control must not be null; both callers check that first.
bool TVypAnchoredControl::CanAnchor(const QWidget *control) const
{
    // The owner itself, or one of its ancestors moved into the owner's parent, would loop.
    return !m_owner || (control != m_owner && !control->isAncestorOf(m_owner));
}

// Re-places the anchored controls after every move, resize and show of the owner.
class TVypAnchoredControls::OwnerWatcher : public QObject
{
public:
    explicit OwnerWatcher(TVypAnchoredControls &controls)
        : m_controls(controls)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched == m_controls.Owner() && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show))
            GuardExceptions([this] { m_controls.UpdateAllControlsPos(); });
        // The owner still has to receive the event, so it is never consumed.
        return false;
    }

private:
    TVypAnchoredControls &m_controls;
};

TVypAnchoredControls::TVypAnchoredControls(QWidget *owner)
    : m_owner(owner),
      m_top(owner),
      m_bottom(owner),
      m_left(owner),
      m_right(owner)
{
    // The handlers capture this, so they hold only while the collection stays at its address.
    m_top.OnChange = [this](void *) { UpdateTopControlPos(); };
    m_bottom.OnChange = [this](void *) { UpdateBottomControlPos(); };
    m_left.OnChange = [this](void *) { UpdateLeftControlPos(); };
    m_right.OnChange = [this](void *) { UpdateRightControlPos(); };
    if (owner) {
        m_watcher = std::make_unique<OwnerWatcher>(*this);
        owner->installEventFilter(m_watcher.get());
    }
}

TVypAnchoredControls::~TVypAnchoredControls()
{
    if (m_owner && m_watcher)
        m_owner->removeEventFilter(m_watcher.get());
}

template<typename TSide>
void TVypAnchoredControls::SetSide(TSide &side, const TSide *value)
{
    if (!value)
        return;
    side.Assign(*value);
    // Placed before the notification, so that listeners find the control already moved.
    UpdateControlPos(side);
    PropsChanged(this);
}

void TVypAnchoredControls::SetTop(const TVypTopAnchoredControl *value)
{
    SetSide(m_top, value);
}

void TVypAnchoredControls::SetBottom(const TVypBottomAnchoredControl *value)
{
    SetSide(m_bottom, value);
}

void TVypAnchoredControls::SetLeft(const TVypLeftAnchoredControl *value)
{
    SetSide(m_left, value);
}

void TVypAnchoredControls::SetRight(const TVypRightAnchoredControl *value)
{
    SetSide(m_right, value);
}

void TVypAnchoredControls::UpdateTopControlPos()
{
    UpdateControlPos(m_top);
}

void TVypAnchoredControls::UpdateBottomControlPos()
{
    UpdateControlPos(m_bottom);
}

void TVypAnchoredControls::UpdateLeftControlPos()
{
    UpdateControlPos(m_left);
}

void TVypAnchoredControls::UpdateRightControlPos()
{
    UpdateControlPos(m_right);
}

void TVypAnchoredControls::UpdateAllControlsPos()
{
    // A control set on several enabled sides ends up where the last of them puts it.
    UpdateTopControlPos();
    UpdateBottomControlPos();
    UpdateLeftControlPos();
    UpdateRightControlPos();
}

void TVypAnchoredControls::UpdateControlPos(const TVypAnchoredControl &side)
{
    QWidget *const control = side.Control();
    if (!control || !side.Enabled() || !m_owner || m_updating)
        return;
    // Moving the control may move this owner again (owners anchored to each other).
    const QScopedValueRollback<bool> updating(m_updating, true);
    // Frame geometry and frame size match pos() and move(), which also count from the frame's
    // corner.
    const QPoint place = AnchoredControlPlace(side.Place(), m_owner->frameGeometry(), control->frameSize(),
                                              side.Spacing(), side.DeltaPosX(), side.DeltaPosY());
    // Skipping a move to the same point lets owners anchored to each other settle.
    if (place != control->pos())
        control->move(place);
}
