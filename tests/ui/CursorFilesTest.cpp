/*
 * Tests Pictures::LoadCursorFromFile against cursor files placed in a DiscFixture, either built
 * byte by byte with the IconFixtures helpers or copied from the sample disc. It checks which image
 * of a multi-image cursor is used and where its hotspot lands. Animated cursors must expand their
 * seq order into frames, each lasting as long as its rate says. Every unreadable, oversized,
 * wrong-type or missing file must give a null handle.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <string>
#include <string_view>
#include <vector>

#include "DiscFixture.h"
#include "IconFixtures.h"
#include "pictures/CursorFiles.h"

namespace {

using namespace IconFixtures;

constexpr const char* kCursorName = "data\\cursors\\a.cr";
constexpr const char* kCursorPath = "data/cursors/a.cr";

// Views the bytes as characters, without copying, so they can be written as a file's text.
std::string_view Text(const ByteVector& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

QImage ImageOf(const QCursor& cursor) {
    // ARGB32, so alpha can be read with qAlpha and pixels compare as plain values.
    return cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The sample disc's arrow: black outline, white inside with a gold core, hotspot at its tip.
TEST(CursorFiles, StaticCursorKeepsItsImageAndHotspot) {
    Testing::DiscFixture disc;
    disc.Copy(Testing::SampleDisc() / kCursorPath, kCursorPath);
    // Mixed case and backslashes for a file stored lower case with forward slashes: the name must
    // still find it.
    const Ui::TCursorHandle handle = Pictures::LoadCursorFromFile("DATA\\Cursors\\A.CR");
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(handle->Frames().size(), 1u);
    EXPECT_FALSE(handle->Animated());
    const QCursor& cursor = handle->Frames()[0].cursor;
    EXPECT_EQ(cursor.hotSpot(), QPoint(0, 0));
    const QImage image = ImageOf(cursor);
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(3, 7), qRgb(245, 210, 0));
    EXPECT_EQ(qAlpha(image.pixel(5, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(31, 31)), 0);
}

ByteVector PngBytes(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return ByteVector(data.begin(), data.end());
}

ByteVector SolidDib(int side, int bitCount, std::uint32_t color) {
    // A side × side image of the given bit depth with every pixel the one colour.
    return Dib({side, side, bitCount, {}, std::vector<std::uint32_t>(side * side, color), {}});
}

TEST(CursorFiles, StaticCursorUsesTheImageClosestTo32AndItsHotspot) {
    QImage green(32, 32, QImage::Format_ARGB32);
    green.fill(qRgb(0, 200, 0));
    struct Row {
        const char* name;
        ByteVector file;
        QSize size;
        QPoint hotspot;
        QRgb centre;
    };
    // The 32 × 32 image is chosen among 16, 32 and 48, together with its own hotspot (9, 4). A
    // hotspot of (40, 300) on a 16 × 16 image is clamped to (15, 15).
    const std::vector<Row> rows = {
        {"bitmap images, 32 x 32 chosen",
         IconFile(2, {{SolidDib(16, 24, 0xFF0000), 1, 2},
                      {SolidDib(32, 24, 0x0000FF), 9, 4},
                      {SolidDib(48, 24, 0xFF0000), 3, 3}}),
         QSize(32, 32), QPoint(9, 4), qRgb(0, 0, 255)},
        {"a PNG image", IconFile(2, {{PngBytes(green), 6, 20}}), QSize(32, 32), QPoint(6, 20),
         qRgb(0, 200, 0)},
        {"a hotspot beyond the image, moved to its edge",
         IconFile(2, {{SolidDib(16, 24, 0x00FF00), 40, 300}}), QSize(16, 16), QPoint(15, 15),
         qRgb(0, 255, 0)},
    };
    for (const Row& row : rows) {
        Testing::DiscFixture disc;
        disc.Write(kCursorPath, Text(row.file));
        const Ui::TCursorHandle handle = Pictures::LoadCursorFromFile(kCursorName);
        ASSERT_NE(handle, nullptr) << row.name;
        ASSERT_EQ(handle->Frames().size(), 1u) << row.name;
        const QCursor& cursor = handle->Frames()[0].cursor;
        EXPECT_EQ(cursor.hotSpot(), row.hotspot) << row.name;
        const QImage image = ImageOf(cursor);
        EXPECT_EQ(image.size(), row.size) << row.name;
        EXPECT_EQ(image.pixel(row.size.width() / 2, row.size.height() / 2), row.centre) << row.name;
    }
}

struct ExpectedStep {
    QRgb color;
    QPoint hotspot;
    int durationMs;
};

void ExpectSteps(const Ui::TCursorHandle& handle, const std::vector<ExpectedStep>& expected) {
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(handle->Animated());
    ASSERT_EQ(handle->Frames().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Ui::TCursorFrame& frame = handle->Frames()[i];
        // Pixel (1, 1) is enough because each test frame is a single solid colour.
        EXPECT_EQ(ImageOf(frame.cursor).pixel(1, 1), expected[i].color) << "step " << i;
        EXPECT_EQ(frame.cursor.hotSpot(), expected[i].hotspot) << "step " << i;
        EXPECT_EQ(frame.durationMs, expected[i].durationMs) << "step " << i;
    }
}

// Three frames told apart by colour, played 2, 0, 2, 1 for 1 to 4 jiffies of 1/60 s.
TEST(CursorFiles, AnimatedCursorPlaysItsStepsInSeqOrderForTheirRates) {
    // Steps follow seq, so frames 2, 0, 2, 1 give blue, red, blue, green, and rates go by step. A
    // rate of n jiffies lasts n × 1000 / 60 ms rounded down: 1 → 16, 2 → 33, 3 → 50, 4 → 66.
    const ByteVector file =
        Riff("ACON", {List("INFO", {Chunk("INAM", {'s', 'p', 'i', 'n', 0})}),
                      Chunk("anih", Anih(3, 4, 10, 3)), Chunk("rate", U32s({1, 2, 3, 4})),
                      Chunk("seq ", U32s({2, 0, 2, 1})),
                      List("fram", {Chunk("icon", SolidCursor(0xFF0000, 0, 0)),
                                    Chunk("icon", SolidCursor(0x00FF00, 1, 0)),
                                    Chunk("icon", SolidCursor(0x0000FF, 1, 1))})});
    Testing::DiscFixture disc;
    disc.Write(kCursorPath, Text(file));
    ExpectSteps(Pictures::LoadCursorFromFile(kCursorName), {{qRgb(0, 0, 255), {1, 1}, 16},
                                                            {qRgb(255, 0, 0), {0, 0}, 33},
                                                            {qRgb(0, 0, 255), {1, 1}, 50},
                                                            {qRgb(0, 255, 0), {1, 0}, 66}});
}

TEST(CursorFiles, SampleDiscBusyCursorHasEightStepsOfItsRates) {
    Testing::DiscFixture disc;
    disc.Copy(Testing::SampleDisc() / "data/cursors/busy.ani", kCursorPath);
    const Ui::TCursorHandle handle = Pictures::LoadCursorFromFile(kCursorName);
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(handle->Frames().size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        const Ui::TCursorFrame& frame = handle->Frames()[i];
        EXPECT_EQ(frame.durationMs, i == 0 ? 200 : 100) << i;
        EXPECT_EQ(frame.cursor.hotSpot(), QPoint(15, 15)) << i;
        EXPECT_EQ(frame.cursor.pixmap().size(), QSize(32, 32)) << i;
    }
    // The lit dot moves: no two neighbouring steps look alike.
    EXPECT_NE(ImageOf(handle->Frames()[0].cursor), ImageOf(handle->Frames()[1].cursor));
}

TEST(CursorFiles, AnythingButAReadableCursorGivesNoHandle) {
    ByteVector cutCursor = SolidCursor(0xFF0000, 0, 0);
    cutCursor.pop_back();
    ByteVector oversized = SolidCursor(0xFF0000, 0, 0);
    // One byte past 8 MiB, so the size limit rejects it even though the cursor inside is whole.
    oversized.resize(8 * 1024 * 1024 + 1, 0);
    const ByteVector brokenFrame = Riff(
        "ACON",
        {Chunk("anih", Anih(1, 1, 10, 1)), List("fram", {Chunk("icon", ByteVector(cutCursor))})});
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ByteVector badPng = PngBytes(image);
    badPng.resize(40);  // header intact, pixel data gone
    const std::vector<std::pair<const char*, ByteVector>> rows = {
        {"empty file", {}},
        {"text", {'[', 'M', 'e', 'n', 'u', '1', ']'}},
        {"an icon file", IconFile(1, {{SolidDib(32, 24, 0xFF0000)}})},
        {"a cursor cut short", cutCursor},
        {"a cursor over 8 MB", oversized},
        {"an animated cursor with a damaged frame", brokenFrame},
        {"a PNG image Qt cannot decode", IconFile(2, {{badPng}})},
    };
    for (const auto& [name, bytes] : rows) {
        Testing::DiscFixture disc;
        disc.Write(kCursorPath, Text(bytes));
        EXPECT_EQ(Pictures::LoadCursorFromFile(kCursorName), nullptr) << name;
    }

    Testing::DiscFixture disc;
    EXPECT_EQ(Pictures::LoadCursorFromFile(kCursorName), nullptr) << "missing file";
    // Writing a file inside a.cr makes the cursor's name a folder.
    disc.Write("data/cursors/a.cr/inside", "");
    EXPECT_EQ(Pictures::LoadCursorFromFile(kCursorName), nullptr) << "a folder by the name";
}

}  // namespace
