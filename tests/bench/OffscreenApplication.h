#pragma once

#include <stdlib.h>

#include <QtGlobal>

#include "ui/TApplication.h"

// The program's application object on Qt's offscreen platform, for the
// benchmarks of windows: they draw, but need no screen.
class OffscreenApplication {
  public:
    OffscreenApplication(int& argc, char** argv) : application_(argc, argv) {}

  private:
    // Chosen before the application object exists, which reads the choice.
    struct OffscreenPlatform {
        OffscreenPlatform() {
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
            // The offscreen platform says on every show that it cannot raise windows.
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        }
    };

    OffscreenPlatform platform_;
    Ui::TApplication application_;
};
