#pragma once

#include <cstdint>
#include <optional>

#include "pictures/codecs/MetafileCommand.h"

namespace Codecs::Mf {

// The command of an enhanced metafile record; record holds its bytes, header included, as the
// offsets inside records count from there.
std::optional<Command> DecodeEmfRecord(std::uint32_t type, Bytes record);

}  // namespace Codecs::Mf
