#pragma once

#include <QProxyStyle>
#include <QString>

class QStyle;

// A Qt style that draws like the style it wraps, except for the frame of a check box: Fusion derives
// it from the window colour, which leaves it barely visible on the panels of most palettes (1.2:1 to
// 2.4:1). Here the frame takes the colour of the box's own text, which every style keeps readable on
// the panel the box lies on. The frame of a box that shows keyboard focus keeps the style's
// highlight; other Qt styles than Fusion draw their own frames.
class TCheckBoxFrameStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Takes ownership of base.
    explicit TCheckBoxFrameStyle(QStyle *base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};

// The name of the Qt style that draws (the wrapped one's for a TCheckBoxFrameStyle).
[[nodiscard]] QString DrawingStyleName(const QStyle &style);
// The Qt style of that name wrapped in a TCheckBoxFrameStyle; null when Qt has no such style.
[[nodiscard]] QStyle *CreateCheckBoxFrameStyle(const QString &name);
