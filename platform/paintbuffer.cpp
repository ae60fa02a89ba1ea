#include "platform/paintbuffer.h"

#include <QBackingStore>
#include <QImage>
#include <QPaintDevice>
#include <QWidget>

#include <algorithm>
#include <thread>
#include <vector>

namespace vantrel::platform {

void prefaultPaintBuffer(QWidget *window)
{
    QBackingStore *store = window ? window->backingStore() : nullptr;
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return;
    // More threads than this only wait for each other in the kernel.
    const unsigned threads = std::min(8u, std::thread::hardware_concurrency());
    if (threads < 2)
        return;
    const QImage &image = *static_cast<const QImage *>(device);
    // constBits: the image shares the window system's buffer, and bits() could make it a copy of its own.
    const uchar *bits = image.constBits();
    const qsizetype size = image.sizeInBytes();
    constexpr qsizetype kPage = 4096;
    auto touch = [bits, size, threads](unsigned part) {
        const qsizetype begin = size * part / threads, end = size * (part + 1) / threads;
        for (qsizetype at = begin - begin % kPage; at < end; at += kPage)
            (void)*static_cast<const volatile uchar *>(bits + at);
    };
    std::vector<std::thread> helpers;
    for (unsigned part = 1; part < threads; ++part)
        helpers.emplace_back(touch, part);
    touch(0);
    for (std::thread &t : helpers)
        t.join();
}

} // namespace vantrel::platform
