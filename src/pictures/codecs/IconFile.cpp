#include "pictures/codecs/IconFile.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "pictures/codecs/IconDib.h"
#include "pictures/codecs/PngHeader.h"

namespace Codecs {
namespace {

struct DirectoryEntry {
    // Planes and bit count for an icon, the hotspot for a cursor.
    std::uint16_t planesOrHotspotX = 0;
    std::uint16_t bitCountOrHotspotY = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

DirectoryEntry ReadDirectoryEntry(ByteReader& reader) {
    reader.Skip(4);  // width, height, colour count and a reserved byte: hints only
    DirectoryEntry entry;
    entry.planesOrHotspotX = reader.U16();
    entry.bitCountOrHotspotY = reader.U16();
    entry.size = reader.U32();
    entry.offset = reader.U32();
    return entry;
}

// The whole directory is read before any image, so that a directory cut short costs no decoding.
// Entries that together claim more bytes than the file holds must share bytes, which no icon
// editor writes: refusing them keeps a small crafted file from being decoded or copied thousands
// of times over.
std::optional<std::vector<DirectoryEntry>> ReadDirectory(ByteReader& reader, int count,
                                                         std::size_t fileSize) {
    std::vector<DirectoryEntry> entries;
    std::uint64_t claimed = 0;
    for (int i = 0; i < count; ++i) {
        entries.push_back(ReadDirectoryEntry(reader));
        claimed += entries.back().size;
        if (reader.Failed() || claimed > fileSize) {
            return std::nullopt;
        }
    }
    return entries;
}

// The PNG stream is kept whole; only its header is read, for the size and the limits.
std::optional<IconImage> ReadPngImage(Bytes bytes, PixelBudget& budget) {
    const std::optional<PngHeader> header = ReadPngHeader(bytes);
    if (!header || !budget.Spend(header->width, header->height)) {
        return std::nullopt;
    }
    IconImage image;
    image.width = static_cast<int>(header->width);
    image.height = static_cast<int>(header->height);
    image.bitCount = header->bitCount;
    image.png.assign(bytes.begin(), bytes.end());
    return image;
}

std::optional<IconImage> ReadBitmapImage(Bytes bytes, PixelBudget& budget) {
    std::optional<IconDib> dib = ReadIconDib(bytes, budget);
    if (!dib) {
        return std::nullopt;
    }
    IconImage image;
    image.width = dib->image.width;
    image.height = dib->image.height;
    image.bitCount = dib->bitCount;
    image.pixels = std::move(dib->image);
    return image;
}

std::optional<IconImage> ReadEntryImage(Bytes file, const DirectoryEntry& entry, IconFileKind kind,
                                        PixelBudget& budget) {
    const std::optional<Bytes> bytes = Slice(file, entry.offset, entry.size);
    if (!bytes) {
        return std::nullopt;
    }
    std::optional<IconImage> image = StartsWithPngSignature(*bytes)
                                         ? ReadPngImage(*bytes, budget)
                                         : ReadBitmapImage(*bytes, budget);
    if (!image) {
        return std::nullopt;
    }
    if (kind == IconFileKind::Cursor) {
        image->hotspotX = entry.planesOrHotspotX;
        image->hotspotY = entry.bitCountOrHotspotY;
    } else {
        image->hotspotX = image->width / 2;
        image->hotspotY = image->height / 2;
    }
    return image;
}

Failure Invalid() {
    return Failure{kInvalidIconMessage};
}

}  // namespace

Result<IconFile> ReadIconFile(Bytes bytes) {
    PixelBudget budget;
    return ReadIconFile(bytes, budget);
}

Result<IconFile> ReadIconFile(Bytes bytes, PixelBudget& budget) {
    ByteReader reader(bytes);
    const std::uint16_t reserved = reader.U16();
    const std::uint16_t type = reader.U16();
    const std::uint16_t count = reader.U16();
    if (reader.Failed() || reserved != 0 || count == 0 ||
        type > static_cast<int>(IconFileKind::Cursor)) {
        return Invalid();
    }
    const std::optional<std::vector<DirectoryEntry>> entries =
        ReadDirectory(reader, count, bytes.size());
    if (!entries) {
        return Invalid();
    }
    IconFile file;
    file.kind = static_cast<IconFileKind>(type);
    for (const DirectoryEntry& entry : *entries) {
        std::optional<IconImage> image = ReadEntryImage(bytes, entry, file.kind, budget);
        if (!image) {
            return Invalid();
        }
        file.images.push_back(std::move(*image));
    }
    return file;
}

std::size_t ChooseIconImage(const IconFile& file) {
    const auto distance = [](const IconImage& image) {
        return std::abs(image.width - kIconSide) + std::abs(image.height - kIconSide);
    };
    std::size_t best = 0;
    for (std::size_t i = 1; i < file.images.size(); ++i) {
        const IconImage& candidate = file.images[i];
        const IconImage& chosen = file.images[best];
        if (distance(candidate) < distance(chosen) ||
            (distance(candidate) == distance(chosen) && candidate.bitCount > chosen.bitCount)) {
            best = i;
        }
    }
    return best;
}

}  // namespace Codecs
