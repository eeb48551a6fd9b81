/*
 * Fills a 4 by 2 RGB32 image with red, saves it as PNG into memory and returns those bytes as hex
 * text.
 */
#include "PictureFixtures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

std::string RedPngHex() {
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    return png.toHex().toStdString();
}
