#pragma once

#include "components/vypbuttonappearance.h"
#include "components/vyppngbutton.h"

// The lighter PNG button: the same drawing, one gradient per state and no colour maps.
class TVypBasicPngButton : public TVypPngButtonBase
{
    Q_OBJECT

public:
    explicit TVypBasicPngButton(QWidget *parent = nullptr);

    [[nodiscard]] TVypBasicPngButtonAppearance &Appearance() { return m_appearance; }
    void SetAppearance(const TVypBasicPngButtonAppearance &value) { m_appearance.Assign(value); }
    [[nodiscard]] TVypButtonAppearanceBase &AppearanceBase() override { return m_appearance; }

private:
    TVypBasicPngButtonAppearance m_appearance;
};
