#pragma once

#include "components/notifyevent.h"
#include "components/vyppen.h"

#include "base/tdatetime.h"

#include <QString>

// The base of the pack's settings objects: one change path, PropsChanged, that calls
// OnChange when a handler is assigned. Settings objects are owned by their control and
// are written by copying values (Assign), so they cannot be copied themselves: a copy
// would carry the owner's handler.
class TVypPersistent
{
public:
    TVypPersistent() = default;
    TVypPersistent(const TVypPersistent &) = delete;
    TVypPersistent &operator=(const TVypPersistent &) = delete;
    virtual ~TVypPersistent() = default;

    void PropsChanged(void *sender);

    TNotifyEvent OnChange;
};

// Extra tag values every control of the pack carries for the program's own use. The
// setters only store. DateValue starts at the moment the object is created.
class TVypTagExt
{
public:
    TVypTagExt();

    void Assign(const TVypTagExt &source);

    [[nodiscard]] int IntValue() const { return m_intValue; }
    void SetIntValue(int value) { m_intValue = value; }
    [[nodiscard]] QString StrValue() const { return m_strValue; }
    void SetStrValue(const QString &value) { m_strValue = value; }
    [[nodiscard]] double RealValue() const { return m_realValue; }
    void SetRealValue(double value) { m_realValue = value; }
    // Not owned.
    [[nodiscard]] void *PointerValue() const { return m_pointerValue; }
    void SetPointerValue(void *value) { m_pointerValue = value; }
    [[nodiscard]] TDateTime DateValue() const { return m_dateValue; }
    void SetDateValue(TDateTime value) { m_dateValue = value; }

private:
    int m_intValue = 0;
    QString m_strValue;
    double m_realValue = 0;
    void *m_pointerValue = nullptr;
    TDateTime m_dateValue = 0;
};

// Which focus rectangle a button draws: the system's dotted one, one drawn with Pen, or none.
enum TVypFocusRectType : quint8 { frtSystem, frtCustom, frtNone };

// The focus-rectangle options of the buttons. Every setter stores and reports
// PropsChanged(this), also when the value is the same; a change of the pen's own values
// reports PropsChanged(&Pen()) (so SetPen with other values reports the pen, then this).
class TVypFocusRectParams : public TVypPersistent
{
public:
    TVypFocusRectParams();

    // Takes the values of source into the owned pen and fields; reports PropsChanged(this).
    void Assign(const TVypFocusRectParams &source);

    [[nodiscard]] TVypFocusRectType FocusType() const { return m_focusType; }
    void SetFocusType(TVypFocusRectType value);
    // The owned pen; change it in place or through SetPen, which copies the values.
    [[nodiscard]] TPen &Pen() { return m_pen; }
    [[nodiscard]] const TPen &Pen() const { return m_pen; }
    void SetPen(const TPen &value);
    // Distance of the focus rectangle from the inner edge of the button's frame.
    [[nodiscard]] int Spacing() const { return m_spacing; }
    void SetSpacing(int value);

private:
    TVypFocusRectType m_focusType = frtNone;
    TPen m_pen;
    int m_spacing = 2;
};
