/*
 * Picks a picture file's decoder from its name's extension and builds the matching graphic. The
 * constant table kPictureFormats ties each extension to a kind descriptor holding a reader, an
 * optional declared-size probe and the kind's names. The process-wide registry starts with the
 * table's platform rows and only grows, through RegisterFileFormat. Every lookup searches it from
 * the newest entry to the oldest. Loading reads the file up to the byte cap and hands the bytes to
 * the kind's reader, which turns a decoder's failure into EPictureError.
 */
#include "pictures/PictureFiles.h"

#include <QImage>
#include <algorithm>
#include <memory>
#include <optional>

#include "content/CaseFold.h"
#include "content/DiscFile.h"
#include "pictures/IconGraphic.h"
#include "pictures/JpegGraphic.h"
#include "pictures/MetafileGraphic.h"
#include "pictures/codecs/BitmapFile.h"
#include "pictures/codecs/IconFile.h"
#include "pictures/codecs/JpegFile.h"
#include "pictures/codecs/Metafile.h"
#include "ui/TBitmapGraphic.h"

namespace Pictures {
namespace {

// More than any picture within the decoders' limits needs; a larger file is
// read only this far and decodes as a file cut short.
constexpr std::uintmax_t kMaxPictureFileBytes = std::uintmax_t{512} * 1024 * 1024;

// Declared ahead because FindFileFormat calls it, while its definition has to follow
// kPictureFormats, which it reads.
std::vector<TFileFormat>& Registry();

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    // Each character is folded, so lookups ignore case: "JPG" matches the "jpg" entry.
    std::transform(lower.begin(), lower.end(), lower.begin(), CaseFold::FoldCase);
    return lower;
}

const TFileFormat* FindFileFormat(const std::string& extension) {
    const auto& registry = Registry();
    // Searching in reverse returns the newest entry for the extension, so a later registration of
    // "bmp" as another kind hides the platform's entry without removing it.
    const auto found = std::find_if(registry.rbegin(), registry.rend(),
                                    [&](const TFileFormat& f) { return f.extension == extension; });
    return found == registry.rend() ? nullptr : &*found;
}

std::vector<std::uint8_t> ReadPictureFile(const std::string& fileName) {
    std::optional<DiscFile> file = DiscFile::Open(fileName);
    if (!file) {
        throw EPictureError("Cannot open file " + fileName);
    }
    // A larger file yields only its first kMaxPictureFileBytes bytes, and its decoder sees a
    // truncated file.
    return file->ReadAll(kMaxPictureFileBytes);
}

template <class T>
const T& ValueOrThrow(const Codecs::Result<T>& result) {
    if (!result.Ok()) {
        throw EPictureError(result.Message(), result.Detail());
    }
    return result.Value();
}

std::shared_ptr<Ui::TGraphic> MakeBitmap(std::vector<std::uint8_t> bytes) {
    Codecs::Result<Codecs::RgbaImage> decoded = Codecs::ReadBitmapFile(bytes);
    // Called only so that a failure throws; the image is then taken from decoded as an rvalue.
    ValueOrThrow(decoded);
    Codecs::RgbaImage image = std::move(decoded).Value();
    return std::make_shared<Ui::TBitmapGraphic>(
        Ui::ImageFromPixels(image.width, image.height, std::move(image.pixels), true));
}

// A file of 0 bytes loads without a look at its header; its first drawing
// reports the empty file.
std::shared_ptr<Ui::TGraphic> MakeJpeg(std::vector<std::uint8_t> bytes) {
    if (bytes.empty()) {
        return std::make_shared<TJpegGraphic>(std::move(bytes), 0, 0);
    }
    const Codecs::JpegInfo info = ValueOrThrow(Codecs::ReadJpegHeader(bytes));
    return std::make_shared<TJpegGraphic>(std::move(bytes), info.width, info.height);
}

QImage IconImageToQImage(const Codecs::IconImage& image) {
    if (image.IsPng()) {
        // A PNG entry goes through Qt's PNG reader, and if that fails the null image it returns
        // makes MakeIcon throw.
        return QImage::fromData(image.png.data(), static_cast<int>(image.png.size()), "PNG");
    }
    const Codecs::RgbaImage& pixels = image.pixels;
    return Ui::ImageFromPixels(pixels.width, pixels.height, pixels.pixels, false);
}

// Icon files of types 0 and 1; a cursor file is no icon.
std::shared_ptr<Ui::TGraphic> MakeIcon(std::vector<std::uint8_t> bytes) {
    const Codecs::Result<Codecs::IconFile> read = Codecs::ReadIconFile(bytes);
    const Codecs::IconFile& file = ValueOrThrow(read);
    // A cursor file gets a null image on purpose, so it fails with the same message as an
    // unreadable icon.
    const QImage image = file.kind == Codecs::IconFileKind::Cursor
                             ? QImage()
                             : IconImageToQImage(file.images[Codecs::ChooseIconImage(file)]);
    if (image.isNull()) {
        throw EPictureError(Codecs::kInvalidIconMessage);
    }
    return std::make_shared<TIconGraphic>(image);
}

std::shared_ptr<Ui::TGraphic> MakeMetafile(std::vector<std::uint8_t> bytes) {
    return std::make_shared<TMetafileGraphic>(ValueOrThrow(Codecs::ReadMetafile(bytes)));
}

// Metafiles and icons have no size probe, so SizeBeyondLimits never reports them; the empty kind
// has no reader either.
constexpr TPictureKindInfo kMetafile{TPictureKind::Metafile, MakeMetafile, nullptr, "metafile",
                                     "a metafile"};
constexpr TPictureKindInfo kIcon{TPictureKind::Icon, MakeIcon, nullptr, "icon", "an icon"};
constexpr TPictureKindInfo kBitmap{TPictureKind::Bitmap, MakeBitmap, Codecs::ReadBitmapFileSize,
                                   "bitmap", "a bitmap"};
constexpr TPictureKindInfo kJpeg{TPictureKind::Jpeg, MakeJpeg, Codecs::ReadJpegFileSize,
                                 "JPEG picture", "a JPEG"};
constexpr TPictureKindInfo kEmpty{TPictureKind::Empty, nullptr, nullptr, "empty picture",
                                  "nothing"};

// One picture format the program reads: a row of the one table from which the
// registry, the loader and the editors' tools take the formats and their
// kinds.
struct TPictureFormat {
    std::string_view extension;
    std::string_view description;
    const TPictureKindInfo* kind;
    TFormatOrigin origin;
};

// Short aliases that keep the table's rows on one line.
constexpr auto kPlatform = TFormatOrigin::Platform;
constexpr auto kItemPage = TFormatOrigin::ItemPage;

// The platform's seven formats in the order it registers them, then the
// disc's own "jx" and "bx", which the item page adds.
constexpr TPictureFormat kPictureFormats[] = {
    {"wmf", "Metafiles", &kMetafile, kPlatform},
    {"emf", "Enhanced Metafiles", &kMetafile, kPlatform},
    {"ico", "Icons", &kIcon, kPlatform},
    {"bmp", "Bitmaps", &kBitmap, kPlatform},
    {"jpeg", "JPEG Image File", &kJpeg, kPlatform},
    {"jpg", "JPEG Image File", &kJpeg, kPlatform},
    {"", "", &kEmpty, kPlatform},
    {"jx", "JPG Image", &kJpeg, kItemPage},
    {"bx", "BMP Image", &kBitmap, kItemPage},
};

std::vector<TFileFormat>& Registry() {
    // Built once on first use from the Platform rows alone: the seven entries, the empty extension
    // among them. The ItemPage rows join only when RegisterFileFormats is called for them.
    static std::vector<TFileFormat> registry = [] {
        std::vector<TFileFormat> platform;
        for (const TPictureFormat& format : kPictureFormats) {
            if (format.origin == kPlatform) {
                platform.push_back({std::string(format.extension), std::string(format.description),
                                    format.kind->kind});
            }
        }
        return platform;
    }();
    return registry;
}

}  // namespace

