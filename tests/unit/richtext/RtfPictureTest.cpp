/*
 * Tests that the RTF reader turns each picture group into exactly one picture in the document
 * model, with the object replacement character U+FFFC in the visible text where the picture
 * stands. KindsAndData places each table row's group between the letters a and b, reads the result
 * through the fixtures, and checks the text, the kind of the single picture and its decoded bytes.
 * SizesAndLayout checks that size, goal, scale and bitmap control words reach the picture's
 * fields. The last two tests check which pictures are dropped, and that pictures inside list
 * prefixes and table cells are kept.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "richtext/RtfFixtures.h"

// Pictures of each kind, with their data in hexadecimal or binary.
namespace {

using namespace RichText;
using RtfFixtures::Pictures;
using RtfFixtures::Read;

// One case of KindsAndData: a label printed with any failure, the picture group to embed, and the
// kind and bytes the picture must come out with.
struct PictureCase {
    const char* name;
    std::string body;
    PictureKind kind;
    std::vector<std::uint8_t> data;
};

TEST(RtfPicture, KindsAndData) {
    // Hex digits are taken in pairs, and spaces and line ends between them are skipped, so "0100
    // 0900" gives four bytes and "89504" gives 0x89 and 0x50, with the fifth digit dropped. After
    // \bin5 the next five raw bytes are data. That row's string is therefore built with an
    // explicit length, so its zero byte is kept.
    const std::vector<PictureCase> rows = {
        {"PNG", R"({\pict\pngblip 89504e47})", PictureKind::Png, {0x89, 0x50, 0x4E, 0x47}},
        {"JPEG", R"({\pict\jpegblip FFD8FFE0})", PictureKind::Jpeg, {0xFF, 0xD8, 0xFF, 0xE0}},
        {"EMF", R"({\pict\emfblip 01000000})", PictureKind::Emf, {0x01, 0x00, 0x00, 0x00}},
        {"WMF", R"({\pict\wmetafile8 0100 0900})", PictureKind::Wmf, {0x01, 0x00, 0x09, 0x00}},
        {"device-independent bitmap",
         R"({\pict\dibitmap0 28000000})",
         PictureKind::Dib,
         {0x28, 0x00, 0x00, 0x00}},
        {"device-dependent bitmap",
         R"({\pict\wbitmap0 ff00})",
         PictureKind::DeviceBitmap,
         {0xFF, 0x00}},
        {"digits over several lines",
         "{\\pict\\pngblip 89\r\n50 4e\n47}",
         PictureKind::Png,
         {0x89, 0x50, 0x4E, 0x47}},
        {"an odd digit at the end is dropped",
         R"({\pict\pngblip 89504})",
         PictureKind::Png,
         {0x89, 0x50}},
        // Binary data may hold braces, backslashes and zero bytes.
        {"binary",
         std::string(R"({\pict\pngblip\bin5 )") + std::string("{\\}\0\xff", 5) + "}",
         PictureKind::Png,
         {'{', '\\', '}', 0x00, 0xFF}},
        {"properties and an identifier are not data",
         R"({\pict{\*\picprop{\sp{\sn a}{\sv 12}}}\pngblip{\*\blipuid 0123}89})",
         PictureKind::Png,
         {0x89}},
        {"the last kind given wins", R"({\pict\wmetafile8\emfblip 01})", PictureKind::Emf, {0x01}},
        {"inside a shape's picture",
         R"({\*\shppict{\pict\jpegblip ff}}{\nonshppict{\pict\wmetafile8 01}})",
         PictureKind::Jpeg,
         {0xFF}},
    };
    for (const PictureCase& row : rows) {
        // Each body sits between the letters a and b in a minimal \rtf1 document, so the visible
        // text shows where the picture landed.
        const Document document = Read(R"({\rtf1 a)" + row.body + "b}");
        // The trailing newline comes from the document's one paragraph. The picture adds exactly
        // one U+FFFC between a and b.
        EXPECT_EQ(RtfFixtures::VisibleText(document), u"a\uFFFCb\n") << row.name;
        const auto pictures = Pictures(document);
        // An ASSERT inside the loop ends the whole test at the first row that has no picture or
        // several, so pictures[0] below always exists.
        ASSERT_EQ(pictures.size(), 1u) << row.name;
        EXPECT_EQ(pictures[0]->kind, row.kind) << row.name;
        EXPECT_EQ(pictures[0]->data, row.data) << row.name;
    }
}

// One document holds three pictures in order: a metafile with explicit size, goal and scale; a
// bitmap with its bit layout and no scale; and a PNG with \picscalex0.
TEST(RtfPicture, SizesAndLayout) {
    const Document document = Read(
        R"({\rtf1{\pict\wmetafile8\picw2540\pich1270\picwgoal1440\pichgoal720)"
        R"(\picscalex50\picscaley200 0100}{\pict\wbitmap0\wbmbitspixel1\wbmplanes1\wbmwidthbytes2)"
        R"(\picw16\pich1 ffff}{\pict\pngblip\picscalex0 89}})");
    const auto pictures = Pictures(document);
    ASSERT_EQ(pictures.size(), 3u);
    const Picture& metafile = *pictures[0];
    EXPECT_EQ(metafile.width, 2540);
    EXPECT_EQ(metafile.height, 1270);
    EXPECT_EQ(metafile.goalWidth, 1440);
    EXPECT_EQ(metafile.goalHeight, 720);
    EXPECT_EQ(metafile.scaleX, 50);
    EXPECT_EQ(metafile.scaleY, 200);
    // The number after \wmetafile is kept as the mapping mode, so \wmetafile8 gives 8.
    EXPECT_EQ(metafile.metafileMappingMode, 8);
    const Picture& bitmap = *pictures[1];
    EXPECT_EQ(bitmap.width, 16);
    EXPECT_EQ(bitmap.height, 1);
    EXPECT_EQ(bitmap.bitsPerPixel, 1);
    EXPECT_EQ(bitmap.planes, 1);
    EXPECT_EQ(bitmap.bytesPerRow, 2);
    // No \picscalex was written for the bitmap, so its scale comes out as 100.
    EXPECT_EQ(bitmap.scaleX, 100);
    // A scale of zero means the picture's own size.
    EXPECT_EQ(pictures[2]->scaleX, 100);
    EXPECT_EQ(pictures[2]->scaleY, 100);
}

// Each row would hold a picture, but the visible text must come out as plain "ab" with no
// placeholder. The rows cover \macpict, \pmmetafile, a \pict with no kind at all, hidden text
// under \v, and a picture inside the font table.
TEST(RtfPicture, PicturesTheModelCannotHoldAreDropped) {
    const char* const rows[] = {
        R"({\pict\macpict 0102})",
        R"({\pict\pmmetafile1 0102})",
        R"({\pict 0102})",
        R"({\v{\pict\pngblip 89}})",
        R"({\fonttbl{\f0{\pict\pngblip 89}Arial;}})",
    };
    for (const char* body : rows) {
        const Document document = Read(std::string(R"({\rtf1 a)") + body + "b}");
        EXPECT_EQ(RtfFixtures::VisibleText(document), u"ab\n") << body;
    }
}

// A picture inside \listtext stands before the tab of the list prefix, and a picture inside a
// table cell is that cell's content. Both are kept, in document order.
TEST(RtfPicture, PicturesInCellsAndListPrefixes) {
    const Document document = Read(R"({\rtf1{\listtext{\pict\pngblip 01}\tab}item\par)"
                                   R"(\trowd\cellx1000\intbl{\pict\jpegblip 02}\cell\row})");
    const auto pictures = Pictures(document);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0]->data, std::vector<std::uint8_t>{0x01});
    EXPECT_EQ(pictures[1]->data, std::vector<std::uint8_t>{0x02});
    // The list paragraph reads placeholder, tab, "item"; the cell's single paragraph reads one
    // placeholder.
    EXPECT_EQ(RtfFixtures::VisibleText(document), u"\uFFFC\titem\n\uFFFC\n");
}

}  // namespace
