#pragma once

#include "components/vypcommon.h"
#include "components/vypgradient.h"

#include "base/rects.h"
#include "base/tcolor.h"

#include <QImage>

#include <optional>

// The options of one gradient as panels, panel bars and buttons keep them, with a cache of
// the turned square for the angle orientation.
// Every setter ignores a value equal to the stored one and a value outside its range
// (AngleDegree 0..359, Balance 0..100, MaxDegrade 1..255, SpeedPercent 0..100); an accepted
// value marks the cache stale and reports PropsChanged(this).
// The cache exists exactly while Orientation is dgdAngle.
class TVypGradientEx : public TVypPersistent
{
public:
    TVypGradientEx() = default;

    // Takes the values of source; one change report when anything differs.
    void Assign(const TVypGradientEx &source);

    [[nodiscard]] quint16 AngleDegree() const { return m_angleDegree; }
    void SetAngleDegree(quint16 value);
    [[nodiscard]] quint16 Balance() const { return m_balance; }
    void SetBalance(quint16 value);
    [[nodiscard]] TDgradBalanceMode BalanceMode() const { return m_balanceMode; }
    void SetBalanceMode(TDgradBalanceMode value);
    [[nodiscard]] quint8 MaxDegrade() const { return m_maxDegrade; }
    void SetMaxDegrade(quint8 value);
    [[nodiscard]] TDgradOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TDgradOrientation value);
    [[nodiscard]] int SpeedPercent() const { return m_speedPercent; }
    void SetSpeedPercent(int value);
    [[nodiscard]] TColor ColorFrom() const { return m_colorFrom; }
    void SetColorFrom(TColor value);
    [[nodiscard]] TColor ColorTo() const { return m_colorTo; }
    void SetColorTo(TColor value);
    // Whether an angle gradient is clipped to the rectangle it is drawn over; without it the
    // corners of the turned square reach beyond. Not taken over by Assign.
    [[nodiscard]] bool AngleClipRect() const { return m_angleClipRect; }
    void SetAngleClipRect(bool value);

    // Paints the gradient over rect: equal colours as one solid fill; the angle orientation
    // from the cache when nothing changed and the rectangle's diagonal is the cached size.
    void Draw(TVypCanvas &canvas, const TRect &rect);

    // The turned square, or null when Orientation is not dgdAngle.
    [[nodiscard]] const QImage *AngleViewCache() const;
    // True until an angle painting has filled the cache with the current values.
    [[nodiscard]] bool AngleViewModified() const { return m_angleViewModified; }

private:
    [[nodiscard]] bool SameValues(const TVypGradientEx &other) const;
    template <typename T>
    void Store(T &field, T value, bool accepted);
    void ApplyOrientation(TDgradOrientation value);
    void Changed();

    quint16 m_angleDegree = 45;
    quint16 m_balance = 50;
    TDgradBalanceMode m_balanceMode = bmNormal;
    quint8 m_maxDegrade = 255;
    TDgradOrientation m_orientation = dgdVertical;
    int m_speedPercent = 100;
    TColor m_colorFrom = clWhite;
    TColor m_colorTo = clBtnFace;
    bool m_angleClipRect = false;
    std::optional<QImage> m_angleViewCache;
    bool m_angleViewModified = true;
};
