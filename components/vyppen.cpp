/*
 * Holds a line's colour, width and style and calls one handler after a write that really changes a
 * value.
 */
#include "components/vyppen.h"

TPen::TPen(const TPen &other)
    : m_color(other.m_color), m_width(other.m_width), m_style(other.m_style)
{
}

TPen &TPen::operator=(const TPen &source)
{
    Assign(source);
    return *this;
}

// Equal values, and so self-assignment, return silently. Otherwise all three fields are written
// before the single report, so the handler never sees a half-copied pen.
void TPen::Assign(const TPen &source)
{
    if (*this == source)
        return;
    m_color = source.m_color;
    m_width = source.m_width;
    m_style = source.m_style;
    Changed();
}

void TPen::SetColor(TColor value)
{
    if (m_color == value)
        return;
    m_color = value;
    Changed();
}

void TPen::SetWidth(int value)
{
    if (m_width == value)
        return;
    m_width = value;
    Changed();
}

void TPen::SetStyle(TPenStyle value)
{
    if (m_style == value)
        return;
    m_style = value;
    Changed();
}

bool TPen::operator==(const TPen &other) const
{
    return m_color == other.m_color && m_width == other.m_width && m_style == other.m_style;
}

// A new or copied pen has no handler, hence the test.
void TPen::Changed()
{
    if (OnChange)
        OnChange(this);
}
