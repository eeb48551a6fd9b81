#pragma once

#include <cstdint>
#include <optional>

#include "pictures/codecs/MetafileCommand.h"

namespace Codecs::Mf {

// The command of a Windows metafile record; record holds its bytes, header included.
std::optional<Command> DecodeWmfRecord(std::uint32_t function, Bytes record);

// The window a Windows metafile's records set up before they draw, which their drawing fills: the
// origin of the last SetWindowOrg before the first SetWindowExt, and that one's extent.
struct WmfWindow {
    Point origin;
    Point extent;
};

// Nothing for a metafile without a SetWindowExt record.
std::optional<WmfWindow> FindWmfWindow(const Metafile& metafile);

}  // namespace Codecs::Mf
