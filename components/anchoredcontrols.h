#pragma once

#include "components/vypcommon.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <memory>

// The twenty places around an owner where an anchored control can sit: five per side.
enum TVypControlPos : quint8 {
    cpTopLeftCorner, cpTopLeft, cpTopCenter, cpTopRight, cpTopRightCorner,
    cpBottomLeftCorner, cpBottomLeft, cpBottomCenter, cpBottomRight, cpBottomRightCorner,
    cpLeftTopCorner, cpLeftTop, cpLeftCenter, cpLeftBottom, cpLeftBottomCorner,
    cpRightTopCorner, cpRightTop, cpRightCenter, cpRightBottom, cpRightBottomCorner
};

// The five places of one side, in the order of that side's TVypControlPos values.
enum TVypTopControlPos : quint8 { tcpTopLeftCorner, tcpTopLeft, tcpTopCenter, tcpTopRight, tcpTopRightCorner };
enum TVypBottomControlPos : quint8 {
    bcpBottomLeftCorner, bcpBottomLeft, bcpBottomCenter, bcpBottomRight, bcpBottomRightCorner
};
enum TVypLeftControlPos : quint8 { lcpLeftTopCorner, lcpLeftTop, lcpLeftCenter, lcpLeftBottom, lcpLeftBottomCorner };
enum TVypRightControlPos : quint8 {
    rcpRightTopCorner, rcpRightTop, rcpRightCenter, rcpRightBottom, rcpRightBottomCorner
};

// cpmDefault places a side's control at the side's Position, cpmCustom at CustomPosition.
enum TVypControlPositionMode : quint8 { cpmDefault, cpmCustom };

// The top-left point of a control of size control placed at place around an owner with the
// bounds owner: spacing is the gap across the side the place belongs to (corner places of the top
// and bottom sides get no horizontal gap, those of the left and right sides no vertical one),
// deltaX and deltaY shift the result. Halves of sizes truncate.
[[nodiscard]] QPoint AnchoredControlPlace(TVypControlPos place, const QRect &owner, const QSize &control,
                                          int spacing, int deltaX, int deltaY);

// How one control is glued to one side of its owner. Every setter ignores an equal value and
// otherwise reports PropsChanged(this); the set that holds it then re-places the control.
class TVypAnchoredControl : public TVypPersistent
{
public:
    explicit TVypAnchoredControl(QWidget *owner);

    // The control that owns the whole set; null when it is gone.
    [[nodiscard]] QWidget *Owner() const { return m_owner; }

    // The control that is moved; null when none is set or it has been deleted.
    [[nodiscard]] QWidget *Control() const { return m_control; }
    // Ignores the owner and the owner's ancestors. Otherwise stores the control (guarded), moves it
    // into the owner's parent when the owner has a parent and the control another one (a control that
    // was not explicitly hidden stays shown), and reports PropsChanged(this), also for null or an
    // unchanged control.
    void SetControl(QWidget *value);
    // Gap in pixels between the owner's side and the control.
    [[nodiscard]] int Spacing() const { return m_spacing; }
    void SetSpacing(int value);
    [[nodiscard]] int DeltaPosX() const { return m_deltaPosX; }
    void SetDeltaPosX(int value);
    [[nodiscard]] int DeltaPosY() const { return m_deltaPosY; }
    void SetDeltaPosY(int value);
    [[nodiscard]] TVypControlPositionMode ControlPositionMode() const { return m_controlPositionMode; }
    void SetControlPositionMode(TVypControlPositionMode value);
    [[nodiscard]] TVypControlPos CustomPosition() const { return m_customPosition; }
    void SetCustomPosition(TVypControlPos value);
    // False leaves the control where it is.
    [[nodiscard]] bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);

    // The place in use: CustomPosition in cpmCustom mode, otherwise the side's Position.
    [[nodiscard]] TVypControlPos Place() const;

protected:
    [[nodiscard]] virtual TVypControlPos SidePlace() const = 0;
    // Copies the values common to all sides, without a change report; a control equal to this
    // owner is not taken.
    void AssignCommon(const TVypAnchoredControl &source);
    template<typename T>
    void Store(T &field, T value)
    {
        if (field == value)
            return;
        field = value;
        PropsChanged(this);
    }

