#pragma once

#include "ui/TApplication.h"

namespace Testing {

// The program's application object, with its title, on Qt's offscreen platform unless the
// environment names another, for the widget tests and the benchmarks of windows: they draw, but
// need no screen.
class OffscreenApplication {
  public:
    OffscreenApplication(int& argc, char** argv);

  private:
    // Chosen before the application object exists, which reads the choice.
    struct OffscreenPlatform {
        OffscreenPlatform();
    };

    OffscreenPlatform platform_;
    Ui::TApplication application_;
};

}  // namespace Testing
