#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <array>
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

// Red and green on the top row, blue and white below, stored bottom-up as bitmaps usually are.
const Dib kFourColours = Dib24(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});

// An enhanced StretchDIBits record copying the source box of the bitmap into the destination box,
// each as left, top, width and height; the source counts its rows from the bitmap's bottom.
EmfRecord EmfStretchDiBits(const Dib& dib, std::array<std::int64_t, 4> dest,
                           std::array<std::int64_t, 4> source) {
    const auto bitsSize = static_cast<std::int64_t>(dib.bits.size());
    return {81, Join({Dwords({0, 0, 96, 96}), Dwords({dest[0], dest[1]}),
                      Dwords({source[0], source[1], source[2], source[3]}),
                      Dwords({80, 40, 120, bitsSize}), Dwords({0, 0x00CC0020, dest[2], dest[3]}),
                      dib.header, dib.bits})};
}

TEST(MetafilePlayer, StretchedBitmapsKeepTheirRowsInOrder) {
    const Dib& dib = kFourColours;
    const ByteVector enhanced =
        Emf(kEmfInch, {EmfStretchDiBits(dib, {8, 8, 80, 80}, {0, 0, 2, 2})});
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

// Mappings of enhanced metafiles that turn the picture upside down and left to right.
const std::vector<EmfRecord> kEmfUpsideDown = {
    {17, Dwords({8})}, {9, Dwords({96, 96})}, {11, Dwords({96, -96})}, {12, Dwords({0, 96})}};
const std::vector<EmfRecord> kEmfLeftToRight = {
    {17, Dwords({8})}, {9, Dwords({96, 96})}, {11, Dwords({-96, 96})}, {12, Dwords({96, 0})}};

struct MirrorRow {
    const char* name;
    std::vector<EmfRecord> records;
    // What the destination's top-left, top-right, bottom-left and bottom-right quarters show.
    std::array<QRgb, 4> quarters;
};

// A box given backwards or a mapping that turns the picture over mirrors the bitmap; the source
// box picks its pixels before that.
TEST(MetafilePlayer, BitmapsMirrorAsTheirBoxAndTheMappingSay) {
    const std::vector<MirrorRow> rows = {
        {"upside-down mapping",
         Then(kEmfUpsideDown, {EmfStretchDiBits(kFourColours, {8, 8, 80, 80}, {0, 0, 2, 2})}),
         {kBlue, kWhite, kRed, kGreen}},
        {"upside-down mapping and box",
         Then(kEmfUpsideDown, {EmfStretchDiBits(kFourColours, {8, 88, 80, -80}, {0, 0, 2, 2})}),
         {kRed, kGreen, kBlue, kWhite}},
        {"left column into a box given right to left",
         {EmfStretchDiBits(kFourColours, {88, 8, -80, 80}, {0, 0, 1, 2})},
         {kRed, kRed, kBlue, kBlue}},
        {"right column through a left-to-right mapping",
         Then(kEmfLeftToRight, {EmfStretchDiBits(kFourColours, {8, 8, 80, 80}, {1, 0, 1, 2})}),
         {kGreen, kGreen, kWhite, kWhite}},
    };
    for (const MirrorRow& row : rows) {
        const QImage image = Play(Emf(kEmfInch, row.records), QRectF(0, 0, 96, 96));
        const std::array<QPoint, 4> quarters = {QPoint(28, 28), QPoint(68, 28), QPoint(28, 68),
                                                QPoint(68, 68)};
        for (std::size_t i = 0; i < quarters.size(); ++i) {
            EXPECT_EQ(image.pixel(quarters[i]), row.quarters[i]) << row.name << ", quarter " << i;
        }
        EXPECT_EQ(image.pixel(4, 4), kBackground) << row.name;
        EXPECT_EQ(image.pixel(92, 92), kBackground) << row.name;
    }
}

// A paint device that draws nothing and keeps the painter's mapping for each image drawn on it,
// as a paint engine receives it.
class ImageMappings final : public QPaintDevice {
  public:
    const std::vector<QTransform>& Mappings() const { return engine_.mappings; }
    QPaintEngine* paintEngine() const override { return &engine_; }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
            case PdmHeight:
                return 200;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            default:
                return QPaintDevice::metric(metric);
        }
    }

  private:
    class Engine final : public QPaintEngine {
      public:
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override {
            mappings.push_back(painter()->transform());
        }
        Type type() const override { return User; }

        std::vector<QTransform> mappings;
    };
    mutable Engine engine_;
};

// Qt's raster engine, scaling an image through a mapping that mirrors it into a box of about a
// pixel, reads outside the image. The real-world file draws over a hundred small bitmaps through an
// upside-down mapping; the hand-made files mirror each way once.
TEST(MetafilePlayer, BitmapsReachThePaintEngineUnmirrored) {
    const std::vector<ByteVector> files = {
        Testing::ReadDataFile("metafile", "bad_corrupted_2014-12-13-133727.emf"),
        Emf(kEmfInch,
            Then(kEmfUpsideDown, {EmfStretchDiBits(kFourColours, {8, 8, 80, 80}, {0, 0, 2, 2})})),
        Emf(kEmfInch,
            Then(kEmfLeftToRight, {EmfStretchDiBits(kFourColours, {8, 8, 80, 80}, {0, 0, 2, 2})})),
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Codecs::Result<Codecs::Metafile> read = Codecs::ReadMetafile(files[i]);
        ASSERT_TRUE(read.Ok()) << i;
        ImageMappings device;
        {
            QPainter painter(&device);
            Pictures::PlayMetafile(painter, read.Value(), QRectF(16, 16, 160, 160));
        }
        ASSERT_FALSE(device.Mappings().empty()) << i;
        const auto mirrors = [](const QTransform& mapping) {
            return mapping.type() <= QTransform::TxScale &&
                   (mapping.m11() < 0 || mapping.m22() < 0);
        };
        EXPECT_EQ(std::ranges::count_if(device.Mappings(), mirrors), 0) << i;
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