private:
    [[nodiscard]] bool CanAnchor(const QWidget *control) const;

    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_control;
    int m_spacing = 3;
    int m_deltaPosX = 0;
    int m_deltaPosY = 0;
    TVypControlPositionMode m_controlPositionMode = cpmDefault;
    TVypControlPos m_customPosition = cpTopLeft;
    bool m_enabled = true;
};

// One side of the set: TSidePos is the side's place enumeration, firstPlace its first
// TVypControlPos value.
template<typename TSidePos, TSidePos defaultPosition, TVypControlPos firstPlace>
class TVypSideAnchoredControl final : public TVypAnchoredControl
{
public:
    using TVypAnchoredControl::TVypAnchoredControl;

    [[nodiscard]] TSidePos Position() const { return m_position; }
    void SetPosition(TSidePos value) { Store(m_position, value); }

    // Copies every value, Control included, without a change report.
    void Assign(const TVypSideAnchoredControl &source)
    {
        AssignCommon(source);
        m_position = source.m_position;
    }

protected:
    [[nodiscard]] TVypControlPos SidePlace() const override { return TVypControlPos(int(firstPlace) + int(m_position)); }

private:
    TSidePos m_position = defaultPosition;
};

using TVypTopAnchoredControl = TVypSideAnchoredControl<TVypTopControlPos, tcpTopLeft, cpTopLeftCorner>;
using TVypBottomAnchoredControl = TVypSideAnchoredControl<TVypBottomControlPos, bcpBottomLeft, cpBottomLeftCorner>;
using TVypLeftAnchoredControl = TVypSideAnchoredControl<TVypLeftControlPos, lcpLeftTop, cpLeftTopCorner>;
using TVypRightAnchoredControl = TVypSideAnchoredControl<TVypRightControlPos, rcpRightTop, cpRightTopCorner>;

// Up to four controls glued to the outside of an owner, one per side. A control exposes one as its
// AnchoredControls. The set watches the owner and re-places every anchored control whenever the owner
// is moved, resized or shown, and re-places a side whenever one of its settings changes. Anchored
// controls are only ever moved, never resized.
// Owners anchored to each other in a ring cannot recurse: a set that is placing its controls ignores
// the moves this causes to its own owner.
class TVypAnchoredControls : public TVypPersistent
{
public:
    explicit TVypAnchoredControls(QWidget *owner);
    ~TVypAnchoredControls() override;

    [[nodiscard]] QWidget *Owner() const { return m_owner; }

    [[nodiscard]] TVypTopAnchoredControl &Top() { return m_top; }
    [[nodiscard]] TVypBottomAnchoredControl &Bottom() { return m_bottom; }
    [[nodiscard]] TVypLeftAnchoredControl &Left() { return m_left; }
    [[nodiscard]] TVypRightAnchoredControl &Right() { return m_right; }
    // Each copies the given side's values (null is ignored), places that side and reports
    // PropsChanged(this).
    void SetTop(const TVypTopAnchoredControl *value);
    void SetBottom(const TVypBottomAnchoredControl *value);
    void SetLeft(const TVypLeftAnchoredControl *value);
    void SetRight(const TVypRightAnchoredControl *value);

    // Each moves one side's control to its place around the owner; nothing happens without a
    // control, when the side is disabled, without an owner, or when the control is already there.
    void UpdateTopControlPos();
    void UpdateBottomControlPos();
    void UpdateLeftControlPos();
    void UpdateRightControlPos();
    // Top, Bottom, Left, Right.
    void UpdateAllControlsPos();

private:
    class OwnerWatcher;

    void UpdateControlPos(const TVypAnchoredControl &side);
    template<typename TSide>
    void SetSide(TSide &side, const TSide *value);

    QPointer<QWidget> m_owner;
    TVypTopAnchoredControl m_top;
    TVypBottomAnchoredControl m_bottom;
    TVypLeftAnchoredControl m_left;
    TVypRightAnchoredControl m_right;
    std::unique_ptr<OwnerWatcher> m_watcher;
    bool m_updating = false;
};
