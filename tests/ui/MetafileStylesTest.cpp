#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <vector>

#include "pictures/MetafileStyles.h"

// The expected values are the formats' own definitions: the line styles, end caps and joins of
// Windows pens, its hatch and stock brushes, and the boolean formula of each raster operation
// between source (S), destination (D) and pattern (P).
namespace {

namespace Mf = Codecs::Mf;

struct PenRow {
    Mf::PenStyle style;
    std::int32_t width;
    bool geometric;
    Qt::PenStyle expected;
};

TEST(MetafileStyles, PenStyles) {
    const std::vector<PenRow> rows = {
        {Mf::PenStyle::Solid, 1, false, Qt::SolidLine},
        {Mf::PenStyle::Dash, 1, false, Qt::DashLine},
        {Mf::PenStyle::Dot, 0, false, Qt::DotLine},
        {Mf::PenStyle::DashDot, 1, false, Qt::DashDotLine},
        {Mf::PenStyle::DashDotDot, 1, false, Qt::DashDotDotLine},
        {Mf::PenStyle::Null, 1, false, Qt::NoPen},
        {Mf::PenStyle::Null, 20, true, Qt::NoPen},
        {Mf::PenStyle::InsideFrame, 1, false, Qt::SolidLine},
        // Every other pixel: the nearest of Qt's styles is dotted.
        {Mf::PenStyle::Alternate, 1, false, Qt::DotLine},
        // A plain pen wider than a pixel is solid whatever its style; a geometric one keeps it.
        {Mf::PenStyle::Dash, 2, false, Qt::SolidLine},
        {Mf::PenStyle::DashDot, 2, false, Qt::SolidLine},
        {Mf::PenStyle::Dash, 2, true, Qt::DashLine},
        {Mf::PenStyle::Dot, 30, true, Qt::DotLine},
    };
    for (const PenRow& row : rows) {
        EXPECT_EQ(Pictures::PenStyleOf(row.style, row.width, row.geometric), row.expected)
            << static_cast<int>(row.style) << " " << row.width << " " << row.geometric;
    }
}

TEST(MetafileStyles, PenEndsAndJoins) {
    EXPECT_EQ(Pictures::CapStyleOf(Mf::PenEndCap::Round), Qt::RoundCap);
    EXPECT_EQ(Pictures::CapStyleOf(Mf::PenEndCap::Square), Qt::SquareCap);
    EXPECT_EQ(Pictures::CapStyleOf(Mf::PenEndCap::Flat), Qt::FlatCap);
    EXPECT_EQ(Pictures::JoinStyleOf(Mf::PenJoin::Round), Qt::RoundJoin);
    EXPECT_EQ(Pictures::JoinStyleOf(Mf::PenJoin::Bevel), Qt::BevelJoin);
    EXPECT_EQ(Pictures::JoinStyleOf(Mf::PenJoin::Miter), Qt::MiterJoin);

    // The pen carries the record's colour (0x00BBGGRR) and its width without the sign.
    Mf::CreatePen created;
    created.style = Mf::PenStyle::Dash;
    created.endCap = Mf::PenEndCap::Flat;
    created.join = Mf::PenJoin::Miter;
    created.width = -3;
    created.color = 0x00336699;
    const QPen pen = Pictures::PenOf(created);
    EXPECT_EQ(pen.color(), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(pen.widthF(), 3);
    EXPECT_EQ(pen.capStyle(), Qt::FlatCap);
    EXPECT_EQ(pen.joinStyle(), Qt::MiterJoin);
}

// The pixels an 8 x 8 tile of the hatch sets, black on white.
QImage HatchTile(Qt::BrushStyle style) {
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(Qt::white);
    QPainter painter(&tile);
    painter.fillRect(tile.rect(), QBrush(Qt::black, style));
    return tile;
}

// Whether every set pixel lies on one line of the given slope through the tile, repeated every
// 8 pixels: +1 for lines going down to the right, -1 for lines going up to the right.
bool OnDiagonal(const QImage& tile, int slope) {
    int line = -1;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (tile.pixel(x, y) != qRgb(0, 0, 0)) {
                continue;
            }
            const int here = ((x - slope * y) % 8 + 8) % 8;
            if (line >= 0 && here != line) {
                return false;
            }
            line = here;
        }
    }
    return line >= 0;
}

TEST(MetafileStyles, Hatches) {
    EXPECT_EQ(Pictures::HatchOf(Mf::HatchStyle::Horizontal), Qt::HorPattern);
    EXPECT_EQ(Pictures::HatchOf(Mf::HatchStyle::Vertical), Qt::VerPattern);
    EXPECT_EQ(Pictures::HatchOf(Mf::HatchStyle::Cross), Qt::CrossPattern);
    EXPECT_EQ(Pictures::HatchOf(Mf::HatchStyle::DiagonalCross), Qt::DiagCrossPattern);
    // The forward diagonal hatch runs down from left to right, the backward one up; the names of
    // Qt's patterns are no proof of that, so their pixels are looked at.
    EXPECT_TRUE(OnDiagonal(HatchTile(Pictures::HatchOf(Mf::HatchStyle::ForwardDiagonal)), 1));
    EXPECT_TRUE(OnDiagonal(HatchTile(Pictures::HatchOf(Mf::HatchStyle::BackwardDiagonal)), -1));
}

