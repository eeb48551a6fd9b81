#pragma once

#include <QSize>
#include <string>
#include <vector>

#include "Findings.h"

namespace DemoCdCheck {

// One picture of a page, as the contact sheet lists it: its file in the
// output folder, and a thumbnail of thumbSize by the same name in thumbs/.
struct Rendering {
    std::string page;
    std::string title;
    std::string file;
    QSize thumbSize;
};

// The largest thumbnail; a picture is scaled down into it, keeping its shape.
inline constexpr QSize kThumbBox{160, 120};
QSize ThumbSize(QSize picture);

// Writes renderDir/index.html, the contact sheet: counts and links to the
// pages with errors first, then each page in the order the pictures met
// it, its findings beside thumbnails that link to the pictures, and last the
// pages with findings that have no picture. The thumbnails load as they
// scroll into view, so that a disc of thousands of pictures opens at once.
void WriteContactSheet(const std::string& renderDir, const std::vector<Rendering>& renderings,
                       const Findings& findings);

}  // namespace DemoCdCheck
