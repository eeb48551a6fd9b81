#include "assets/Version.h"

#include <QGuiApplication>
#include <QIcon>

#include "assets/Resources.h"

namespace Assets {

void ApplyApplicationMetadata() {
    QCoreApplication::setApplicationName(QString::fromUtf8(kProductName));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(kFileVersionText));
    // From the PNGs rather than the .ico: Qt's ico reader keeps the mask of
    // palette images only and would show the 32-pixel icon on a black square.
    QIcon icon;
    icon.addFile(ImagePath("democd-32.png"), QSize(32, 32));
    icon.addFile(ImagePath("democd-16.png"), QSize(16, 16));
    QGuiApplication::setWindowIcon(icon);
}

}  // namespace Assets