// Each kind has a format in the table.
const TPictureKindInfo& KindInfo(TPictureKind kind) {
    // The find_if result is dereferenced without an end check; that holds because each of the five
    // kinds has at least one row. The first matching row's descriptor is returned.
    return *std::find_if(std::begin(kPictureFormats), std::end(kPictureFormats),
                         [kind](const TPictureFormat& format) { return format.kind->kind == kind; })
                ->kind;
}

void RegisterFileFormats(TFormatOrigin origin) {
    // Each row goes through RegisterFileFormat, so calling this again for the same origin adds
    // nothing.
    for (const TPictureFormat& format : kPictureFormats) {
        if (format.origin == origin) {
            RegisterFileFormat(format.extension, std::string(format.description),
                               format.kind->kind);
        }
    }
}

void RegisterFileFormat(std::string_view extension, std::string description, TPictureKind kind) {
    const std::string lower = LowerCase(extension);
    const TFileFormat* current = FindFileFormat(lower);
    // Only an identical kind on the newest entry is skipped, and its description is left as it
    // was. Registering "bx" as Bitmap twice adds one entry; registering "bx" as Jpeg afterwards
    // appends another that hides it.
    if (current != nullptr && current->kind == kind) {
        return;
    }
    Registry().push_back({lower, std::move(description), kind});
}

