#pragma once
// What the two tool windows share: building controls at twip positions, the tool-window frame, number boxes
// that light up while they have the focus, frames that pass the focus on when clicked, and the printout of a
// window's image.
#include "platform/vbwidgets.h"

#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRect>

namespace vantrel::tools::forms {

// A rectangle given in twips, as pixels of the widget's screen.
QRect twipsRect(const QWidget *w, int left, int top, int width, int height);

QLabel *makeLabel(QWidget *parent, const QString &name, int index, const QString &caption, QRect twips);
// A bordered value label (right-aligned when asked).
QLabel *makeValueLabel(QWidget *parent, const QString &name, int index, QRect twips, bool rightAligned);
QGroupBox *makeGroup(QWidget *parent, const QString &name, const QString &caption, QRect twips);
vantrel::platform::VbTextBox *makeTextBox(QWidget *parent, const QString &name, int index, QRect twips);

// The fixed tool-window frame: no minimise and maximise buttons, not in the task bar, fixed size.
void makeToolWindow(QDialog *dialog, int widthTwips, int heightTwips);
// Centres a window on its screen.
void centreOnScreen(QWidget *window);

// A frame without caption whose click moves the focus on to the next control of its window.
class ClickFrame : public QFrame {
    Q_OBJECT
public:
    explicit ClickFrame(QWidget *parent);
    bool passesFocusOn = true;
protected:
    void mousePressEvent(QMouseEvent *event) override;
};

// Numeric boxes: right-aligned; light yellow with the whole text selected while they have the focus, white
// otherwise; digits, comma, point and Backspace pass, Enter moves the focus on.
void makeNumberBox(vantrel::platform::VbTextBox *box);
// The white, or the window's own colour for a box that cannot be edited.
void setBoxBackground(QWidget *box, const QColor &colour);

// Gives each widget the background colour (filling its area) and returns what it had before.
struct SavedBackground {
    QWidget *widget;
    QPalette palette;
    bool autoFill;
};
std::vector<SavedBackground> paintWhite(const std::vector<QWidget *> &widgets);
void restoreBackgrounds(const std::vector<SavedBackground> &saved);

// Prints the image on the program's printer, scaled to the page width; tells the user when there is no
// printer or the printout failed. True when it was printed.
bool printWindowImage(const QImage &image, const QString &jobName);

} // namespace vantrel::tools::forms
