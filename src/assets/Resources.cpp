#include "assets/Resources.h"

#include <QtGlobal>
#include <mutex>

// Q_INIT_RESOURCE declares the initialiser in the namespace it is used in,
// so it has to stay in the global one.
static void RegisterResources() {
    Q_INIT_RESOURCE(assets);
}

namespace Assets {

QString ImagePath(const char* fileName) {
    static std::once_flag registered;
    std::call_once(registered, RegisterResources);
    return QStringLiteral(":/assets/images/") + QLatin1String(fileName);
}

}  // namespace Assets
