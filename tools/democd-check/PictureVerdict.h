#pragma once

#include <optional>
#include <string>

#include "Findings.h"
#include "PictureCheck.h"

namespace DemoCdCheck {

struct PictureVerdict {
    TRule rule;
    std::string message;
    std::string hint;
};

// What the checker says of a picture beyond its loader's message: a file of another format than
// its extension names (the shell picks the decoder by the extension alone), named for what it
// is, or damage the decoder works around. Nothing when neither applies; what is "the icon" or
// "the gallery picture", name the picture as the content file writes it.
std::optional<PictureVerdict> JudgePicture(const PictureLoad& load, const std::string& what,
                                           const std::string& name);

}  // namespace DemoCdCheck
