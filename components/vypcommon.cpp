/*
 * The focus-rectangle setters store a value and then report it through PropsChanged, which calls
 * OnChange if a handler is assigned.
 */
#include "components/vypcommon.h"

void TVypPersistent::PropsChanged(void *sender)
{
    if (OnChange)
        OnChange(sender);
}

TVypTagExt::TVypTagExt() : m_dateValue(NowDateTime())
{
}

void TVypTagExt::Assign(const TVypTagExt &source)
{
    *this = source;
}

TVypFocusRectParams::TVypFocusRectParams()
{
    m_pen.OnChange = [this](void *sender) { PropsChanged(sender); };
}

void TVypFocusRectParams::Assign(const TVypFocusRectParams &source)
{
    m_focusType = source.m_focusType;
    m_spacing = source.m_spacing;
    // Copied after the plain fields, because changed pen values report at once and a handler then
    // reads the new type and spacing.
    m_pen.Assign(source.m_pen);
    PropsChanged(this);
}

void TVypFocusRectParams::SetFocusType(TVypFocusRectType value)
{
    m_focusType = value;
    PropsChanged(this);
}

void TVypFocusRectParams::SetPen(const TPen &value)
{
    m_pen.Assign(value);
    PropsChanged(this);
}

void TVypFocusRectParams::SetSpacing(int value)
{
    m_spacing = value;
    PropsChanged(this);
}
