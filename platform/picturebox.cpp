#include "platform/picturebox.h"

#include <QHash>
#include <QImageReader>
#include <QPainter>

#include <chrono>
#include <future>
#include <map>

namespace vantrel::platform {

VbPictureBox::VbPictureBox(QWidget *parent) : QWidget(parent) {}

namespace {
QImage stretched(const QImage &bitmap, QSize size)
{
    QImage out(size, QImage::Format_RGB32);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), size), bitmap);
    return out;
}
} // namespace

QImage &VbPictureBox::image()
{
    const QSize inner = contentsRect().size().expandedTo(QSize(1, 1));
    if (!stretchPending()) {
        if (m_image.size() != inner) {
            QImage resized(inner, QImage::Format_RGB32);
            resized.fill(palette().color(backgroundRole()));
            if (!m_image.isNull()) {
                QPainter p(&resized);
                p.drawImage(0, 0, m_image);
            }
            m_image = resized;
        }
        return m_image;
    }
    // A pending picture covers the whole image: what was there need not be kept.
    if (m_stretching.valid() && m_stretchingSize == inner)
        m_image = m_stretching.get();
    else
        m_image = stretched(m_pendingBitmap, inner);
    abandonStretch();
    loadedFile = m_pendingFile;
    loadedSize = m_image.size();
    m_pendingFile.clear();
    m_pendingBitmap = QImage();
    return m_image;
}

void VbPictureBox::abandonStretch()
{
    std::erase_if(m_abandoned, [](const std::future<QImage> &f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    if (m_stretching.valid())
        m_abandoned.push_back(std::move(m_stretching));
}

void VbPictureBox::stretchOnNextUse(const QString &path, const QImage &bitmap)
{
    m_pendingFile = path;
    m_pendingBitmap = bitmap;
    // In a window on the screen the box is painted soon: the picture is scaled on another thread meanwhile,
    // while the rest of the window paints. A stretch for a size the box no longer has is left to finish.
    abandonStretch();
    if (window()->isVisible()) {
        m_stretchingSize = contentsRect().size().expandedTo(QSize(1, 1));
        m_stretching = std::async(std::launch::async, stretched, bitmap, m_stretchingSize);
    }
    update();
}

void VbPictureBox::clear()
{
    loadedFile.clear();
    m_pendingFile.clear();
    m_pendingBitmap = QImage();
    abandonStretch();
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
    if (!stretchPending())
        image();
}

namespace {
QImage readBitmap(const QString &path)
{
    // The pictures are Windows bitmaps whatever their file names end in.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

// Used on the user-interface thread only; a preload's own thread touches nothing but its file and its image.
QHash<QString, QImage> &bitmaps()
{
    static QHash<QString, QImage> cache;
    return cache;
}

std::map<QString, std::future<QImage>> &preloads()
{
    static std::map<QString, std::future<QImage>> pending;
    return pending;
}
} // namespace

QImage cachedBitmap(const QString &path)
{
    if (path.isEmpty())
        return {};
    QHash<QString, QImage> &cache = bitmaps();
    if (const auto it = cache.constFind(path); it != cache.constEnd())
        return *it;
    QImage bitmap;
    if (const auto pending = preloads().find(path); pending != preloads().end()) {
        bitmap = pending->second.get();
        preloads().erase(pending);
    } else {
        bitmap = readBitmap(path);
    }
    if (!bitmap.isNull())
        cache.insert(path, bitmap);
    return bitmap;
}

void preloadBitmap(const QString &path)
{
    if (path.isEmpty() || bitmaps().contains(path) || preloads().count(path))
        return;
    preloads().emplace(path, std::async(std::launch::async, readBitmap, path));
}

} // namespace vantrel::platform

void LoadBitmapIntoPicture(vantrel::platform::VbPictureBox *box, const QString &path)
{
    if (!box)
        return;
    const QSize inner = box->contentsRect().size().expandedTo(QSize(1, 1));
    if (box->loadedFile == path && box->loadedSize == inner && !box->stretchPending())
        return;
    const QImage bitmap = vantrel::platform::cachedBitmap(path);
    if (bitmap.isNull())
        return;
    box->stretchOnNextUse(path, bitmap);
}
