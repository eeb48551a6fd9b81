#include "ui/PrivateFonts.h"

#include <QFontDatabase>
#include <QString>
#include <map>

#include "ui/FontResolver.h"
#include "ui/QtPaths.h"

namespace Ui::PrivateFonts {
namespace {

// Registration counts per file name, so that adding a file twice needs two
// removals, as with the system's own font registration.
std::multimap<std::string, int>& Registered() {
    static std::multimap<std::string, int> registered;
    return registered;
}

}  // namespace

bool AddFontFile(const std::string& fileName) {
    const int id = QFontDatabase::addApplicationFont(ResolvedQtPath(fileName));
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
