#pragma once
// Bringing a window to the front.
class QWidget;

// Brings Window to the front: a minimised window is first restored without being
// activated, then raised and activated. True when it is the active window afterwards.
bool ForceForeground(QWidget* Window);
