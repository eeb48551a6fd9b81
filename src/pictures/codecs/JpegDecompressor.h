#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <string>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "pictures/codecs/ByteReader.h"
#include "pictures/codecs/Result.h"

namespace Codecs {

// One libjpeg decompression of a file held in memory, set up so that no file can end the
// program, print anything or run away with its time or memory: a fatal error returns to the
// caller of Run, traces are dropped and only the first warning is kept, data that ends early is
// completed as libjpeg's own sources do it (with their warning), and files beyond the shared image
// limits, too small for the picture they declare, with too many scans or needing too much of the
// decoder's memory are refused.
class JpegDecompressor {
  public:
    explicit JpegDecompressor(Bytes bytes);
    ~JpegDecompressor();
    JpegDecompressor(const JpegDecompressor&) = delete;
    JpegDecompressor& operator=(const JpegDecompressor&) = delete;

    // Reads the markers up to the first scan and checks the picture's size against the limits
    // and against the size of the file. False when any of these fails.
    bool ReadHeader();
    // Reads the markers up to the first scan, whatever the size they declare.
    bool ReadMarkers();

    // Runs step, which calls into the decoder, and says whether it ran to its end; false when a
    // fatal decoder error stopped it. A fatal error leaves the step by a long jump, so the step
    // must not own anything with a destructor: whatever must outlive the error belongs to the
    // caller or to the decoder's own memory pools.
    template <typename Step>
    bool Run(Step&& step) {
        if (!created_) {
            return false;
        }
        if (setjmp(errors_.jump) != 0) {
            return false;
        }
        step();
        return true;
    }

    jpeg_decompress_struct& Info() { return info_; }

    // "JPEG error #%d" with the number of the error that ended the last failed step, and
    // libjpeg's own words for it as the detail.
    Failure LastFailure() const;
    // libjpeg's words for the first damage it stepped over, such as "Premature end of JPEG
    // file"; empty when there was none.
    std::string FirstWarning() const { return errors_.firstWarning; }

  private:
    struct ErrorManager {
        jpeg_error_mgr manager;
        std::jmp_buf jump;
        char firstWarning[JMSG_LENGTH_MAX];
    };
    struct SourceManager {
        jpeg_source_mgr manager;
        Bytes bytes;
        std::size_t position;
    };

    // Whether the file has at least the bytes the blocks of its picture need.
    bool HoldsItsBlocks() const;

    static void ExitOnError(j_common_ptr common);
    static void KeepFirstWarning(j_common_ptr common, int level);
    static void DropOutput(j_common_ptr common);
    static void InitSource(j_decompress_ptr info);
    static boolean FillInputBuffer(j_decompress_ptr info);
    static void SkipInputData(j_decompress_ptr info, long count);
    static void TermSource(j_decompress_ptr info);
    static void LimitScans(j_common_ptr common);

    jpeg_decompress_struct info_{};
    ErrorManager errors_{};
    SourceManager source_{};
    jpeg_progress_mgr progress_{};
    bool created_ = false;
};

}  // namespace Codecs
