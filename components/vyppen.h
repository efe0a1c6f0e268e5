#pragma once

#include "components/notifyevent.h"

#include "base/tcolor.h"

// How a pen draws its lines.
enum TPenStyle : quint8 { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

// A pen as the component pack describes it: colour, width in pixels and style, defaulting
// to a solid black line one pixel wide. A copy takes the values only, never OnChange, so
// a copied pen cannot report changes to the owner of the original. OnChange(this) fires
// after every write that changes a value.
class TPen
{
public:
    TPen() = default;
    TPen(const TPen &other);
    // Assign: takes the values of source; one OnChange when anything changed.
    TPen &operator=(const TPen &source);
    void Assign(const TPen &source);

    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value);
    [[nodiscard]] int Width() const { return m_width; }
    void SetWidth(int value);
    [[nodiscard]] TPenStyle Style() const { return m_style; }
    void SetStyle(TPenStyle value);

    // Compares the values, not the handlers.
    [[nodiscard]] bool operator==(const TPen &other) const;

    TNotifyEvent OnChange;

private:
    void Changed();

    TColor m_color = clBlack;
    int m_width = 1;
    TPenStyle m_style = psSolid;
};
