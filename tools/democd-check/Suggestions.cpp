/*
 * Suggests the candidate nearest to a misspelled name. Both texts are lowered to UTF-16 and
 * compared by an edit distance in which swapping two neighbours counts as one edit.
 */
#include "Suggestions.h"

#include <QString>
#include <algorithm>

namespace DemoCdCheck {
namespace {

// Edits (insertions, deletions, replacements, and swaps of two neighbours, the commonest slip at a
// keyboard) that turn one text into the other.
std::size_t EditDistance(const std::u16string& a, const std::u16string& b) {
    // d[i][j] holds the edits between the first i units of a and the first j of b. The first row
    // and column count pure insertions or deletions.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) {
        d[i][0] = i;
    }
    for (std::size_t j = 0; j <= b.size(); ++j) {
        d[0][j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // A swap of neighbours costs one edit from d[i-2][j-2], so "ab" to "ba" is 1 instead
            // of 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

std::u16string Lowered(const std::string& utf8) {
    return QString::fromStdString(utf8).toLower().toStdU16String();
}

}  // namespace

std::optional<std::string> NearestSpelling(const std::string& name,
                                           const std::vector<std::string>& candidates) {
    // The length is counted in UTF-16 units of the lowered name, so a name of seven or more units
    // allows two edits.
    return NearestSpelling(name, candidates, Lowered(name).size() > 6 ? 2 : 1);
}

std::optional<std::string> NearestSpelling(const std::string& name,
                                           const std::vector<std::string>& candidates,
                                           std::size_t allowed) {
    const std::u16string wanted = Lowered(name);
    const std::string* nearest = nullptr;
    // Starting one past allowed admits only candidates within the allowance. A tie replaces the
    // current choice only when the new candidate sorts first by bytes, which keeps the result
    // independent of the order of the list.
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
