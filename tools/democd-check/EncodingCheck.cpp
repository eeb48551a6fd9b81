#include "EncodingCheck.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "content/ContentScanner.h"
#include "content/DataFileUnit.h"
#include "content/DiscFile.h"
#include "content/SectionList.h"
#include "content/TextEncoding.h"
#include "pictures/codecs/FileSignature.h"
#include "richtext/CodePageDecoder.h"

namespace DemoCdCheck {
namespace {

using TextEncoding::TEncoding;

// Content files are a few kilobytes; a file beyond this is judged by its start.
constexpr std::uintmax_t kMostBytesJudged = 64u << 20;
// Quoted text is cut after this many bytes.
constexpr std::size_t kShortQuote = 32;

constexpr const char* kCodePageHint = "save it as Windows-1251";
constexpr const char* kMarkHint = "save it as Windows-1251, without a byte-order mark";
constexpr const char* kRtfHint =
    "save it from a word processor as RTF with the Cyrillic (Windows-1251) encoding";

std::string_view TextOf(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The line, from 1, that the byte at offset lies in; line ends are counted as the content reader
// counts them: CR LF, LF and a lone CR.
std::size_t LineAt(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t index = 0; index < offset && index < text.size(); ++index) {
        const bool crBeforeLf =
            text[index] == '\r' && index + 1 < text.size() && text[index + 1] == '\n';
        if (text[index] == '\n' || (text[index] == '\r' && !crBeforeLf)) {
            ++line;
        }
    }
    return line;
}

// The word of well-formed UTF-8 text that the byte at offset stands in, cut short.
std::string WordAt(std::string_view text, std::size_t offset) {
    constexpr std::string_view kDelimiters = " \t\r\n{}\\;=[]\"";
    const std::size_t before = text.find_last_of(kDelimiters, offset);
    const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
    const std::size_t end = std::min(text.find_first_of(kDelimiters, offset), text.size());
    std::size_t cut = start;
    while (cut < end && cut - start < kShortQuote) {
        const std::size_t length = TextEncoding::Utf8SequenceLength(text.substr(cut));
        if (length == 0) {
            break;
        }
        cut += length;
    }
    return std::string(text.substr(start, cut - start));
}

// "\"Игра\" shows as \"РРіСЂР°\"": the UTF-8 word at offset, and the same bytes as the shell
// reads them.
std::string ShowsAs(std::string_view text, std::size_t offset) {
    const std::string word = WordAt(text, offset);
    return "\"" + word + "\" shows as \"" + ForDisplay(word) + "\"";
}

std::optional<std::vector<std::uint8_t>> ReadWhole(const std::string& file) {
    std::optional<DiscFile> opened = DiscFile::Open(file);
    if (!opened) {
        return std::nullopt;
    }
    return opened->ReadAll(kMostBytesJudged);
}

// The sections of content-file text with their lines.
class SectionLines final : public DataFileUnit::ContentScanner::Handler {
  public:
    std::vector<std::pair<std::string, std::size_t>> sections;

    std::size_t SectionNameLimit() const override { return DataFileUnit::kSectionListBytes; }
    void OnSection(const DataFileUnit::TrimmedField& name) override {
        sections.emplace_back(name.Kept(), Line());
    }
    bool IsDone() const override { return false; }
};

// What a UTF-8 byte-order mark does to the first line, as the shell's own reader reads the file.
std::string MarkEffect(const std::string& file, std::string_view afterMark) {
    SectionLines meant;
    DataFileUnit::ScanText(afterMark, meant);
    std::vector<std::string> read;
    DataFileUnit::ReadDataSections(file, read);
    if (!meant.sections.empty() && meant.sections.front().second == 1 &&
        (read.empty() || read.front() != meant.sections.front().first)) {
        return "its first line \"[" + ForDisplay(meant.sections.front().first) +
               "]\" is no section to the shell, which never reads that section";
    }
    return "the shell passes over its first line with the mark";
}

}  // namespace

TContentText CheckContentEncoding(Findings& findings, const std::string& page,
                                  const std::string& file) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadWhole(file);
    if (!bytes) {
        return TContentText::Readable;
    }
    const std::string_view text = TextOf(*bytes);
    const TextEncoding::Detected detected = TextEncoding::Detect(text);
    Place place{page, file, "", ""};
    switch (detected.encoding) {
        case TEncoding::DiscCodePage:
            // No editor writes a NUL byte: a picture, a program or a damaged file was named.
            if (text.find('\0') != std::string_view::npos) {
                place.line = LineAt(text, text.find('\0'));
                findings.Add(TRule::ContentEncoding, place,
                             "the file holds binary data, not text: the shell reads whatever "
                             "lines it finds in it",
                             "name the right file, or save it again as text in Windows-1251");
                return TContentText::Garbled;
            }
            return TContentText::Readable;
        case TEncoding::Utf8:
            place.line = LineAt(text, detected.offset);
            findings.Add(TRule::ContentEncoding, place,
                         "the file is saved in UTF-8: " + ShowsAs(text, detected.offset),
                         kCodePageHint);
            return TContentText::Readable;
        case TEncoding::Utf8WithBom: {
            place.line = 1;
            const std::string_view afterMark = text.substr(3);
            const TextEncoding::Detected rest = TextEncoding::Detect(afterMark);
            std::string message =
                "the file is saved in UTF-8 with a byte-order mark: " + MarkEffect(file, afterMark);
            if (rest.encoding == TEncoding::Utf8) {
                message += "; " + ShowsAs(afterMark, rest.offset);
            }
            findings.Add(TRule::ContentEncoding, place, message, kMarkHint);
            return TContentText::FirstSectionLost;
        }
        case TEncoding::Utf16LittleEndian:
        case TEncoding::Utf16BigEndian: {
            place.line = 1;
            std::vector<std::string> read;
            DataFileUnit::ReadDataSections(file, read);
            findings.Add(TRule::ContentEncoding, place,
                         read.empty() ? "the file is saved in UTF-16, of which the shell reads "
                                        "no section"
                                      : "the file is saved in UTF-16, which the shell reads as "
                                        "other names and values",
                         kMarkHint);
            return TContentText::Garbled;
        }
    }
    return TContentText::Readable;
}

