#pragma once
// Direct calls in place of keystrokes that the forms once sent to themselves.
class QWidget;

namespace vantrel::platform {

// What a Tab keystroke does: the focus moves from the window's focused control to the next one in the tab
// order, and a text box that loses it runs its lost-focus handler, also when the window is not the active
// one (where Qt itself delivers no focus events).
void sendTab(QWidget *window);

} // namespace vantrel::platform
