/*
 * Keeps the options of one gradient and paints it, reusing the turned square of an angle gradient
 * while it still fits. Accepted changes end in Changed, which marks the square stale and then
 * reports. Draw alone clears that mark, after painting into the cache, so a run of changes costs
 * one repaint at the next Draw.
 */
#include "components/vypgradientex.h"

template <typename T>
void TVypGradientEx::Store(T &field, T value, bool accepted)
{
    if (!accepted || field == value)
        return;
    // The field is written before the report, so a listener that reads or draws at once gets the
    // new value.
    field = value;
    Changed();
}

void TVypGradientEx::Changed()
{
    m_angleViewModified = true;
    PropsChanged(this);
}

void TVypGradientEx::SetAngleDegree(quint16 value)
{
    Store(m_angleDegree, value, value < 360);
}

void TVypGradientEx::SetBalance(quint16 value)
{
    Store(m_balance, value, value <= 100);
}

void TVypGradientEx::SetBalanceMode(TDgradBalanceMode value)
{
    Store(m_balanceMode, value, true);
}

void TVypGradientEx::SetMaxDegrade(quint8 value)
{
    Store(m_maxDegrade, value, value > 0);
}

void TVypGradientEx::SetOrientation(TDgradOrientation value)
{
    // Store is bypassed because the cache has to be created or dropped together with the value.
    if (m_orientation == value)
        return;
    ApplyOrientation(value);
    Changed();
}

void TVypGradientEx::SetSpeedPercent(int value)
{
    Store(m_speedPercent, value, value >= 0 && value <= 100);
}

void TVypGradientEx::SetColorFrom(TColor value)
{
    Store(m_colorFrom, value, true);
}

void TVypGradientEx::SetColorTo(TColor value)
{
    Store(m_colorTo, value, true);
}

void TVypGradientEx::SetAngleClipRect(bool value)
{
    Store(m_angleClipRect, value, true);
}

// Reports nothing itself; SetOrientation and Assign call Changed once afterwards.
void TVypGradientEx::ApplyOrientation(TDgradOrientation value)
{
    // A fresh, empty cache for a new angle orientation; none for the others.
    if (value == dgdAngle)
        m_angleViewCache.emplace();
    else
        m_angleViewCache.reset();
    m_orientation = value;
}

bool TVypGradientEx::SameValues(const TVypGradientEx &other) const
{
    return m_angleDegree == other.m_angleDegree && m_balance == other.m_balance
        && m_balanceMode == other.m_balanceMode && m_maxDegrade == other.m_maxDegrade
        && m_orientation == other.m_orientation && m_speedPercent == other.m_speedPercent
        && m_colorFrom == other.m_colorFrom && m_colorTo == other.m_colorTo;
}

void TVypGradientEx::Assign(const TVypGradientEx &source)
{
    if (SameValues(source))
        return;
    m_angleDegree = source.m_angleDegree;
    m_balance = source.m_balance;
    m_balanceMode = source.m_balanceMode;
    m_maxDegrade = source.m_maxDegrade;
    m_speedPercent = source.m_speedPercent;
    m_colorFrom = source.m_colorFrom;
    m_colorTo = source.m_colorTo;
    // With the orientation unchanged the cache object stays, and Changed only marks its content
    // stale.
    if (m_orientation != source.m_orientation)
        ApplyOrientation(source.m_orientation);
    Changed();
}

const QImage *TVypGradientEx::AngleViewCache() const
{
    return m_angleViewCache ? &*m_angleViewCache : nullptr;
}

void TVypGradientEx::Draw(TVypCanvas &canvas, const TRect &rect)
{
    if (IsRectEmpty(rect))
        return;
    if (m_colorFrom == m_colorTo) {
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = m_colorFrom;
        canvas.FillRect(rect);
        return;
    }
    QImage *const cache = m_angleViewCache ? &*m_angleViewCache : nullptr;
    // The square depends on the rectangle only through its diagonal: 30 by 40 and 40 by 30 both
    // give a side of 50 and share one square. A new cache has width 0 and never matches.
    if (cache && !m_angleViewModified && cache->width() == AngleSquareSide(rect)) {
        DrawAngleSquare(canvas, rect, *cache, m_angleClipRect);
        return;
    }
    // Only the angle orientation has a choice: the others always keep to rect.
    DrawGradientEx(canvas, rect, m_colorFrom, m_colorTo, m_orientation, m_balance, m_angleDegree, m_balanceMode,
                   m_maxDegrade, m_speedPercent, !cache || m_angleClipRect, cache);
    if (cache)
        m_angleViewModified = false;
}
