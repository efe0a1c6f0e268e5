#pragma once

#include "components/vyppanel.h"

// The panel without decorations: background, borders, anchored controls and the events of
// TVypPanel, the same appearance classes, and no OnMouseWheel of its own.
using TVypBasicPanelAppearance = TVypPanelAppearance;
using TVypBasicPanelBorders = TVypPanelBorders;
using TVypBasicPanelBorder = TVypPanelBorder;

class TVypCustomBasicPanel : public TVypAppearancePanel
{
    Q_OBJECT

public:
    using TVypAppearancePanel::TVypAppearancePanel;
};

class TVypBasicPanel : public TVypCustomBasicPanel
{
    Q_OBJECT

public:
    using TVypCustomBasicPanel::TVypCustomBasicPanel;
};
