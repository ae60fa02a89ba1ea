#include "platform/picturebox.h"

#include <QHash>
#include <QImageReader>
#include <QPainter>

namespace vantrel::platform {

VbPictureBox::VbPictureBox(QWidget *parent) : QWidget(parent) {}

QImage &VbPictureBox::image()
{
    const QSize inner = contentsRect().size();
    if (m_image.size() != inner) {
        QImage resized(inner.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        resized.fill(palette().color(backgroundRole()));
        if (!m_image.isNull()) {
            QPainter p(&resized);
            p.drawImage(0, 0, m_image);
        }
        m_image = resized;
    }
    return m_image;
}

void VbPictureBox::clear()
{
    loadedFile.clear();
    image().fill(palette().color(backgroundRole()));
    update();
}

void VbPictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(contentsRect().topLeft(), image());
}

void VbPictureBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    image();
}

QImage cachedBitmap(const QString &path)
{
    static QHash<QString, QImage> cache;
    if (path.isEmpty())
        return {};
    if (const auto it = cache.constFind(path); it != cache.constEnd())
        return *it;
    // The pictures are Windows bitmaps whatever their file names end in.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage bitmap = reader.read();
    if (!bitmap.isNull())
        cache.insert(path, bitmap);
    return bitmap;
}

} // namespace vantrel::platform

void LoadBitmapIntoPicture(vantrel::platform::VbPictureBox *box, const QString &path)
{
    if (!box)
        return;
    QImage &target = box->image();
    if (box->loadedFile == path && box->loadedSize == target.size())
        return;
    const QImage bitmap = vantrel::platform::cachedBitmap(path);
    if (bitmap.isNull())
        return;
    QPainter p(&target);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), target.size()), bitmap);
    p.end();
    box->loadedFile = path;
    box->loadedSize = target.size();
    box->update();
}
