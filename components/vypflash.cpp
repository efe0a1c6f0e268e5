/*
 * Runs a colour flash on a repeat-limited timer and reports each colour through overridable hooks.
 * Flash() records the colour to restore and starts the timer, tick() picks the colour for each
 * count, and finish() ends the run, whether the timer reached its limit or SetEnabled() broke it
 * off. The object paints nothing itself: the receiver of FlashColorChanged() has to show the
 * colour.
 */
#include "components/vypflash.h"

#include <algorithm>

TVypFlashBase::TVypFlashBase()
{
    m_timer.SetEnabled(false);
    m_timer.SetInterval(quint32(m_flashInterval));
    // One flash takes two ticks, on and off: 3 flashes are 6 ticks, or 900 ms at an interval of
    // 150.
    m_timer.SetRepeatCountLimit(quint32(2 * m_flashCount));
    m_timer.OnTimer = [this](void *) { tick(); };
    m_timer.OnRepeatCountLimitReached = [this](void *) { finish(); };
}

TVypFlashBase::~TVypFlashBase()
{
    m_timer.Stop();
}

void TVypFlashBase::Assign(const TVypFlashBase &source)
{
    SetEnabled(source.m_enabled);
    m_flashColor = source.m_flashColor;
    SetFlashCount(source.m_flashCount);
    SetFlashInterval(source.m_flashInterval);
    SetFreeOnFlashFinished(source.m_freeOnFlashFinished);
}

void TVypFlashBase::SetFreeOnFlashFinished(bool value)
{
    // A derived class whose CanFreeItself() returns false keeps the flag off whatever is asked
    // for.
    m_freeOnFlashFinished = value && CanFreeItself();
}

void TVypFlashBase::SetEnabled(bool value)
{
    if (m_enabled == value)
        return;
    m_enabled = value;
    if (m_flashing)
        finish();
}

void TVypFlashBase::SetFlashCount(int value)
{
    value = std::clamp(value, 1, 255);
    if (m_flashCount == value)
        return;
    m_flashCount = value;
    m_timer.SetRepeatCountLimit(quint32(2 * value));
}

void TVypFlashBase::SetFlashInterval(int value)
{
    m_flashInterval = std::clamp(value, 20, 2000);
    m_timer.SetInterval(quint32(m_flashInterval));
}

void TVypFlashBase::Flash()
{
    // A flash started while one runs starts the ticks anew: the control may show the flash
    // colour now, and the colour to restore is still the one from before the first flash.
    if (!m_flashing)
        m_originalColor = ColorToRestore();
    m_currentColor = m_originalColor;
    m_flashing = true;
    m_timer.SetCounter(0);
    m_timer.Restart();
}

TColor TVypFlashBase::ColorToRestore() const
{
    return m_originalColor;
}

void TVypFlashBase::FlashColorChanged(TColor color)
{
    if (OnFlashColorChanged)
        OnFlashColorChanged(this, color);
}

void TVypFlashBase::FlashFinished()
{
    if (OnFlashFinished)
        OnFlashFinished(this);
}

void TVypFlashBase::tick()
{
    if (!m_enabled)
        return;
    // The tick limit is even, so a flash that runs to its end finishes on the original colour.
    m_currentColor = m_timer.Counter() % 2 == 1 ? m_flashColor : m_originalColor;
    FlashColorChanged(m_currentColor);
}

void TVypFlashBase::finish()
{
    // Cleared first, so that handlers of the end already see Flashing() as false. The deletion
    // stays last because no member may be touched after it.
    m_flashing = false;
    if (m_timer.Enabled())
        m_timer.Stop();
    FlashFinished();
    if (m_freeOnFlashFinished)
        delete this;
}
