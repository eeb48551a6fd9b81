#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/codecs/ImageLimits.h"
#include "ui/TGraphic.h"
#include "ui/TPicture.h"

namespace Pictures {

// The kinds of picture a file can hold, each with its own decoder.
enum class TPictureKind { Metafile, Icon, Bitmap, Jpeg, Empty };

// One entry of the registry: a file name extension (lower case, without the
// dot, possibly empty), a description for file dialogs and the kind it
// selects.
struct TFileFormat {
    std::string extension;
    std::string description;
    TPictureKind kind;
};

// Who registers a format: the platform, before any picture is loaded, or the
// item page, each time one is made.
enum class TFormatOrigin { Platform, ItemPage };

// A kind of picture: how a file of it is read, and its names.
struct TPictureKindInfo {
    TPictureKind kind;
    // Makes the picture from the file's bytes, raising EPictureError; none
    // for the empty kind, which opens nothing and gives no picture.
    std::shared_ptr<Ui::TGraphic> (*read)(std::vector<std::uint8_t> bytes);
    // The size the file declares, read without decoding it, for the kinds the
    // decoders' limits apply to; none for the others.
    std::optional<Codecs::ImageSize> (*declaredSize)(std::span<const std::uint8_t> bytes);
    // The kind as the editors' tools name it: a picture of it ("JPEG picture")
    // and what a file is read as ("a JPEG").
    std::string_view pictureName;
    std::string_view readAs;
};

// A kind's reader and names, as the one table of picture formats gives them.
const TPictureKindInfo& KindInfo(TPictureKind kind);

// Adds the formats of one origin from that table to the registry, in the
// table's order.
void RegisterFileFormats(TFormatOrigin origin);

// A picture file that could not be loaded, with the message the program
// shows for it.
class EPictureError : public std::runtime_error {
  public:
    explicit EPictureError(const std::string& message, std::string detail = {})
        : std::runtime_error(message), detail_(std::move(detail)) {}
    // The decoder's own words where the message is only a number, for the editors' tools;
    // empty otherwise.
    const std::string& Detail() const { return detail_; }

  private:
    std::string detail_;
};

// Appends to the one registry of the process, which starts with the
// platform's seven formats; a lookup goes from the newest entry to the
// oldest, so a later entry for an extension hides an earlier one.
// Registering an extension again for the same kind changes nothing.
void RegisterFileFormat(std::string_view extension, std::string description, TPictureKind kind);
const std::vector<TFileFormat>& FileFormats();

// The extension as written in a name: what follows its last ".", when no
// "\" or ":" comes after that; empty otherwise.
std::string ExtensionOf(std::string_view fileName);

// The kind the registry picks for a name by its extension; nothing for an extension without one.
std::optional<TPictureKind> KindOfName(std::string_view fileName);

// Reads a picture file into a new picture, of the kind its extension
// selects; the file's content plays no part in the choice. Names go
// through the path resolver. An extension without a kind, a file that
// cannot be opened and a file its decoder rejects raise EPictureError.
// The empty kind opens nothing and gives no picture.
std::shared_ptr<Ui::TGraphic> LoadPictureFile(const std::string& fileName);

// The size a bitmap or JPEG file declares when it is beyond the decoders'
// limits, which keep it from showing; nothing for any other file. For the
// editors' tools.
std::optional<Codecs::ImageSize> SizeBeyondLimits(const std::string& fileName);

// Loads into a holder, which keeps its previous picture when loading fails.
void LoadFromFile(Ui::TPicture& picture, const std::string& fileName);

// The kind's name and the picture's size, for the editors' tools.
std::string DescribePicture(TPictureKind kind, const Ui::TGraphic* graphic);

}  // namespace Pictures
