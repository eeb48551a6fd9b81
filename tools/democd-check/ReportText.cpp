/*
 * Small helpers that word disc text, counts and lists for the report.
 */
#include "ReportText.h"

#include "Findings.h"

namespace DemoCdCheck {

std::string Quoted(const std::string& discText) {
    std::string quoted = "\"";
    return quoted.append(ForDisplay(discText)).append("\"");
}

// For 2043 the digits "2043" get a comma before index 1, where three digits remain, giving
// "2,043".
std::string Counted(std::size_t number) {
    const std::string digits = std::to_string(number);
    std::string counted;
    for (std::size_t index = 0; index < digits.size(); ++index) {
        if (index > 0 && (digits.size() - index) % 3 == 0) {
            counted += ',';
        }
        counted += digits[index];
    }
    return counted;
}

std::string Enumerated(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t index = 0; index < items.size(); ++index) {
        text += (index == 0 ? "" : index + 1 == items.size() ? " and " : ", ") + items[index];
    }
    return text;
}

}  // namespace DemoCdCheck
