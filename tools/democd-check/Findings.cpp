#include "Findings.h"

#include <algorithm>
#include <cstdio>

#include "ui/TextDecoder.h"

namespace DemoCdCheck {

void Findings::Page(const std::string& page) {
    if (std::find(pages_.begin(), pages_.end(), page) == pages_.end()) {
        pages_.push_back(page);
    }
}

void Findings::Error(const Place& place, std::string message) {
    Add(TLevel::Error, place, std::move(message));
}

void Findings::Notice(const Place& place, std::string message) {
    Add(TLevel::Notice, place, std::move(message));
}

void Findings::Add(TLevel level, const Place& place, std::string message) {
    findings_.push_back(
        {level, place.page, place.file, place.section, place.key, std::move(message)});
}

std::vector<Finding> Findings::InPageOrder() const {
    const std::vector<std::string> pages = Pages();
    const auto rank = [&pages](const Finding& finding) {
        return std::find(pages.begin(), pages.end(), finding.page) - pages.begin();
    };
    std::vector<std::pair<std::ptrdiff_t, const Finding*>> ranked;
    for (const Finding& finding : findings_) {
        ranked.emplace_back(rank(finding), &finding);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Finding> ordered;
    for (const auto& [_, finding] : ranked) {
        ordered.push_back(*finding);
    }
    return ordered;
}

bool Findings::HasErrors() const {
    return std::any_of(findings_.begin(), findings_.end(),
                       [](const Finding& finding) { return finding.level == TLevel::Error; });
}

std::vector<Finding> Findings::OfPage(const std::string& page) const {
    std::vector<Finding> found;
    std::copy_if(findings_.begin(), findings_.end(), std::back_inserter(found),
                 [&page](const Finding& finding) { return finding.page == page; });
    return found;
}

std::vector<std::string> Findings::Pages() const {
    std::vector<std::string> pages = pages_;
    for (const Finding& finding : findings_) {
        if (std::find(pages.begin(), pages.end(), finding.page) == pages.end()) {
            pages.push_back(finding.page);
        }
    }
    return pages;
}

const char* LevelName(TLevel level) {
    return level == TLevel::Error ? "error" : "notice";
}

std::string ForDisplay(const std::string& discBytes) {
    return Ui::DecodeText(discBytes).toStdString();
}

std::string Location(const Finding& finding) {
    std::string location = ForDisplay(finding.file);
    if (!finding.section.empty()) {
        location.append(" [").append(ForDisplay(finding.section)).append("]");
    }
    if (!finding.key.empty()) {
        location.append(" ").append(ForDisplay(finding.key));
    }
    return location;
}

namespace {

void PutJsonString(const std::string& utf8, std::ostream& out) {
    out << '"';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out << escape;
        } else {
            out << c;
        }
    }
    out << '"';
}

}  // namespace

void PrintText(const Findings& findings, std::ostream& out) {
    int errors = 0;
    int notices = 0;
    const std::string* page = nullptr;
    for (const Finding& finding : findings.InPageOrder()) {
        if (page == nullptr || *page != finding.page) {
            out << ForDisplay(finding.page) << "\n";
        }
        page = &finding.page;
        (finding.level == TLevel::Error ? errors : notices) += 1;
        out << "  " << LevelName(finding.level) << ": " << Location(finding) << ": "
            << finding.message << "\n";
    }
    out << errors << (errors == 1 ? " error, " : " errors, ") << notices
        << (notices == 1 ? " notice\n" : " notices\n");
}

void PrintJson(const Findings& findings, std::ostream& out) {
    out << "[";
    const char* separator = "\n";
    for (const Finding& finding : findings.InPageOrder()) {
        out << separator << "  {\"level\": \"" << LevelName(finding.level) << "\", \"page\": ";
        PutJsonString(ForDisplay(finding.page), out);
        out << ", \"file\": ";
        PutJsonString(ForDisplay(finding.file), out);
        out << ", \"section\": ";
        PutJsonString(ForDisplay(finding.section), out);
        out << ", \"key\": ";
        PutJsonString(ForDisplay(finding.key), out);
        out << ", \"message\": ";
        PutJsonString(finding.message, out);
        out << "}";
        separator = ",\n";
    }
    out << "\n]\n";
}

}  // namespace DemoCdCheck
