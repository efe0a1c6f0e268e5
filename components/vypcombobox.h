#pragma once

#include "components/vypboundlabel.h"
#include "components/vypcontrol.h"
#include "components/vypflash.h"

#include "base/tcolor.h"

#include <QComboBox>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

// Where a combo box's bound label sits.
enum TLabelPosition : quint8 { lpAbove, lpBelow, lpLeft, lpRight };

// The top left corner of a label of labelSize placed at position beside box, spacing pixels away;
// left and right labels are centred vertically on the box (the halves truncated).
[[nodiscard]] QPoint BoundLabelPos(TLabelPosition position, const QRect &box, QSize labelSize, int spacing);

class TVypCustomComboBox;

// The flash settings of a combo box: each tick sets the box's Color, the end of a flash restores
// the colour the box had before it began flashing (then OnFlashFinished fires). It never deletes
// itself: the box owns it.
class TVypFlashVypComboBox final : public TVypFlashBase
{
public:
    explicit TVypFlashVypComboBox(TVypCustomComboBox &edit);

protected:
    [[nodiscard]] TColor ColorToRestore() const override;
    [[nodiscard]] bool CanFreeItself() const override { return false; }
    void FlashColorChanged(TColor color) override;
    void FlashFinished() override;

private:
    TVypCustomComboBox &m_edit;
};

// A combo box with a bound label beside it, a background colour for the enabled and the disabled
// state, flash settings, and the option to move the focus with Enter.
// - The label lives in the box's parent, follows the box's moves, size, enabled state and layout
//   direction, and is visible exactly when ShowLabel is set and the box is not hidden. The box
//   deletes it; a label deleted elsewhere reads as null.
// - Color is the box's background, set through its palette (base and button, with a readable
//   text colour) and, where a style sheet styles the application or an ancestor, through its own
//   style sheet too.
// - TabOnEnter: Enter moves the focus to the next control (Shift+Enter: the previous one) and
//   no key that produces a character reaches the box.
class TVypCustomComboBox : public TVypControl<QComboBox>
{
    Q_OBJECT

public:
    explicit TVypCustomComboBox(QWidget *parent = nullptr);
    ~TVypCustomComboBox() override;

    [[nodiscard]] TVypControlBoundLabel *BoundLabel() const { return m_boundLabel; }
    [[nodiscard]] TLabelPosition BoundLabelPosition() const { return m_boundLabelPosition; }
    // Ignored while there is no label.
    void SetBoundLabelPosition(TLabelPosition value);
    [[nodiscard]] int BoundLabelSpacing() const { return m_boundLabelSpacing; }
    void SetBoundLabelSpacing(int value);
    [[nodiscard]] bool ShowLabel() const { return m_showLabel; }
    void SetShowLabel(bool value);
    [[nodiscard]] bool TabOnEnter() const { return m_tabOnEnter; }
    void SetTabOnEnter(bool value) { m_tabOnEnter = value; }
    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value);
    [[nodiscard]] TColor ColorEnabled() const { return m_colorEnabled; }
    void SetColorEnabled(TColor value);
    [[nodiscard]] TColor ColorDisabled() const { return m_colorDisabled; }
    void SetColorDisabled(TColor value);
    [[nodiscard]] int DropDownCount() const { return maxVisibleItems(); }
    void SetDropDownCount(int value) { setMaxVisibleItems(value); }
    [[nodiscard]] TVypFlashVypComboBox &Flash() { return m_flash; }
    void SetFlash(const TVypFlashVypComboBox &value) { m_flash.Assign(value); }

    // Starts a flash of the background.
    void FlashBackground() { m_flash.Flash(); }

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void placeLabel();
    void updateLabelVisibility();
    void applyColor();
    [[nodiscard]] bool styleSheetInEffect() const;

    QPointer<TVypControlBoundLabel> m_boundLabel;
    bool m_tabOnEnter = false;
    bool m_showLabel = true;
    TVypFlashVypComboBox m_flash;
    int m_boundLabelSpacing = 4;
    TLabelPosition m_boundLabelPosition = lpLeft;
    TColor m_color = clWindow;
    TColor m_colorEnabled = clWindow;
    TColor m_colorDisabled{0xF0F0F0};
    bool m_colorSheetSet = false;
};

class TVypComboBox final : public TVypCustomComboBox
{
    Q_OBJECT

public:
    using TVypCustomComboBox::TVypCustomComboBox;
};
