#include "ui/PrivateFonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "content/DiscFile.h"
#include "ui/FontResolver.h"

namespace Ui::PrivateFonts {
namespace {

// Registration counts per file name, so that adding a file twice needs two
// removals, as with the system's own font registration.
std::multimap<std::string, int>& Registered() {
    static std::multimap<std::string, int> registered;
    return registered;
}

// Larger than any font of a few scripts; a bigger file under a font's name is something else.
constexpr std::uintmax_t kMaxFontFileBytes = 64 * 1024 * 1024;

// The file's bytes are handed over rather than its name, so that the name never passes through
// Qt's file-name codec and only a regular file is read.
std::optional<QByteArray> ReadFontFile(const std::string& fileName) {
    std::optional<DiscFile> file = DiscFile::Open(fileName);
    if (!file || file->Size() > kMaxFontFileBytes) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes = file->ReadAll(kMaxFontFileBytes);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

}  // namespace

bool AddFontFile(const std::string& fileName) {
    const std::optional<QByteArray> bytes = ReadFontFile(fileName);
    const int id = bytes ? QFontDatabase::addApplicationFontFromData(*bytes) : -1;
    if (id < 0) {
        return false;
    }
    Registered().emplace(fileName, id);
    InvalidateFontCache();
    return true;
}

void RemoveFontFile(const std::string& fileName) {
    auto it = Registered().find(fileName);
    if (it == Registered().end()) {
        return;
    }
    QFontDatabase::removeApplicationFont(it->second);
    Registered().erase(it);
    InvalidateFontCache();
}

}  // namespace Ui::PrivateFonts
