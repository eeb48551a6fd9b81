#include "pictures/codecs/JpegDecompressor.h"

#include <jerror.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "pictures/codecs/ImageLimits.h"

namespace Codecs {
namespace {

// The decoder is handed the file in blocks of this size, as from a file read piece by piece.
constexpr std::size_t kSourceBlockSize = 4096;

// A progressive file may repeat scans without end, and every scan walks the whole image even when
// it holds no data, so the scans a file may have are capped, the more tightly the larger its
// picture: at most 16 for a picture of the largest size (encoders write 10 for a colour picture),
// which keeps the work of repeated scans within a fraction of a second.
constexpr std::int64_t kMaxScans = 1000;
constexpr std::int64_t kMaxScanPixels = 16 * kMaxImagePixels;

// A file must be large enough to hold the picture it declares. Huffman coding spends at least one
// bit on every block of every component, its shortest code, so a whole file holds at least one
// byte for each 8 blocks; photographs hold dozens of times that, and a single colour with tables
// made for it still two bits a block. A file of a few hundred bytes that declares tens of millions
// of pixels would otherwise have the decoder fill them all for seconds without finding anything
// new. Pictures of up to 16,384 blocks (a grey megapixel, or 640 x 480 in full colour) decode
// whatever their size, so that small pictures cut short still show what they hold. Arithmetic
// coding, rare and not decoded by libjpeg before its version 7, can spend less than a bit on a
// block, so a large arithmetic-coded picture of nearly a single colour is refused as well.
constexpr std::int64_t kBlocksPerFileByte = 8;
constexpr std::int64_t kFreeBlocks = 16384;

// The decoder's own memory. The most a picture within the limits needs is when it is progressive
// and quantized with a palette of its own: the coefficients of three full-resolution components
// and the colour rows kept for the second pass, 9 bytes a pixel. More than that is a hostile file.
constexpr long kMaxDecoderMemory = static_cast<long>(3 * kMaxImageBytes);

// The numbers the program reports follow the message list of the libjpeg it was first built on,
// which has one entry fewer near its start than libjpeg-turbo's: every code after
// JERR_ARITH_NOTIMPL is one lower there. An empty file is #41 and a file that is no JPEG #52, as
// users and support notes know them.
int ReportedNumber(int code) {
    return code > JERR_ARITH_NOTIMPL ? code - 1 : code;
}

}  // namespace

JpegDecompressor::JpegDecompressor(Bytes bytes) {
    info_.err = jpeg_std_error(&errors_.manager);
    errors_.manager.error_exit = ExitOnError;
    errors_.manager.emit_message = KeepFirstWarning;
    errors_.manager.output_message = DropOutput;
    // Creating the decompressor allocates, which may fail like any later step.
    if (setjmp(errors_.jump) != 0) {
        return;
    }
    jpeg_create_decompress(&info_);
    created_ = true;
    info_.mem->max_memory_to_use = kMaxDecoderMemory;

    source_.bytes = bytes;
    source_.position = 0;
    source_.manager.next_input_byte = nullptr;
    source_.manager.bytes_in_buffer = 0;
    source_.manager.init_source = InitSource;
    source_.manager.fill_input_buffer = FillInputBuffer;
    source_.manager.skip_input_data = SkipInputData;
    source_.manager.resync_to_restart = jpeg_resync_to_restart;
    source_.manager.term_source = TermSource;
    info_.src = &source_.manager;

    progress_.progress_monitor = LimitScans;
    info_.progress = &progress_;
}

JpegDecompressor::~JpegDecompressor() {
    if (created_) {
        jpeg_destroy_decompress(&info_);
    }
}

bool JpegDecompressor::ReadMarkers() {
    return Run([this] { jpeg_read_header(&info_, TRUE); });
}

bool JpegDecompressor::ReadHeader() {
    if (!ReadMarkers()) {
        return false;
    }
    if (!FitsImageLimits(info_.image_width, info_.image_height) || !HoldsItsBlocks()) {
        errors_.manager.msg_code = JERR_IMAGE_TOO_BIG;
        errors_.manager.msg_parm.i[0] = JPEG_MAX_DIMENSION;
        return false;
    }
    return true;
}

bool JpegDecompressor::HoldsItsBlocks() const {
    std::int64_t blocks = 0;
    for (int component = 0; component < info_.num_components; ++component) {
        const jpeg_component_info& info = info_.comp_info[component];
        blocks += std::int64_t{info.width_in_blocks} * info.height_in_blocks;
    }
    const auto fileBytes = static_cast<std::int64_t>(source_.bytes.size());
    return blocks <= kFreeBlocks + kBlocksPerFileByte * fileBytes;
}

Failure JpegDecompressor::LastFailure() const {
    char words[JMSG_LENGTH_MAX] = {};
    // format_message only reads the manager, whatever its parameter's constness says.
    errors_.manager.format_message(
        reinterpret_cast<j_common_ptr>(const_cast<jpeg_decompress_struct*>(&info_)), words);
    return Failure{"JPEG error #" + std::to_string(ReportedNumber(errors_.manager.msg_code)),
                   words};
}

void JpegDecompressor::ExitOnError(j_common_ptr common) {
    // The manager is the first member of its standard-layout holder.
    std::longjmp(reinterpret_cast<ErrorManager*>(common->err)->jump, 1);
}

void JpegDecompressor::KeepFirstWarning(j_common_ptr common, int level) {
    // Levels from 0 up are traces.
    if (level >= 0) {
        return;
    }
    auto* errors = reinterpret_cast<ErrorManager*>(common->err);
    if (errors->manager.num_warnings++ == 0) {
        errors->manager.format_message(common, errors->firstWarning);
    }
}

void JpegDecompressor::DropOutput(j_common_ptr) {}

void JpegDecompressor::InitSource(j_decompress_ptr) {}

boolean JpegDecompressor::FillInputBuffer(j_decompress_ptr info) {
    SourceManager& source = *reinterpret_cast<SourceManager*>(info->src);
    const std::size_t left = source.bytes.size() - source.position;
    if (left == 0) {
        if (source.bytes.empty()) {
            ERREXIT(info, JERR_INPUT_EMPTY);
        }
        // Like libjpeg's own sources, answer the end of the data with an end-of-image marker as
        // often as asked, so that the decoder completes a picture cut short on its own.
        WARNMS(info, JWRN_JPEG_EOF);
        static const JOCTET kEndOfImage[] = {0xFF, JPEG_EOI};
        source.manager.next_input_byte = kEndOfImage;
        source.manager.bytes_in_buffer = sizeof kEndOfImage;
        return TRUE;
    }
    const std::size_t count = std::min(left, kSourceBlockSize);
    source.manager.next_input_byte = source.bytes.data() + source.position;
    source.manager.bytes_in_buffer = count;
    source.position += count;
    return TRUE;
}

void JpegDecompressor::SkipInputData(j_decompress_ptr info, long count) {
    if (count <= 0) {
        return;
    }
    SourceManager& source = *reinterpret_cast<SourceManager*>(info->src);
    const auto wanted = static_cast<unsigned long>(count);
    if (wanted <= source.manager.bytes_in_buffer) {
        source.manager.next_input_byte += wanted;
        source.manager.bytes_in_buffer -= wanted;
        return;
    }
    // Skip past the buffer in the file itself; the next read refills from there, or ends.
    const std::size_t beyond = wanted - source.manager.bytes_in_buffer;
    source.position += std::min(beyond, source.bytes.size() - source.position);
    source.manager.next_input_byte = source.bytes.data() + source.position;
    source.manager.bytes_in_buffer = 0;
}

void JpegDecompressor::TermSource(j_decompress_ptr) {}

void JpegDecompressor::LimitScans(j_common_ptr common) {
    // Only decompressors are given this monitor.
    const auto* info = reinterpret_cast<const jpeg_decompress_struct*>(common);
    const std::int64_t scans = info->input_scan_number;
    const std::int64_t pixels = std::int64_t{info->image_width} * info->image_height;
    if (scans > kMaxScans || scans * pixels > kMaxScanPixels) {
        ERREXIT1(common, JERR_IMAGE_TOO_BIG, JPEG_MAX_DIMENSION);
    }
}

}  // namespace Codecs
