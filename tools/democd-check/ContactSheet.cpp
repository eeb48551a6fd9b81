/*
 * Writes the HTML contact sheet of a disc check. Each page gets one section that lists its
 * findings and shows thumbnails linked to the full pictures. PagesInOrder gathers the renderings
 * and findings by page name. WriteContactSheet writes the header, the total counts and links to
 * the pages with errors, then hands each page to WritePage. Disc text passes through HtmlEscaped,
 * and file names used in links pass through UrlPath, before they reach the output. ThumbSize gives
 * the size a thumbnail is drawn at.
 */
#include "ContactSheet.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>

#include "RenderFiles.h"

namespace DemoCdCheck {
namespace {

// Replaces the five characters that carry meaning in HTML text and in quoted attributes. Every
// other byte, UTF-8 included, is copied as it is.
std::string HtmlEscaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A file name as a relative URL: disc text may bring spaces, "#" and "%",
// which a browser would read as the URL's own.
std::string UrlPath(const std::string& name) {
    std::string out;
    for (const char c : name) {
        // The byte is compared as unsigned, so UTF-8 bytes of 0x80 and above fall to the escape
        // branch and print as two hex digits rather than as a negative number.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') ||
            std::string_view("-._~/").find(c) != std::string::npos) {
            out += c;
        } else {
            // Four bytes hold "%", two hex digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            out += hex;
        }
    }
    return out;
}

// Adds an "s" unless the count is exactly one: 0 errors, 1 error, 2 errors.
std::string Counted(std::size_t count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// A page of the sheet: its pictures and findings, and its anchor.
struct SheetPage {
    std::string name;
    std::vector<const Rendering*> pictures;
    std::vector<Finding> findings;
    // Only findings at the Error level are counted here. The count is filled in after all pages
    // have been gathered.
    std::size_t errors = 0;
    // "page-" followed by the page's 1-based position, so each anchor is unique.
    std::string anchor;
};

// Pages come first in the order their pictures appear in renderings. After them come pages that
// have findings but no picture, in the order of findings.Pages(). A page with neither is left out.
std::vector<SheetPage> PagesInOrder(const std::vector<Rendering>& renderings,
                                    const Findings& findings) {
    std::vector<SheetPage> pages;
    std::map<std::string, std::size_t> index;
    // index maps a page name to its slot in pages. The anchor number is pages.size() + 1, taken
    // before the push, so the third page added gets "page-3".
    const auto pageOf = [&](const std::string& name) -> SheetPage& {
        const auto [at, added] = index.try_emplace(name, pages.size());
        if (added) {
            pages.push_back(
                {name, {}, findings.OfPage(name), 0, "page-" + std::to_string(pages.size() + 1)});
        }
        // Each caller uses the returned reference at once, because a later push_back may move the
        // vector's elements.
        return pages[at->second];
    };
    for (const Rendering& rendering : renderings) {
        // Pointers into renderings are stored, so renderings must outlive the returned pages.
        pageOf(rendering.page).pictures.push_back(&rendering);
    }
    for (const std::string& page : findings.Pages()) {
        if (!findings.OfPage(page).empty()) {
            pageOf(page);
        }
    }
    for (SheetPage& page : pages) {
        for (const Finding& finding : page.findings) {
            page.errors += finding.level == TLevel::Error ? 1 : 0;
        }
    }
    return pages;
}

// Each finding becomes a list item whose class is its level name, followed by the rule id, the
// location, the message and, when present, the hint in italics.
void WriteFindingList(std::ostream& html, const std::vector<Finding>& findings) {
    html << "<ul class=\"findings\">\n";
    for (const Finding& finding : findings) {
        html << "<li class=\"" << LevelName(finding.level) << "\"><b>" << LevelName(finding.level)
             << "</b> [" << InfoOf(finding.rule).id << "] " << HtmlEscaped(Location(finding))
             << ": " << HtmlEscaped(finding.message);
        if (!finding.hint.empty()) {
            html << " <i>(" << HtmlEscaped(finding.hint) << ")</i>";
        }
        html << "</li>\n";
    }
    html << "</ul>\n";
}

void WritePage(std::ostream& html, const SheetPage& page) {
    const std::string name = HtmlEscaped(ForDisplay(page.name));
    // A page with any error gets the class "bad", which the stylesheet draws with a red left
    // border.
    html << "<section id=\"" << page.anchor << "\"" << (page.errors > 0 ? " class=\"bad\"" : "")
         << "><h2>" << name;
    if (page.errors > 0) {
        html << " <span class=\"badge\">" << Counted(page.errors, "error") << "</span>";
    }
    html << "</h2>\n";
    if (page.findings.empty()) {
        html << "<p class=\"clean\">no findings</p>\n";
    } else {
        WriteFindingList(html, page.findings);
    }
    // A page without pictures still gets an empty shots block after this note.
    if (page.pictures.empty()) {
        html << "<p class=\"clean\">no picture: the page cannot be drawn</p>\n";
    }
    html << "<div class=\"shots\">\n";
    for (const Rendering* picture : page.pictures) {
        const std::string title = HtmlEscaped(picture->title);
        // The link goes to the picture file, and the image to its thumbnail of the same name under
        // kThumbs. The width and height come from the stored thumbSize, so the page layout does
        // not depend on the lazily loaded image.
        html << "<figure><a href=\"" << UrlPath(picture->file) << "\"><img src=\""
             << UrlPath(std::string(RenderFiles::kThumbs) + "/" + picture->file) << "\" width=\""
             << picture->thumbSize.width() << "\" height=\"" << picture->thumbSize.height()
             << "\" loading=\"lazy\" alt=\"" << name << ": " << title << "\"></a><figcaption>"
             << title << "</figcaption></figure>\n";
    }
    html << "</div></section>\n";
}

}  // namespace

// A picture that fits in kThumbBox keeps its own size. A larger one is scaled down to fit while
// keeping its shape, and kept at least 1 by 1. A 1600 by 100 strip becomes 160 by 10, and a 10000
// by 1 line stays 1 pixel high.
QSize ThumbSize(QSize picture) {
    if (picture.width() <= kThumbBox.width() && picture.height() <= kThumbBox.height()) {
        return picture;
    }
    return picture.scaled(kThumbBox, Qt::KeepAspectRatio).expandedTo({1, 1});
}

void WriteContactSheet(const std::string& renderDir, const std::vector<Rendering>& renderings,
                       const Findings& findings) {
    const std::vector<SheetPage> pages = PagesInOrder(renderings, findings);
    // Errors are counted over all findings, and every other level is reported as a notice.
    std::size_t errors = 0;
    for (const Finding& finding : findings.All()) {
        errors += finding.level == TLevel::Error ? 1 : 0;
    }
    // Binary mode writes "\n" line ends unchanged on every platform.
    std::ofstream html(renderDir + "/index.html", std::ios::binary);
    html << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
            "<title>Disc check</title>\n"
            "<style>body{font-family:sans-serif;background:#222;color:#eee;margin:1em}"
            "a{color:#9cf}section{margin:1em 0;border-top:1px solid #555;padding:.5em 0 0 .6em}"
            "section.bad{border-left:6px solid #e44}h2{font-size:1.1em;margin:.2em 0}"
            ".badge{background:#e44;color:#fff;border-radius:.6em;padding:0 .5em;font-size:.8em}"
            ".shots{display:flex;flex-wrap:wrap;gap:.5em}figure{margin:0;font-size:.8em}"
            "img{display:block;border:1px solid #555;background:#000}"
            "ul{margin:.3em 0}.error{color:#f77}.notice{color:#fd6}.clean{color:#999;margin:.2em 0}"
            "</style></head><body>\n<h1>Disc check</h1>\n";
    html << "<p>" << Counted(pages.size(), "page") << ", " << Counted(renderings.size(), "picture")
         << "; <span class=\"error\">" << Counted(errors, "error") << "</span>, "
         << "<span class=\"notice\">" << Counted(findings.All().size() - errors, "notice")
         << "</span>.</p>\n";
    // listed records whether the list's heading has been written. The heading appears only before
    // the first page with errors, and the closing tag only when something was listed.
    bool listed = false;
    for (const SheetPage& page : pages) {
        if (page.errors == 0) {
            continue;
        }
        html << (listed ? "" : "<p>Pages with errors:</p>\n<ul class=\"error-pages\">\n")
             << "<li><a href=\"#" << page.anchor << "\">" << HtmlEscaped(ForDisplay(page.name))
             << "</a>: " << Counted(page.errors, "error") << "</li>\n";
        listed = true;
    }
    html << (listed ? "</ul>\n" : "");
    for (const SheetPage& page : pages) {
        WritePage(html, page);
    }
    html << "</body></html>\n";
}

}  // namespace DemoCdCheck