const std::vector<TFileFormat>& FileFormats() {
    return Registry();
}

std::string ExtensionOf(std::string_view fileName) {
    // The last dot, backslash and colon are found in one search, so "a.d\\photo" and "c:name" give
    // "", "photo." gives "", and "x.tar.JPG" gives "JPG" with its case kept.
    const std::size_t last = fileName.find_last_of(".\\:");
    if (last == std::string_view::npos || fileName[last] != '.') {
        return {};
    }
    return std::string(fileName.substr(last + 1));
}

std::optional<TPictureKind> KindOfName(std::string_view fileName) {
    // A name without an extension looks up "", which the platform rows register as the empty kind.
    const TFileFormat* format = FindFileFormat(LowerCase(ExtensionOf(fileName)));
    return format == nullptr ? std::nullopt : std::optional(format->kind);
}

std::shared_ptr<Ui::TGraphic> LoadPictureFile(const std::string& fileName) {
    const std::string extension = ExtensionOf(fileName);
    const TFileFormat* format = FindFileFormat(LowerCase(extension));
    if (format == nullptr) {
        // The message shows the extension as the name wrote it, not folded.
        throw EPictureError("Unknown picture file extension (." + extension + ")");
    }
    // This returns before any file is opened, so a missing file of the empty kind raises no error.
    if (format->kind == TPictureKind::Empty) {
        return nullptr;
    }
    const auto read = KindInfo(format->kind).read;
    // Only the empty kind lacks a reader, and it returned above; opening and decoding failures
    // throw from here.
    return read == nullptr ? nullptr : read(ReadPictureFile(fileName));
}

std::optional<Codecs::ImageSize> SizeBeyondLimits(const std::string& fileName) {
    const TFileFormat* registered = FindFileFormat(LowerCase(ExtensionOf(fileName)));
    if (registered == nullptr) {
        return std::nullopt;
    }
    // Kinds without a probe give nothing, and so do unregistered extensions and files that cannot
    // be opened.
    const auto declaredSize = KindInfo(registered->kind).declaredSize;
    if (declaredSize == nullptr) {
        return std::nullopt;
    }
    std::optional<DiscFile> file = DiscFile::Open(fileName);
    if (!file) {
        return std::nullopt;
    }
    // The probe gets the file's bytes up to the same cap used for loading.
    const std::optional<Codecs::ImageSize> size = declaredSize(file->ReadAll(kMaxPictureFileBytes));
    // An empty or negative size is damage, not a picture too large.
    const bool tooLarge = size && size->width >= 1 && size->height >= 1 &&
                          !Codecs::FitsImageLimits(size->width, size->height);
    return tooLarge ? size : std::nullopt;
}

void LoadFromFile(Ui::TPicture& picture, const std::string& fileName) {
    // SetGraphic runs only once LoadPictureFile has returned, so a thrown error leaves the picture
    // as it was; an empty-kind file sets a null graphic.
    picture.SetGraphic(LoadPictureFile(fileName));
}

std::string DescribePicture(TPictureKind kind, const Ui::TGraphic* graphic) {
    const std::string name(KindInfo(kind).pictureName);
    if (graphic == nullptr) {
        return name;
    }
    // A Jpeg graphic 640 by 480 gives "JPEG picture 640 x 480"; with no graphic, only the name is
    // returned.
    return name + " " + std::to_string(graphic->Width()) + " x " +
           std::to_string(graphic->Height());
}

}  // namespace Pictures
