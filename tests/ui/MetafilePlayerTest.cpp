#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "DataFile.h"
#include "MetafileFixtures.h"
#include "MetafilePlaying.h"

namespace {

using namespace MetafileFixtures;
using MetafilePlaying::kBackground;
using MetafilePlaying::kGreen;
using MetafilePlaying::kRed;
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);

// Plays the file into dest on a canvas of the background colour.
QImage Play(const ByteVector& file, QRectF dest, QSize canvas = QSize(200, 200)) {
    return MetafilePlaying::Play(file, dest, canvas).image;
}

// Windows metafile records: a solid brush and the null pen selected, so that shapes show
// exactly their interior.
std::vector<WmfRecord> WmfSolidBrush(std::uint32_t color) {
    return {{0x02FC, Join({Words({0}), Dwords({color}), Words({0})})},
            {0x012D, Words({0})},
            {0x02FA, Join({Words({5, 0, 0}), Dwords({0})})},
            {0x012D, Words({1})}};
}

// The same for enhanced metafiles, in slots 1 and 2.
std::vector<EmfRecord> EmfSolidBrush(std::uint32_t color) {
    return {{39, Dwords({1, 0, color, 0})},
            {37, Dwords({1})},
            {38, Dwords({2, 5, 0, 0, 0})},
            {37, Dwords({2})}};
}

const ByteVector kWmfRectangleRecord = Words({50, 50, 10, 10});  // bottom, right, top, left

struct ShapeRow {
    const char* name;
    ByteVector file;
    QRectF dest;
    QPoint inside;
    QRgb color;
    std::vector<QPoint> outside;
};

TEST(MetafilePlayer, ShapesLandWhereTheMappingPutsThem) {
    const ByteVector wmfRectangle = PlaceableWmf(
        {0, 0, 100, 100}, 96, Then(WmfSolidBrush(0x0000FF), {{0x041B, kWmfRectangleRecord}}));
    const std::vector<ShapeRow> rows = {
        {"rectangle at the picture's size",
         wmfRectangle,
         QRectF(0, 0, 100, 100),
         {30, 30},
         kRed,
         {{70, 70}, {5, 5}}},
        {"rectangle scaled to twice the size",
         wmfRectangle,
         QRectF(0, 0, 200, 200),
         {90, 90},
         kRed,
         {{110, 110}, {15, 15}}},
        {"rectangle in a shifted destination",
         wmfRectangle,
         QRectF(50, 50, 100, 100),
         {80, 80},
         kRed,
         {{55, 55}, {110, 110}}},
        {"rectangle stretched on one axis",
         wmfRectangle,
         QRectF(0, 0, 200, 100),
         {90, 30},
         kRed,
         {{90, 70}, {110, 30}}},
        {"ellipse",
         Emf(kEmfInch, Then(EmfSolidBrush(0xFF0000), {{42, Dwords({0, 0, 96, 96})}})),
         QRectF(0, 0, 96, 96),
         {48, 48},
         kBlue,
         {{4, 4}, {92, 92}}},
        // The window 1000 to 3000 fills the box, so 1000 to 2000 is its top-left quarter.
        {"window origin and extent",
         PlaceableWmf({0, 0, 100, 100}, 96,
                      Then(WmfSolidBrush(0x00FF00), {{0x020B, Words({1000, 1000})},
                                                     {0x020C, Words({2000, 2000})},
                                                     {0x041B, Words({2000, 2000, 1000, 1000})}})),
         QRectF(0, 0, 200, 200),
         {50, 50},
         kGreen,
         {{150, 50}, {50, 150}, {150, 150}}},
        // Anisotropic mapping with y growing upwards: 0 to 500 is the bottom-left quarter.
        {"window and viewport, y upwards",
         Emf(kEmfInch, Then(EmfSolidBrush(0x0000FF), {{17, Dwords({8})},
                                                      {9, Dwords({1000, 1000})},
                                                      {11, Dwords({96, -96})},
                                                      {12, Dwords({0, 96})},
                                                      {43, Dwords({0, 0, 500, 500})}})),
         QRectF(0, 0, 96, 96),
         {24, 72},
         kRed,
         {{24, 24}, {72, 72}}},
        {"world transform doubling",
         Emf(kEmfInch,
             Then(EmfSolidBrush(0x0000FF), {{35, Dwords({0x40000000, 0, 0, 0x40000000, 0, 0})},
                                            {43, Dwords({0, 0, 24, 24})}})),
         QRectF(0, 0, 96, 96),
         {40, 40},
         kRed,
         {{60, 60}}},
        {"brush restored with the saved state",
         Emf(kEmfInch, Then(EmfSolidBrush(0x0000FF), {{33, {}},
                                                      {39, Dwords({3, 0, 0xFF0000, 0})},
                                                      {37, Dwords({3})},
                                                      {34, Dwords({-1})},
                                                      {43, Dwords({0, 0, 96, 96})}})),
         QRectF(0, 0, 96, 96),
         {48, 48},
         kRed,
         {}},
        {"clipped to the left half",
         Emf(kEmfInch, Then(EmfSolidBrush(0x00FF00),
                            {{30, Dwords({0, 0, 48, 96})}, {43, Dwords({0, 0, 96, 96})}})),
         QRectF(0, 0, 96, 96),
         {24, 48},
         kGreen,
         {{72, 48}}},
        {"stock black brush",
         Emf(kEmfInch, {{37, Dwords({0x80000004})},
                        {37, Dwords({0x80000008})},
                        {43, Dwords({10, 10, 50, 50})}}),
         QRectF(0, 0, 96, 96),
         {30, 30},
         qRgb(0, 0, 0),
         {{70, 70}}},
    };
    for (const ShapeRow& row : rows) {
        const QImage image = Play(row.file, row.dest);
        EXPECT_EQ(image.pixel(row.inside), row.color) << row.name;
        for (const QPoint& point : row.outside) {
            EXPECT_EQ(image.pixel(point), kBackground)
                << row.name << " at " << point.x() << ", " << point.y();
        }
    }
}

