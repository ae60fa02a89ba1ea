#pragma once
// What the user cannot read of a window's captions: measured with the font each control draws with and the
// room its style really leaves for the text (a check box's indicator and spacing, a button's frame, a frame's
// title position, a tab's padding, a list column's cell margins).
#include <QColor>
#include <QStringList>

class QWidget;

namespace vantrel::test {

// One line per cut caption: "control(index): what is wrong: the text". Controls out of sight (hidden, or
// outside the window) are left out. The window must be laid out (shown, or sized as shown).
QStringList cutCaptions(QWidget *window);

// Contrast ratio of two colours by their relative luminance, 1 (equal) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

} // namespace vantrel::test
