#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "pictures/codecs/FileSignature.h"
#include "pictures/codecs/ImageLimits.h"
#include "ui/TGraphic.h"

namespace DemoCdCheck {

// A picture as the item page loads and first draws it: the graphic when it
// loads, and what went wrong, in the words the shell raises, when it fails to
// load or to decode.
struct PictureLoad {
    std::shared_ptr<Ui::TGraphic> graphic;
    std::optional<std::string> problem;
    // A JPEG fails only when it is first drawn, and the shell then shows its
    // standard error box; other pictures fail to load, silently.
    bool failsWhenDrawn = false;
    // The size the file declares, when that is what keeps it from showing.
    std::optional<Codecs::ImageSize> beyondLimits;
    // The decoder's own words for the problem where the shell words it as a number ("JPEG
    // error #40"); empty otherwise.
    std::string detail;
    // What the file holds as its first bytes say, whatever its extension.
    Codecs::TFileSignature signature = Codecs::TFileSignature::Unknown;
    // Damage the decoder works around in a picture that shows, and what the reader then sees;
    // empty for a sound picture.
    std::string damage;
};

// A declared size beyond what a picture may take, and the limit it breaks.
std::string DescribeBeyondLimits(const Codecs::ImageSize& size);
PictureLoad LoadAsItemPage(const std::string& fileName);
// How a picture with a problem fails, for a finding: " does not show: ..." or " fails when it is
// first drawn: ...", with the decoder's words after its number.
std::string FailureText(const PictureLoad& load);

// Checks one picture file as the shell would load and draw it; returns the
// exit status.
int CheckPicture(const std::string& fileName, const std::string& outDir, std::ostream& out);

}  // namespace DemoCdCheck
