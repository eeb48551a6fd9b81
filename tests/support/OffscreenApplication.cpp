/*
 * Sets up the program's application object on Qt's offscreen platform for tests, muting one
 * platform warning.
 */
#include "OffscreenApplication.h"

#include <stdlib.h>

#include <QString>
#include <QtGlobal>

#include "assets/Version.h"

namespace Testing {

OffscreenApplication::OffscreenPlatform::OffscreenPlatform() {
    // The zero overwrite flag keeps any platform the environment already names.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The offscreen platform cannot raise windows and says so on every show.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.contains(QLatin1String("does not support raise()"))) {
                previous(type, context, message);
            }
        });
}

OffscreenApplication::OffscreenApplication(int& argc, char** argv) : application_(argc, argv) {
    application_.SetTitle(Assets::kProductName);
}

}  // namespace Testing
