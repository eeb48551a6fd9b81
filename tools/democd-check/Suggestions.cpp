#include "Suggestions.h"

#include <QString>
#include <algorithm>

namespace DemoCdCheck {
namespace {

// Edits (insertions, deletions, replacements) that turn one text into the other.
std::size_t EditDistance(const std::u16string& a, const std::u16string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::u16string Lowered(const std::string& utf8) {
    return QString::fromStdString(utf8).toLower().toStdU16String();
}

}  // namespace

std::optional<std::string> NearestSpelling(const std::string& name,
                                           const std::vector<std::string>& candidates) {
    const std::u16string wanted = Lowered(name);
    const std::size_t allowed = wanted.size() > 6 ? 2 : 1;
    const std::string* nearest = nullptr;
    std::size_t best = allowed + 1;
    for (const std::string& candidate : candidates) {
        const std::size_t distance = EditDistance(wanted, Lowered(candidate));
        if (distance < best || (distance == best && nearest != nullptr && candidate < *nearest)) {
            best = distance;
            nearest = &candidate;
        }
    }
    return nearest != nullptr ? std::optional(*nearest) : std::nullopt;
}

}  // namespace DemoCdCheck
