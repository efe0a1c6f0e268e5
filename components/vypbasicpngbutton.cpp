/*
 * Schedules a repaint whenever the appearance, or a state set inside it, reports a change.
 */
#include "components/vypbasicpngbutton.h"

TVypBasicPngButton::TVypBasicPngButton(QWidget *parent) : TVypPngButtonBase(parent)
{
    m_appearance.SetOnChange([this](void *) { update(); });
}
