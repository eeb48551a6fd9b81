#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include "MetafileFixtures.h"
#include "pictures/MetafilePlayer.h"
#include "pictures/codecs/Metafile.h"

// Playing a test file into an offscreen canvas, for the player's tests.
namespace MetafilePlaying {

inline const QRgb kBackground = qRgb(0x33, 0x66, 0x99);
inline const QRgb kRed = qRgb(255, 0, 0);
inline const QRgb kGreen = qRgb(0, 255, 0);

struct Played {
    Pictures::MetafilePlayback counts;
    QImage image;
};

// Reads the file and plays it into dest on a canvas of the background colour.
inline Played Play(const MetafileFixtures::ByteVector& file, QRectF dest, QSize canvas) {
    const Codecs::Result<Codecs::Metafile> read = Codecs::ReadMetafile(file);
    EXPECT_TRUE(read.Ok());
    Played played{{}, QImage(canvas, QImage::Format_RGB32)};
    played.image.fill(kBackground);
    if (read.Ok()) {
        QPainter painter(&played.image);
        played.counts = Pictures::PlayMetafile(painter, read.Value(), dest);
    }
    return played;
}

}  // namespace MetafilePlaying
