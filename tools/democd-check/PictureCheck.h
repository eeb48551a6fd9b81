#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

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
};

// A declared size beyond what a picture may take, and the limit it breaks.
std::string DescribeBeyondLimits(const Codecs::ImageSize& size);
PictureLoad LoadAsItemPage(const std::string& fileName);

// Checks one picture file as the shell would load and draw it; returns the
// exit status.
int CheckPicture(const std::string& fileName, const std::string& outDir, std::ostream& out);

}  // namespace DemoCdCheck
