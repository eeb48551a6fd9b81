/*
 * Builds an EmbeddedPicture for each embedded form, pairing its size with what draws it. JPEG and
 * packed bitmaps are decoded to pixels and go through FromImage, which takes the size from the
 * image. A PNG is only checked by its header and kept as a stream. Metafiles go through
 * FromMetafile, which takes the size from the metafile; a headerless Windows metafile is first
 * given a frame and scale from its window records.
 */
#include "pictures/codecs/EmbeddedPicture.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "pictures/codecs/BitmapFile.h"
#include "pictures/codecs/ImageLimits.h"
#include "pictures/codecs/JpegFile.h"
#include "pictures/codecs/WmfRecords.h"

namespace Codecs {
namespace {

constexpr double kHundredthsOfMmPerInch = 2540;

Result<EmbeddedPicture> FromImage(Result<RgbaImage> read) {
    // A failure keeps both the reader's message and its detail.
    if (!read.Ok()) {
        return Failure{read.Message(), read.Detail()};
    }
    RgbaImage image = std::move(read).Value();
    const int width = image.width;
    const int height = image.height;
    return EmbeddedPicture{width, height, std::move(image)};
}

Result<EmbeddedPicture> FromMetafile(Metafile metafile) {
    const int width = metafile.width;
    const int height = metafile.height;
    return EmbeddedPicture{width, height, std::move(metafile)};
}

}  // namespace

Result<EmbeddedPicture> ReadEmbeddedPng(Bytes bytes) {
    const std::optional<PngHeader> header = ReadPngHeader(bytes);
    // The header is checked against the limits before the whole stream is copied into the picture.
    if (!header || !FitsImageLimits(header->width, header->height)) {
        return Failure{kInvalidPngMessage};
    }
    return EmbeddedPicture{
        static_cast<int>(header->width), static_cast<int>(header->height),
        PngStream{*header, std::vector<std::uint8_t>(bytes.begin(), bytes.end())}};
}

Result<EmbeddedPicture> ReadEmbeddedJpeg(Bytes bytes) {
    JpegDecoded decoded = DecodeJpeg(bytes, JpegOptions{false});
    // The picture has no size only where the decoder failed on its header.
    if (decoded.image.width <= 0 || decoded.image.height <= 0) {
        // A default Failure is returned when the decoder gave no error of its own.
        return decoded.error.value_or(Failure{});
    }
    return FromImage(std::move(decoded.image));
}

Result<EmbeddedPicture> ReadEmbeddedDib(Bytes bytes) {
    return FromImage(ReadPackedDib(bytes));
}

Result<EmbeddedPicture> ReadEmbeddedWindowsMetafile(Bytes bytes, int width, int height) {
    Result<Metafile> read = ReadHeaderlessWindowsMetafile(bytes);
    if (!read.Ok()) {
        // Only the message passes on here, not the detail.
        return Failure{read.Message()};
    }
    Metafile metafile = std::move(read).Value();
    const std::optional<Mf::WmfWindow> window = Mf::FindWmfWindow(metafile);
    // Without a usable window the frame starts at 0,0 and spans the size the article gives, in
    // hundredths of a millimetre, 2540 to the inch.
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t across = width;
    std::int64_t down = height;
    double unitsPerInch = kHundredthsOfMmPerInch;
    // A window with a zero extent on either axis is ignored.
    if (window && window->extent.x != 0 && window->extent.y != 0) {
        left = window->origin.x;
        top = window->origin.y;
        across = window->extent.x;
        down = window->extent.y;
        if (width > 0) {
            // For example, a window 1000 units across drawn 2540 hundredths of a millimetre (one
            // inch) wide gives 1000 units per inch. With no width given, the scale stays 2540.
            unitsPerInch = static_cast<double>(std::abs(across)) * kHundredthsOfMmPerInch / width;
        }
    }
    // A negative extent turns the window over; the frame is the box it covers.
    const MetafileRect box{static_cast<std::int32_t>(std::min(left, left + across)),
                           static_cast<std::int32_t>(std::min(top, top + down)),
                           static_cast<std::int32_t>(std::max(left, left + across)),
                           static_cast<std::int32_t>(std::max(top, top + down))};
    // Framing comes before FromMetafile, which reads the size from the metafile's width and
    // height.
    FrameWindowsMetafile(metafile, box, unitsPerInch);
    return FromMetafile(std::move(metafile));
}

Result<EmbeddedPicture> ReadEmbeddedEnhancedMetafile(Bytes bytes) {
    Result<Metafile> read = ReadMetafile(bytes);
    if (!read.Ok()) {
        return Failure{read.Message()};
    }
    return FromMetafile(std::move(read).Value());
}

}  // namespace Codecs
