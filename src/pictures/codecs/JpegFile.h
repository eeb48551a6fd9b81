#pragma once

#include <optional>
#include <string>

#include "pictures/codecs/ByteReader.h"
#include "pictures/codecs/ImageLimits.h"
#include "pictures/codecs/Result.h"
#include "pictures/codecs/RgbaImage.h"

namespace Codecs {

// What the markers up to a JPEG file's first scan say about its picture.
struct JpegInfo {
    int width = 0;
    int height = 0;
    // One component: drawn as grey.
    bool grayscale = false;
    // More than one scan: progressive, or sequential with separate scans per component.
    bool progressive = false;
    int components = 0;
};

struct JpegOptions {
    // Whether colour pictures are reduced to a palette of at most 236 colours with Floyd-Steinberg
    // dithering, for screens of 256 colours or fewer. Grey pictures are always decoded through
    // such a palette, whatever this says.
    bool quantize = false;
};

// What a decoding did, as the decoder counted it: the work a file causes is told by these, not by
// the time it took.
struct JpegWork {
    // Scans begun, counted as each one's header is read; the first is read with the file's header.
    int scans = 0;
    // Rows of pixels produced.
    int rows = 0;
};

// A decoding that may have stopped early: the image has the picture's size as soon as its header
// was read, and rows that were not decoded before a fatal error stay black.
struct JpegDecoded {
    RgbaImage image;
    std::optional<Failure> error;
    JpegWork work;
    // libjpeg's words for the first damage it stepped over ("Premature end of JPEG file",
    // "Corrupt JPEG data: ..."), which the picture shows filled in grey or smeared; empty for a
    // sound file.
    std::string warning;
};

// Reads the markers up to the first scan. Fails with "JPEG error #%d" and the decoder's message
// number for a header the decoder rejects: #52 for a file that does not begin with FF D8, and
// #40 for a picture larger than the limits of ImageLimits or than its file can hold (at least one
// bit for each 8 x 8 block of each component, beyond a small picture's worth), #41 for an empty
// file.
Result<JpegInfo> ReadJpegHeader(Bytes bytes);

// The size a JPEG file's frame header declares, read without the limits of ImageLimits, for
// telling an editor why a picture does not show; nothing for a file whose markers the decoder
// rejects before it.
std::optional<ImageSize> ReadJpegFileSize(Bytes bytes);

// Decodes the picture at full size, as opaque pixels. Data that ends early, or is damaged in a way
// the decoder can step over, still gives a whole picture and no error, the decoder filling in
// what is missing, and the first such damage as the warning. A fatal decoder error gives "JPEG
// error #%d" with the rows decoded before it; an empty file fails with #41 and an empty image.
JpegDecoded DecodeJpeg(Bytes bytes, const JpegOptions& options);

}  // namespace Codecs
