#pragma once

#include "base/tcolor.h"

#include <QWidget>

#include <array>

// The progress bar of the progress window: a framed bar whose filled part is painted in levels, each
// from its own colour pair (a vertical gradient from the light to the dark colour). The first level
// runs to Level1Percent, the second to Level2Percent, the third to the end; the levels are stacked,
// so a bar beyond the first mark shows the first level's colours up to it and the next level's after.
class TLevelProgressBar : public QWidget
{
public:
    static constexpr int Level1Percent = 70;
    static constexpr int Level2Percent = 90;

    struct TLevelColors
    {
        TColor Light = clNone;
        TColor Dark = clNone;
    };

    explicit TLevelProgressBar(QWidget *parent = nullptr);

    // 0..100; values outside are held within.
    [[nodiscard]] int Position() const { return m_position; }
    void SetPosition(int value);

    // clNone for the background and the border takes the palette's base and mid colours.
    void SetColors(TColor background, TColor border, const std::array<TLevelColors, 3> &levels);
    [[nodiscard]] TColor Background() const { return m_background; }
    [[nodiscard]] TColor Border() const { return m_border; }
    [[nodiscard]] const std::array<TLevelColors, 3> &Levels() const { return m_levels; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_position = 0;
    TColor m_background = clNone;
    TColor m_border = clNone;
    std::array<TLevelColors, 3> m_levels;
};
