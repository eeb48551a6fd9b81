#pragma once

#include <cstdint>
#include <optional>

#include "pictures/codecs/MetafileCommand.h"

namespace Codecs::Mf {

// The command of a Windows metafile record; record holds its bytes, header included.
std::optional<Command> DecodeWmfRecord(std::uint32_t function, Bytes record);

}  // namespace Codecs::Mf
