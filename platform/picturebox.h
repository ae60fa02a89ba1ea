#pragma once
// A picture box with a persistent image (VB PictureBox with AutoRedraw): what is drawn into image() stays
// when the box is repainted.
#include <QImage>
#include <QWidget>

namespace vantrel::platform {

class VbPictureBox : public QWidget {
    Q_OBJECT
public:
    explicit VbPictureBox(QWidget *parent = nullptr);
    // The persistent image, the size of the box's inner area.
    QImage &image();
    void clear();
protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
private:
    QImage m_image;
};

} // namespace vantrel::platform

// Draws the bitmap file scaled to the box's inner size into its persistent image. A file that cannot be read
// leaves the picture as it was; nothing is reported.
void LoadBitmapIntoPicture(vantrel::platform::VbPictureBox *box, const QString &path);