bool CheckArticleIsDocument(Findings& findings, const Place& place,
                            std::span<const std::uint8_t> bytes) {
    using Codecs::TFileSignature;
    const TFileSignature signature = Codecs::SniffFileSignature(bytes);
    if (signature == TFileSignature::Unknown || signature == TFileSignature::Rtf) {
        return false;
    }
    const bool isDocument = signature == TFileSignature::WordBinary ||
                            signature == TFileSignature::Docx || signature == TFileSignature::Odt ||
                            signature == TFileSignature::Pdf;
    findings.Add(TRule::ArticleBinary, place,
                 "the article is " + std::string(Codecs::DescribeFileSignature(signature)) +
                     ", shown as a page of unreadable characters",
                 isDocument ? "open it in a word processor and save it as RTF"
                            : "name an RTF or plain-text file as the article");
    return true;
}

namespace {

// The code page an RTF file names with \ansicpg, when it names one.
std::optional<int> AnsiCodePage(std::string_view rtf) {
    constexpr std::string_view kWord = "\\ansicpg";
    const std::size_t at = rtf.find(kWord);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    int codePage = 0;
    for (std::size_t index = at + kWord.size();
         index < rtf.size() && rtf[index] >= '0' && rtf[index] <= '9' && codePage < 100000;
         ++index) {
        codePage = codePage * 10 + (rtf[index] - '0');
    }
    return codePage;
}

// Whether RTF text holds letters beyond ASCII, as bytes or as "\'hh" escapes.
bool HoldsEightBitText(std::string_view rtf) {
    for (std::size_t index = 0; index < rtf.size(); ++index) {
        if (static_cast<unsigned char>(rtf[index]) >= 0x80) {
            return true;
        }
        if (rtf.substr(index, 2) == "\\'" && index + 2 < rtf.size() && rtf[index + 2] >= '8' &&
            rtf[index + 2] <= 'f' && (rtf[index + 2] <= '9' || rtf[index + 2] >= 'a')) {
            return true;
        }
    }
    return false;
}

void CheckRtfEncoding(Findings& findings, const Place& place, std::string_view rtf) {
    constexpr int kUtf8CodePage = 65001;
    const std::optional<int> codePage = AnsiCodePage(rtf);
    if (codePage && !RichText::CodePageDecoder::CanDecode(*codePage) && HoldsEightBitText(rtf)) {
        findings.Add(TRule::ArticleEncoding, place,
                     "the RTF names the code page " + std::to_string(*codePage) +
                         " (\\ansicpg), which the shell cannot decode: its letters beyond "
                         "ASCII show as \"\xEF\xBF\xBD\"",
                     kRtfHint);
        return;
    }
    const TextEncoding::Detected detected = TextEncoding::Detect(rtf);
    if (detected.encoding == TEncoding::Utf8 && codePage != kUtf8CodePage) {
        findings.Add(TRule::ArticleEncoding, place,
                     "the RTF holds UTF-8 text, which the shell reads as Windows-1251: " +
                         ShowsAs(rtf, detected.offset),
                     kRtfHint);
    }
}

}  // namespace

void CheckArticleEncoding(Findings& findings, const Place& place,
                          std::span<const std::uint8_t> bytes, bool isRtf) {
    const std::string_view text = TextOf(bytes);
    if (isRtf) {
        CheckRtfEncoding(findings, place, text);
        return;
    }
    const TextEncoding::Detected detected = TextEncoding::Detect(text);
    switch (detected.encoding) {
        case TEncoding::DiscCodePage:
            return;
        case TEncoding::Utf8:
            findings.Add(TRule::ArticleEncoding, place,
                         "the article is saved in UTF-8: " + ShowsAs(text, detected.offset),
                         kCodePageHint);
            return;
        case TEncoding::Utf8WithBom: {
            const TextEncoding::Detected rest = TextEncoding::Detect(text.substr(3));
            findings.Add(
                TRule::ArticleEncoding, place,
                "the article is saved in UTF-8 with a byte-order mark, which shows as "
                "\"" +
                    ForDisplay(std::string(text.substr(0, 3))) + "\" before its first line" +
                    (rest.encoding == TEncoding::Utf8 ? "; " + ShowsAs(text.substr(3), rest.offset)
                                                      : std::string()),
                kMarkHint);
            return;
        }
        case TEncoding::Utf16LittleEndian:
        case TEncoding::Utf16BigEndian:
            findings.Add(TRule::ArticleEncoding, place,
                         "the article is saved in UTF-16, which the shell reads byte by byte: "
                         "it shows as unreadable characters",
                         kMarkHint);
            return;
    }
}

}  // namespace DemoCdCheck
