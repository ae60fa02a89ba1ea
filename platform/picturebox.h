#pragma once
// A picture box with a persistent image (VB PictureBox with AutoRedraw): what is drawn into image() stays
// when the box is repainted.
#include <QImage>
#include <QWidget>

#include <future>
#include <vector>

namespace vantrel::platform {

class VbPictureBox : public QWidget {
    Q_OBJECT
public:
    explicit VbPictureBox(QWidget *parent = nullptr);
    // The persistent image, the size of the box's inner area.
    QImage &image();
    void clear();
    // The file last drawn into the image by LoadBitmapIntoPicture, at the image size it was drawn for.
    QString loadedFile;
    QSize loadedSize;
    // A bitmap to be drawn scaled over the whole image the next time the image is used (painted or asked
    // for): a window laid out several times before it shows scales its pictures once, at the last size. In a
    // window on the screen the scaling starts on another thread at once.
    void stretchOnNextUse(const QString &path, const QImage &bitmap);
    bool stretchPending() const { return !m_pendingBitmap.isNull(); }
protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
private:
    void abandonStretch();
    QImage m_image;
    QString m_pendingFile;
    QImage m_pendingBitmap;
    std::future<QImage> m_stretching; // the pending bitmap being scaled to m_stretchingSize
    QSize m_stretchingSize;
    std::vector<std::future<QImage>> m_abandoned;
};

} // namespace vantrel::platform

namespace vantrel::platform {
// A picture file decoded once per program run: the design window's pictures are laid out again on every
// resize, and reading and decoding them each time made resizing slow. A null image when the file cannot be read
// (not kept, so a file that appears later is found).
QImage cachedBitmap(const QString &path);
// Starts decoding a picture file on another thread; cachedBitmap() of the same path then waits for it instead
// of reading the file itself. For a picture the first window shows, read while the window is being built.
void preloadBitmap(const QString &path);
} // namespace vantrel::platform

// Draws the bitmap file scaled to the box's inner size into its persistent image, at the box's next paint or
// use of its image. A file that cannot be read leaves the picture as it was; nothing is reported. The same file
// at the same size is not drawn again.
void LoadBitmapIntoPicture(vantrel::platform::VbPictureBox *box, const QString &path);