TEST(MetafileStyles, Brushes) {
    Mf::CreateBrush solid;
    solid.color = 0x000000FF;
    EXPECT_EQ(Pictures::BrushOf(solid), QBrush(QColor(255, 0, 0)));

    Mf::CreateBrush null;
    null.style = Mf::BrushStyle::Null;
    EXPECT_EQ(Pictures::BrushOf(null).style(), Qt::NoBrush);

    Mf::CreateBrush hatched;
    hatched.style = Mf::BrushStyle::Hatched;
    hatched.color = 0x0000FF00;
    hatched.hatch = Mf::HatchStyle::Cross;
    EXPECT_EQ(Pictures::BrushOf(hatched), QBrush(QColor(0, 255, 0), Qt::CrossPattern));

    Mf::CreateBrush pattern;
    pattern.style = Mf::BrushStyle::Pattern;
    pattern.pattern = {2, 1, {0xFF0000FF, 0xFFFFFFFF}};
    const QBrush patterned = Pictures::BrushOf(pattern);
    ASSERT_EQ(patterned.style(), Qt::TexturePattern);
    EXPECT_EQ(patterned.textureImage().pixel(0, 0), qRgb(0, 0, 255));

    Mf::CreateBrush unreadable;
    unreadable.style = Mf::BrushStyle::Pattern;
    EXPECT_EQ(Pictures::BrushOf(unreadable), QBrush(Qt::gray));
}

TEST(MetafileStyles, StockBrushes) {
    // White, light grey, grey, dark grey and black brushes; numbers past them are no brush.
    const std::vector<QColor> expected = {QColor(255, 255, 255), QColor(192, 192, 192),
                                          QColor(128, 128, 128), QColor(64, 64, 64),
                                          QColor(0, 0, 0)};
    for (std::uint32_t stock = 0; stock < expected.size(); ++stock) {
        EXPECT_EQ(Pictures::StockBrushColor(stock), expected[stock]) << stock;
    }
    EXPECT_EQ(Pictures::StockBrushColor(7), QColor(Qt::white));
}

TEST(MetafileStyles, CharacterSets) {
    const QString face = QStringLiteral("No Such Face");
    EXPECT_EQ(Pictures::EncodingOf(204, face), Ui::TTextEncoding::Cp1251);
    EXPECT_EQ(Pictures::EncodingOf(0, face), Ui::TTextEncoding::Cp1252);
    EXPECT_EQ(Pictures::EncodingOf(1, face), Ui::TTextEncoding::Cp1251);
    // Eastern European text is not what a disc holds; it reads as Western.
    EXPECT_EQ(Pictures::EncodingOf(238, face), Ui::TTextEncoding::Cp1252);
    // Symbol text keeps its codes only in a face that draws them.
    EXPECT_EQ(Pictures::EncodingOf(2, QStringLiteral("Wingdings")),
              Ui::TTextEncoding::SymbolGlyphs);
    EXPECT_EQ(Pictures::EncodingOf(2, QStringLiteral("DejaVu Sans")),
              Ui::TTextEncoding::SymbolGlyphs);
    ASSERT_GE(QFontDatabase::addApplicationFont(QStringLiteral(DEMOCD_TEST_SYMBOL_FONT)), 0);
    EXPECT_EQ(Pictures::EncodingOf(2, QStringLiteral("Test Pi")), Ui::TTextEncoding::SymbolFont);
}

struct AlignRow {
    Mf::TextHorizontal horizontal;
    Mf::TextVertical vertical;
    QPointF expected;
};

TEST(MetafileStyles, TextAlignment) {
    // Text 100 wide, 30 above its baseline and 10 below it: the reference point is the named
    // point of that box.
    const std::vector<AlignRow> rows = {
        {Mf::TextHorizontal::Left, Mf::TextVertical::Top, {0, 30}},
        {Mf::TextHorizontal::Right, Mf::TextVertical::Baseline, {-100, 0}},
        {Mf::TextHorizontal::Center, Mf::TextVertical::Bottom, {-50, -10}},
    };
    for (const AlignRow& row : rows) {
        EXPECT_EQ(Pictures::TextOrigin({row.horizontal, row.vertical, false}, 100, 30, 10),
                  row.expected)
            << static_cast<int>(row.horizontal) << " " << static_cast<int>(row.vertical);
    }
}

struct RopRow {
    Mf::RasterOp rop;
    QPainter::CompositionMode expected;
};

TEST(MetafileStyles, RasterOperations) {
    const std::vector<RopRow> rows = {
        {Mf::RasterOp::SourceCopy, QPainter::CompositionMode_SourceOver},               // S
        {Mf::RasterOp::SourcePaint, QPainter::RasterOp_SourceOrDestination},            // S | D
        {Mf::RasterOp::SourceAnd, QPainter::RasterOp_SourceAndDestination},             // S & D
        {Mf::RasterOp::SourceInvert, QPainter::RasterOp_SourceXorDestination},          // S ^ D
        {Mf::RasterOp::SourceErase, QPainter::RasterOp_SourceAndNotDestination},        // S & ~D
        {Mf::RasterOp::NotSourceCopy, QPainter::RasterOp_NotSource},                    // ~S
        {Mf::RasterOp::NotSourceErase, QPainter::RasterOp_NotSourceAndNotDestination},  // ~(S | D)
        {Mf::RasterOp::MergePaint, QPainter::RasterOp_NotSourceOrDestination},          // ~S | D
        {Mf::RasterOp::DestInvert, QPainter::RasterOp_NotDestination},                  // ~D
        {Mf::RasterOp::PatternInvert, QPainter::RasterOp_SourceXorDestination},         // P ^ D
        {Mf::RasterOp::PatternCopy, QPainter::CompositionMode_SourceOver},              // P
        // An operation Qt has no mode for, here D & ~S ("DSna"), copies.
        {static_cast<Mf::RasterOp>(0x00220326), QPainter::CompositionMode_SourceOver},
    };
    for (const RopRow& row : rows) {
        EXPECT_EQ(Pictures::CompositionOf(row.rop), row.expected)
            << std::hex << static_cast<std::uint32_t>(row.rop);
    }
}

}  // namespace
