#pragma once

#include "components/anchoredcontrols.h"
#include "components/notifyevent.h"
#include "components/vypcommon.h"
#include "components/vypstyleservices.h"

#include <QEnterEvent>
#include <QEvent>
#include <QLayout>
#include <QWidget>

#include <type_traits>
#include <utility>

// Whether layout, or a layout nested in it, holds widget.
[[nodiscard]] inline bool LayoutHoldsWidget(const QLayout &layout, const QWidget &widget)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem *item = layout.itemAt(i);
        if (item->widget() == &widget || (item->layout() && LayoutHoldsWidget(*item->layout(), widget)))
            return true;
    }
    return false;
}

// What every control of the pack carries, written once: the extra tag values, the controls
// anchored around it, the style elements it lets a visual style paint, and the events for the
// mouse entering and leaving and for its visibility being about to change.
// TWidget is the Qt widget the control derives from; the constructor arguments go to it.
// - TagExt, AnchoredControls: owned, created with the control (the set watches the control and
//   re-places the anchored controls when it moves, resizes or shows).
// - StyleElements: all three by default; a change repaints.
// - DoMouseEnter/DoMouseLeave run after Qt's enter and leave handling and call OnMouseEnter and
//   OnMouseLeave(this); a control that does more overrides them.
// - OnVisibleChanging(this) runs before setVisible changes the control's own visible flag (the
//   flag Visible means: not explicitly hidden); Qt reports only after the change.
template<typename TWidget>
class TVypControl : public TWidget
{
public:
    template<typename... TArgs>
        requires std::is_constructible_v<TWidget, TArgs...>
    explicit TVypControl(TArgs &&...args) : TWidget(std::forward<TArgs>(args)...), m_anchoredControls(this)
    {
    }
    Q_DISABLE_COPY_MOVE(TVypControl)

    [[nodiscard]] TVypTagExt &TagExt() { return m_tagExt; }
    void SetTagExt(const TVypTagExt &value) { m_tagExt.Assign(value); }
    [[nodiscard]] TVypAnchoredControls &AnchoredControls() { return m_anchoredControls; }

    [[nodiscard]] TStyleElements StyleElements() const { return m_styleElements; }
    void SetStyleElements(TStyleElements value)
    {
        if (m_styleElements == value)
            return;
        m_styleElements = value;
        this->update();
    }

    // The visible flag: set unless the control was explicitly hidden (a top-level window: shown).
    [[nodiscard]] bool VisibleFlag() const
    {
        if (this->isWindow())
            return this->isVisible();
        return !(this->testAttribute(Qt::WA_WState_ExplicitShowHide) && this->testAttribute(Qt::WA_WState_Hidden));
    }

    // Whether a layout of the parent widget places the control, and so decides its size.
    [[nodiscard]] bool PlacedByLayout() const
    {
        const QWidget *parent = this->parentWidget();
        return parent && parent->layout() && LayoutHoldsWidget(*parent->layout(), *this);
    }

    void setVisible(bool visible) override
    {
        if (visible != VisibleFlag() && OnVisibleChanging)
            OnVisibleChanging(this);
        TWidget::setVisible(visible);
    }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnVisibleChanging;

protected:
    virtual void DoMouseEnter()
    {
        if (OnMouseEnter)
            OnMouseEnter(this);
    }
    virtual void DoMouseLeave()
    {
        if (OnMouseLeave)
            OnMouseLeave(this);
    }

    void enterEvent(QEnterEvent *event) override
    {
        TWidget::enterEvent(event);
        DoMouseEnter();
    }
    void leaveEvent(QEvent *event) override
    {
        TWidget::leaveEvent(event);
        DoMouseLeave();
    }

private:
    TVypTagExt m_tagExt;
    TVypAnchoredControls m_anchoredControls;
    TStyleElements m_styleElements = AllStyleElements;
};
