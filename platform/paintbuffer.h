#pragma once
// A window's first paint fills its whole paint buffer: fresh memory that the system hands out page by page as
// it is first touched. For a window the size of the screen, getting those pages took one thread longer than
// painting the window.
class QWidget;

namespace vantrel::platform {

// Touches every page of the window's paint buffer on several threads at once and returns when all are in
// place; to be called while the window paints for the first time (from its first paint event), before the
// paint fills the buffer. Reads only. Nothing for a window whose buffer is not an image in the program's
// memory, or on a machine with a single processor.
void prefaultPaintBuffer(QWidget *window);

} // namespace vantrel::platform
