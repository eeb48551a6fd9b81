#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pictures/codecs/ByteReader.h"
#include "pictures/codecs/Result.h"

namespace Codecs {

inline constexpr const char* kInvalidMetafileMessage = "Metafile is not valid";

// The two forms of metafile a disc may hold, whichever extension names them: a Windows metafile
// behind the 22-byte placeable header that gives its size, and an enhanced metafile.
enum class MetafileKind { Placeable, Enhanced };

struct MetafileRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// One record: its type (the function number of a Windows metafile record) and where its bytes
// lie in the file, header included; they always lie inside it.
struct MetafileRecord {
    std::uint32_t type = 0;
    std::size_t offset = 0;
    std::size_t size = 0;
};

struct Metafile {
    MetafileKind kind = MetafileKind::Placeable;
    // The picture frame the file stores, in screen pixels at 96 per inch: the picture's size.
    int width = 0;
    int height = 0;
    // The rectangle of the playback's device space that the picture frame covers, and how many
    // device units make a millimetre, which the fixed mapping modes need. A placeable file's
    // device space is its logical space, so that its frame is its bounding box.
    double frameLeft = 0;
    double frameTop = 0;
    double frameRight = 0;
    double frameBottom = 0;
    double deviceUnitsPerMmX = 0;
    double deviceUnitsPerMmY = 0;
    // In file order, header records excluded, the end-of-file record included when there is one.
    std::vector<MetafileRecord> records;
    // The whole file, which the records point into.
    std::vector<std::uint8_t> data;
};

// No disc picture comes near this; a damaged count cannot make the list grow without end.
inline constexpr std::size_t kMaxMetafileRecords = 1'000'000;

// Reads a placeable Windows metafile or an enhanced metafile, told apart by content. A record
// whose size is zero or runs past the end of the file ends the list, as does the end-of-file
// record. Anything else, a Windows metafile without its placeable header among them, fails with
// kInvalidMetafileMessage.
Result<Metafile> ReadMetafile(Bytes bytes);

// A Windows metafile without the placeable header, as rich-text articles store them: its header
// and records, with no frame and a size of zero until FrameWindowsMetafile gives it one. Anything
// else fails with kInvalidMetafileMessage.
Result<Metafile> ReadHeaderlessWindowsMetafile(Bytes bytes);

// Gives a Windows metafile the size and frame that a placeable header with this bounding box, in
// logical units, and this many logical units to the inch (at least 1) gives it.
void FrameWindowsMetafile(Metafile& metafile, const MetafileRect& box, double unitsPerInch);

// The record's bytes, its header included.
Bytes RecordBytes(const Metafile& metafile, const MetafileRecord& record);

}  // namespace Codecs
