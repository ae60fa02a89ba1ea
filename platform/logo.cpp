#include "platform/logo.h"

#include <QImage>
#include <QPainter>

namespace vantrel::platform {

namespace {

// Drawn once: the splash window, the main window's icon and its logo band all show it during the start.
// Kept as an image, which unlike a pixmap may outlive the application object.
QImage drawLogo()
{
    QImage logo(194, 55, QImage::Format_RGB32);
    logo.fill(QColor(0x00, 0x3c, 0x78));
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf0, 0xa0, 0x00));
    // A roller with a web running over it: the program's subject in one mark.
    p.drawEllipse(QPointF(27, 27.5), 17, 17);
    p.setBrush(QColor(0x00, 0x3c, 0x78));
    p.drawEllipse(QPointF(27, 27.5), 6, 6);
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(QPointF(4, 10), QPointF(27, 10.5));
    p.drawArc(QRectF(10, 10.5, 34, 34), 90 * 16, -90 * 16);
    p.drawLine(QPointF(44, 27.5), QPointF(44, 52));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(54, 0, 140, 55), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Vantrel"));
    return logo;
}

} // namespace

QPixmap vantrelLogo()
{
    static const QImage logo = drawLogo();
    return QPixmap::fromImage(logo);
}

} // namespace vantrel::platform
