#pragma once

#include <cstddef>
#include <vector>

#include "pictures/codecs/ByteReader.h"
#include "pictures/codecs/IconImage.h"
#include "pictures/codecs/PixelBudget.h"
#include "pictures/codecs/Result.h"

namespace Codecs {

// The kinds of file in the icon format, by the type field of their header.
// Type 0, the old stock icon, holds icons exactly like type 1.
enum class IconFileKind { StockIcon = 0, Icon = 1, Cursor = 2 };

struct IconFile {
    IconFileKind kind = IconFileKind::Icon;
    // Never empty; in the order of the file's directory.
    std::vector<IconImage> images;
};

// The system icon and cursor size of the platform the discs were made for, at which the program
// shows icons and picks the image of a cursor.
inline constexpr int kIconSide = 32;

inline constexpr const char* kInvalidIconMessage = "Icon image is not valid";

// Reads an icon (.ico) or cursor (.cur) file: a directory of images, each a bitmap with its mask
// or a PNG stream. The image's own header gives its size and depth; the directory's size and
// colour fields are only hints that files often get wrong, but in a cursor file its planes and
// bit-count fields hold the hotspot. An icon's hotspot is its centre, as it is for icons used as
// cursors on Windows. Fails with kInvalidIconMessage for a file type other than 0, 1 and 2, a
// directory without images, and any image that is damaged or cut short, even when others are sound.
Result<IconFile> ReadIconFile(Bytes bytes);
// The same, spending the pixels it decodes from a budget shared with other files, as the frames
// of an animated cursor do.
Result<IconFile> ReadIconFile(Bytes bytes, PixelBudget& budget);

// The index of the image to show at kIconSide: the one whose size is closest to it, among those
// the one with the most bits per pixel, and among those the first.
std::size_t ChooseIconImage(const IconFile& file);

}  // namespace Codecs
