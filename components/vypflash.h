#pragma once

#include "components/notifyevent.h"
#include "components/vypcommon.h"
#include "components/vyptimer.h"

#include "base/tcolor.h"

#include <functional>

// A flash's colour changed: the colour the control is to show now.
using TVypFlashColorChanged = std::function<void(void *sender, TColor color)>;

// A flash: a control's colour alternates between FlashColor and the colour it had when the flash
// started, FlashCount times, one change every FlashInterval ms, driven by the repeat-limited timer.
// - Flash() starts it: OriginalColor becomes the colour to restore (ColorToRestore()), Flashing is
//   set and the timer counts its ticks from 0. Flash() during a flash only starts the ticks anew
//   and keeps the colour to restore. Odd ticks show FlashColor, even ticks OriginalColor;
//   the timer stops itself after 2 x FlashCount ticks, which ends the flash.
// - Ending (also when Enabled changes during a flash): Flashing cleared, the timer stopped,
//   FlashFinished() (which fires OnFlashFinished), then, with FreeOnFlashFinished, the object
//   deletes itself: it must then have been created with new and be owned by no one.
// - FlashCount is held within 1..255 and FlashInterval within 20..2000.
class TVypFlashBase : public TVypPersistent
{
public:
    TVypFlashBase();
    ~TVypFlashBase() override;

    // Copies the settings (not the running state or the handlers).
    void Assign(const TVypFlashBase &source);

    [[nodiscard]] bool Flashing() const { return m_flashing; }
    [[nodiscard]] TColor OriginalColor() const { return m_originalColor; }
    void SetOriginalColor(TColor value) { m_originalColor = value; }
    [[nodiscard]] TColor CurrentColor() const { return m_currentColor; }
    [[nodiscard]] bool FreeOnFlashFinished() const { return m_freeOnFlashFinished; }
    void SetFreeOnFlashFinished(bool value);
    [[nodiscard]] bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    [[nodiscard]] TColor FlashColor() const { return m_flashColor; }
    void SetFlashColor(TColor value) { m_flashColor = value; }
    [[nodiscard]] int FlashCount() const { return m_flashCount; }
    void SetFlashCount(int value);
    [[nodiscard]] int FlashInterval() const { return m_flashInterval; }
    void SetFlashInterval(int value);
    [[nodiscard]] const TVypTimer &Timer() const { return m_timer; }

    void Flash();

    // Called on every tick with the colour to show.
    TVypFlashColorChanged OnFlashColorChanged;
    TNotifyEvent OnFlashFinished;

protected:
    // The colour a starting flash keeps to restore; OriginalColor here.
    [[nodiscard]] virtual TColor ColorToRestore() const;
    // Whether the object may delete itself at the end of a flash.
    [[nodiscard]] virtual bool CanFreeItself() const { return true; }
    virtual void FlashColorChanged(TColor color);
    virtual void FlashFinished();

private:
    void tick();
    void finish();

    TVypTimer m_timer;
    TColor m_flashColor{0x7878FF};
    bool m_flashing = false;
    int m_flashCount = 3;
    bool m_enabled = true;
    TColor m_originalColor = clNone;
    TColor m_currentColor = clNone;
    int m_flashInterval = 150;
    bool m_freeOnFlashFinished = true;
};
