#include "pictures/codecs/MetafileCommand.h"

#include "pictures/codecs/EmfRecords.h"
#include "pictures/codecs/WmfRecords.h"

namespace Codecs::Mf {

std::optional<Command> DecodeRecord(const Metafile& metafile, const MetafileRecord& record) {
    const Bytes bytes = RecordBytes(metafile, record);
    return metafile.kind == MetafileKind::Enhanced ? DecodeEmfRecord(record.type, bytes)
                                                   : DecodeWmfRecord(record.type, bytes);
}

}  // namespace Codecs::Mf
