#include "pictures/codecs/JpegFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "pictures/codecs/JpegDecompressor.h"
#include "pictures/codecs/PixelMemory.h"

namespace Codecs {
namespace {

constexpr int kPaletteColours = 236;

// How the decoder's output rows become pixels.
enum class Output {
    // Four bytes a pixel laid out as the 0xAARRGGBB words of RgbaImage, written in place.
    Direct,
    // Palette indices.
    Indexed,
    // Four-colour samples, converted row by row.
    Cmyk,
};

// Colour pictures without a palette are decoded straight into the image; the decoder computes
// the same values for these layouts as for plain RGB.
constexpr J_COLOR_SPACE kDirectColourSpace =
    std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

bool IsFourColour(J_COLOR_SPACE space) {
    return space == JCS_CMYK || space == JCS_YCCK;
}

Output SetUpOutput(jpeg_decompress_struct& info, const JpegOptions& options) {
    info.scale_num = 1;
    info.scale_denom = 1;
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    info.do_block_smoothing = TRUE;
    const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
    const bool fourColour = IsFourColour(info.jpeg_color_space);
    // Files of any other kind ask for RGB too, which the decoder refuses as a conversion it
    // cannot make.
    info.out_color_space = grey ? JCS_GRAYSCALE : fourColour ? JCS_CMYK : JCS_RGB;
    if (grey || options.quantize) {
        info.quantize_colors = TRUE;
        info.desired_number_of_colors = kPaletteColours;
        info.dither_mode = JDITHER_FS;
        // A palette chosen for the picture exists for three-colour output only; grey and
        // four-colour output is quantized in one pass.
        info.two_pass_quantize = info.out_color_space == JCS_RGB ? TRUE : FALSE;
        return Output::Indexed;
    }
    if (fourColour) {
        return Output::Cmyk;
    }
    info.out_color_space = kDirectColourSpace;
    return Output::Direct;
}

std::uint32_t Rgb(unsigned red, unsigned green, unsigned blue) {
    return kOpaqueBlack | red << 16 | green << 8 | blue;
}

// Photoshop stores CMYK pictures inverted (255 means no ink) and marks them with Adobe's marker;
// the decoder's YCCK conversion, only ever found with that marker, gives the same inverted form.
// Other writers store plain ink amounts.
std::uint32_t CmykPixel(const JSAMPLE* cmyk, bool inverted) {
    const auto paper = [&](int index) -> unsigned {
        return inverted ? cmyk[index] : 255u - cmyk[index];
    };
    const unsigned black = paper(3);
    const auto channel = [&](int index) { return (paper(index) * black + 127) / 255; };
    return Rgb(channel(0), channel(1), channel(2));
}

std::uint32_t SamplesPixel(const JSAMPLE* samples, int components, bool inverted) {
    switch (components) {
        case 1:
            return Rgb(samples[0], samples[0], samples[0]);
        case 3:
            return Rgb(samples[0], samples[1], samples[2]);
        default:
            return CmykPixel(samples, inverted);
    }
}

// The decoder's colour map as pixels. Indices are bytes, so 256 entries cover any index.
std::array<std::uint32_t, 256> Palette(const jpeg_decompress_struct& info, bool inverted) {
    std::array<std::uint32_t, 256> palette;
    palette.fill(kOpaqueBlack);
    const int components = std::clamp(info.out_color_components, 1, 4);
    const int colours = std::clamp(info.actual_number_of_colors, 0, 256);
    for (int index = 0; index < colours; ++index) {
        std::array<JSAMPLE, 4> samples{};
        for (int component = 0; component < components; ++component) {
            samples[component] = info.colormap[component][index];
        }
        palette[index] = SamplesPixel(samples.data(), components, inverted);
    }
    return palette;
}

// Runs inside JpegDecompressor::Run: owns nothing with a destructor.
void DecodeRows(jpeg_decompress_struct& info, Output output, std::uint32_t* pixels) {
    jpeg_start_decompress(&info);
    const std::size_t width = info.output_width;
    if (output == Output::Direct) {
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels + info.output_scanline * width);
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        return;
    }
    const bool inverted = info.saw_Adobe_marker;
    const int components = info.out_color_components;
    JSAMPARRAY samples = (*info.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
        static_cast<JDIMENSION>(width * (output == Output::Indexed ? 1 : components)), 1);
    const std::array<std::uint32_t, 256> palette =
        output == Output::Indexed ? Palette(info, inverted) : std::array<std::uint32_t, 256>{};
    while (info.output_scanline < info.output_height) {
        std::uint32_t* target = pixels + info.output_scanline * width;
        jpeg_read_scanlines(&info, samples, 1);
        const JSAMPLE* row = samples[0];
        if (output == Output::Indexed) {
            std::transform(row, row + width, target,
                           [&palette](JSAMPLE index) { return palette[index]; });
            continue;
        }
        // Four-colour output has four samples a pixel.
        for (std::size_t x = 0; x < width; ++x) {
            target[x] = CmykPixel(row + x * components, inverted);
        }
    }
    jpeg_finish_decompress(&info);
}

JpegWork CountWork(const jpeg_decompress_struct& info) {
    return JpegWork{
        .scans = info.input_scan_number,
        .rows = static_cast<int>(std::min(info.output_scanline, info.output_height)),
    };
}

}  // namespace

Result<JpegInfo> ReadJpegHeader(Bytes bytes) {
    JpegDecompressor decompressor(bytes);
    if (!decompressor.ReadHeader()) {
        return decompressor.LastFailure();
    }
    jpeg_decompress_struct& info = decompressor.Info();
    return JpegInfo{
        .width = static_cast<int>(info.image_width),
        .height = static_cast<int>(info.image_height),
        .grayscale = info.jpeg_color_space == JCS_GRAYSCALE,
        .progressive = jpeg_has_multiple_scans(&info) != FALSE,
        .components = info.num_components,
    };
}

std::optional<ImageSize> ReadJpegFileSize(Bytes bytes) {
    JpegDecompressor decompressor(bytes);
    if (!decompressor.ReadMarkers()) {
        return std::nullopt;
    }
    return ImageSize{decompressor.Info().image_width, decompressor.Info().image_height};
}

JpegDecoded DecodeJpeg(Bytes bytes, const JpegOptions& options) {
    JpegDecoded decoded;
    JpegDecompressor decompressor(bytes);
    jpeg_decompress_struct& info = decompressor.Info();
    Output output = Output::Direct;
    if (!decompressor.ReadHeader() || !decompressor.Run([&] {
            output = SetUpOutput(info, options);
            jpeg_calc_output_dimensions(&info);
        })) {
        decoded.error = decompressor.LastFailure();
        decoded.work = CountWork(info);
        return decoded;
    }
    RgbaImage& image = decoded.image;
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    ReservePixels(image.pixels, static_cast<std::size_t>(image.width) * image.height);
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    const bool finished = decompressor.Run([&] { DecodeRows(info, output, image.pixels.data()); });
    decoded.work = CountWork(info);
    decoded.warning = decompressor.FirstWarning();
    if (!finished) {
        decoded.error = decompressor.LastFailure();
        const std::size_t rows = std::min<std::size_t>(info.output_scanline, info.output_height);
        std::fill(image.pixels.begin() + static_cast<std::ptrdiff_t>(rows * info.output_width),
                  image.pixels.end(), kOpaqueBlack);
    }
    return decoded;
}

}  // namespace Codecs
