#pragma once

#include "base/tcolor.h"

#include <QString>
#include <QWidget>

// The designed look of a header panel: the system's button face with a slightly darker band.
inline constexpr TColor HeaderPanelDesignedColor = clBtnFace;
inline constexpr TColor HeaderPanelDesignedHeaderColor = clBtnShadow;
inline constexpr TColor HeaderPanelDesignedBorderColor = clBtnShadow;

// A panel with a caption band at its top: the body, the header band with the caption and a
// one-pixel border, each in its own colour. The controls it holds go into its layout below the
// band; they and the caption take a text colour that stays readable on the body and the band.
class THeaderPanel : public QWidget
{
    Q_OBJECT
public:
    explicit THeaderPanel(QWidget *parent = nullptr);

    [[nodiscard]] QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    [[nodiscard]] TColor Color() const { return m_color; }
    [[nodiscard]] TColor HeaderColor() const { return m_headerColor; }
    [[nodiscard]] TColor BorderColor() const { return m_borderColor; }
    // Sets the three colours at once and repaints.
    void SetColors(TColor color, TColor headerColor, TColor borderColor);
    // The height of the caption band; the controls start below it.
    [[nodiscard]] int HeaderHeight() const { return m_headerHeight; }
    void SetHeaderHeight(int value);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTextPalette();
    void applyTextPalette(QWidget &child) const;

    QString m_caption;
    int m_headerHeight = 22;
    TColor m_color = HeaderPanelDesignedColor;
    TColor m_headerColor = HeaderPanelDesignedHeaderColor;
    TColor m_borderColor = HeaderPanelDesignedBorderColor;
};
