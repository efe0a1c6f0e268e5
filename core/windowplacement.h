#pragma once

class QWidget;

// From now on the secondary window opens centred on its owner each time it is shown: on the
// application's active window (the main window when the user started what the window shows), or,
// without an active window other than itself, on its screen. Either way it is kept within the screen's
// available area, its top-left corner first; a window larger than that area is made smaller (not below
// its minimum size). A window that is shown again after it was minimised stays where it was.
void OpenCentredOnOwner(QWidget &window);
