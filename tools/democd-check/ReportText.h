#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace DemoCdCheck {

// Disc text in quotes, as UTF-8.
std::string Quoted(const std::string& discText);
// A count as the report writes it, with thousands separated: "2,043".
std::string Counted(std::size_t number);
// "a", "a and b", "a, b and c".
std::string Enumerated(const std::vector<std::string>& items);

}  // namespace DemoCdCheck