TEST(MetafilePlayer, DrawsNothingOutsideTheDestination) {
    const ByteVector file =
        Emf(kEmfInch, Then(EmfSolidBrush(0x0000FF), {{43, Dwords({-1000, -1000, 1000, 1000})}}));
    const QImage image = Play(file, QRectF(50, 50, 96, 96));
    EXPECT_EQ(image.pixel(100, 100), kRed);
    for (const QPoint point :
         {QPoint(49, 100), QPoint(100, 49), QPoint(146, 100), QPoint(100, 146)}) {
        EXPECT_EQ(image.pixel(point), kBackground) << point.x() << ", " << point.y();
    }
}

// The bitmap's top row is red and green, its bottom row blue and white, stored bottom-up as
// bitmaps usually are.
TEST(MetafilePlayer, StretchedBitmapsKeepTheirRowsInOrder) {
    const Dib dib = Dib24(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
    const auto bitsSize = static_cast<std::int64_t>(dib.bits.size());
    const ByteVector enhanced =
        Emf(kEmfInch, {{81, Join({Dwords({0, 0, 96, 96}), Dwords({8, 8, 0, 0, 2, 2}),
                                  Dwords({80, 40, 120, bitsSize}), Dwords({0, 0x00CC0020, 80, 80}),
                                  dib.header, dib.bits})}});
    // Raster operation, colour usage, source height, width, y, x, destination height, width,
    // y, x, then the bitmap.
    const ByteVector placeable =
        PlaceableWmf({0, 0, 96, 96}, 96,
                     {{0x0F43, Join({Dwords({0x00CC0020}), Words({0, 2, 2, 0, 0, 80, 80, 8, 8}),
                                     dib.header, dib.bits})}});
    for (const ByteVector& file : {enhanced, placeable}) {
        const QImage image = Play(file, QRectF(0, 0, 96, 96));
        EXPECT_EQ(image.pixel(28, 28), kRed);
        EXPECT_EQ(image.pixel(68, 28), kGreen);
        EXPECT_EQ(image.pixel(28, 68), kBlue);
        EXPECT_EQ(image.pixel(68, 68), kWhite);
        EXPECT_EQ(image.pixel(4, 4), kBackground);
        EXPECT_EQ(image.pixel(92, 92), kBackground);
    }
}

// Where pixels differ from the background: the box around them, empty when none do.
QRect Painted(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != kBackground) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

TEST(MetafilePlayer, TextIsDrawnAtItsReferencePointInItsFontAndColour) {
    const ByteVector font =
        Join({Words({-40, 0, 0, 0, 400}), {0, 0, 0, 0, 0, 0, 0, 0}, {'A', 'r', 'i', 'a', 'l', 0}});
    const std::vector<WmfRecord> text = {
        {0x02FB, font},
        {0x012D, Words({0})},
        {0x0209, Dwords({0xFF0000})},
        {0x0102, Words({1})},  // transparent background
        {0x0521, Join({Words({2}), {'H', 'H'}, Words({20, 30})})},
    };
    const QImage image =
        Play(PlaceableWmf({0, 0, 200, 100}, 96, text), QRectF(0, 0, 200, 100), QSize(200, 100));
    const QRect painted = Painted(image);
    // Two capitals of a 40-pixel font whose top-left corner is at (30, 20).
    EXPECT_GE(painted.left(), 30);
    EXPECT_LE(painted.left(), 36);
    EXPECT_GE(painted.top(), 20);
    EXPECT_LE(painted.top(), 32);
    EXPECT_LE(painted.bottom(), 60);
    EXPECT_GE(painted.width(), 30);
    EXPECT_LE(painted.width(), 70);
    int blue = 0;
    for (int y = painted.top(); y <= painted.bottom(); ++y) {
        for (int x = painted.left(); x <= painted.right(); ++x) {
            blue += image.pixel(x, y) == kBlue ? 1 : 0;
        }
    }
    EXPECT_GE(blue, 100);

    // Opaque text fills its rectangle with the background colour first.
    const std::vector<WmfRecord> opaque = {
        {0x0201, Dwords({0x00FF00})},
        {0x0A32, Join({Words({50, 100, 1, 2}), Words({100, 50, 150, 90}), {'.', 0}})},
    };
    const QImage filled =
        Play(PlaceableWmf({0, 0, 200, 100}, 96, opaque), QRectF(0, 0, 200, 100), QSize(200, 100));
    EXPECT_EQ(filled.pixel(140, 85), kGreen);
    EXPECT_EQ(filled.pixel(95, 85), kBackground);
}

struct PixelRow {
    const char* file;
    QPoint point;
    QRgb color;
};

// What the real-world pictures show when played into 200 x 200 pixels, from their records
// decoded by hand. drawing.emf: a red disc with a black outline filling the picture.
// drawing.wmf: a red disc with a black outline 13 of its 1369 units wide, centred at (925, 925)
// with a radius of 662 units, so that it lies towards the bottom right and the picture's edges
// cut it: centred at (135, 135), 97 pixels across, its outline left of the centre at x = 38.
const std::vector<PixelRow> kCorpusPixels = {
    {"drawing.emf", {100, 100}, kRed},         {"drawing.emf", {2, 2}, kBackground},
    {"drawing.wmf", {135, 135}, kRed},         {"drawing.wmf", {199, 135}, kRed},
    {"drawing.wmf", {38, 135}, qRgb(0, 0, 0)}, {"drawing.wmf", {30, 135}, kBackground},
    {"drawing.wmf", {45, 135}, kRed},          {"drawing.wmf", {135, 30}, kBackground},
    {"drawing.wmf", {60, 60}, kBackground},
};

// Every file of the collection plays within the player's caps, and handing its clips to the
// painter never costs more than the painting; the real pictures show what they hold.
TEST(MetafilePlayer, CorpusFilesPlay) {
    std::map<std::string, QImage> played;
    for (const auto& entry : std::filesystem::directory_iterator(Testing::DataFolder("metafile"))) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".wmf" && entry.path().extension() != ".emf") {
            continue;
        }
        const Codecs::Result<Codecs::Metafile> read =
            Codecs::ReadMetafile(Testing::ReadBytes(entry.path()));
        ASSERT_TRUE(read.Ok()) << name;
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(kBackground);
        QPainter painter(&image);
        const Pictures::MetafilePlayback counts =
            Pictures::PlayMetafile(painter, read.Value(), QRectF(0, 0, 200, 200));
        painter.end();
        EXPECT_LE(counts.clipApplications, counts.paintOperations) << name;
        EXPECT_LE(counts.clipElements, Pictures::kMaxClipElements) << name;
        EXPECT_LE(counts.widestPen, Pictures::kMaxPenWidthFactor * 200) << name;
        EXPECT_LE(counts.largestText, Pictures::kMaxTextFactor * 200) << name;
        played.emplace(name, image);
    }
    for (const PixelRow& row : kCorpusPixels) {
        ASSERT_TRUE(played.count(row.file)) << row.file;
        EXPECT_EQ(played[row.file].pixel(row.point), row.color)
            << row.file << " at " << row.point.x() << ", " << row.point.y();
    }
}

}  // namespace
