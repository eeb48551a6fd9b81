#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "richtext/RichTextDocument.h"

namespace RichText {

// Whether the data starts as every RTF file does, with "{\rtf".
bool LooksLikeRtf(std::span<const std::uint8_t> bytes);

// Reads an RTF file into the document model, or gives nothing when the data does not start as
// every RTF file does, with "{\rtf"; the caller then reads it as plain text. Any damage after
// that start is worked around: the document holds what was readable and says that it was read
// only in part.
std::optional<Document> ReadRtf(std::span<const std::uint8_t> bytes);

}  // namespace RichText
