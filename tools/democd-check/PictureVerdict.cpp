/*
 * Turns a PictureLoad into a finding beyond the loader's own message. A picture that shows but is
 * damaged gets PictureDamaged. A failing picture whose first bytes name a format other than the
 * one its extension picks gets PictureWrongFormat, with a hint to rename it or convert it.
 */
#include "PictureVerdict.h"

#include "pictures/PictureFiles.h"

namespace DemoCdCheck {
namespace {

using Codecs::TFileSignature;
using Pictures::TPictureKind;

// The kind whose decoder reads a file of this signature, when the shell has one.
std::optional<TPictureKind> KindReading(TFileSignature signature) {
    // Only JPEG and bitmap signatures have a decoder in the shell, so every other signature maps
    // to nothing.
    switch (signature) {
        case TFileSignature::Jpeg:
            return TPictureKind::Jpeg;
        case TFileSignature::Bitmap:
            return TPictureKind::Bitmap;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<PictureVerdict> JudgePicture(const PictureLoad& load, const std::string& what,
                                           const std::string& name) {
    const std::string picture = what + " \"" + ForDisplay(name) + "\"";
    if (!load.problem) {
        if (load.damage.empty()) {
            return std::nullopt;
        }
        return PictureVerdict{TRule::PictureDamaged, picture + " " + load.damage,
                              "save it again from the original picture"};
    }
    const std::optional<TPictureKind> named = Pictures::KindOfName(name);
    // There is no verdict when the signature is unknown, when the extension names no kind, or when
    // the extension already picks the right decoder. In those cases the loader's message says it
    // all.
    if (load.signature == TFileSignature::Unknown || !named ||
        KindReading(load.signature) == named) {
        return std::nullopt;
    }
    const std::string is =
        picture + " is " + std::string(Codecs::DescribeFileSignature(load.signature));
    const std::string readAs = "read as " + std::string(Pictures::KindInfo(*named).readAs) +
                               " for its extension, it" + FailureText(load);
    // A JPEG named ".bmp", for example, is read by the wrong decoder but is a format the shell
    // shows, so the hint is "name it .jpg"; a format with no decoder is to be converted instead.
    if (const std::optional<TPictureKind> reading = KindReading(load.signature)) {
        return PictureVerdict{TRule::PictureWrongFormat, is + ": " + readAs,
                              *reading == TPictureKind::Jpeg ? "name it .jpg" : "name it .bmp"};
    }
    return PictureVerdict{TRule::PictureWrongFormat,
                          is + ", which the shell cannot show: " + readAs, "convert it to JPEG"};
}

}  // namespace DemoCdCheck
