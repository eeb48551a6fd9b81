#include <stdlib.h>

#include "FormProbe.h"

// Qt fixes the scale factor when the application starts: these tests have a
// process of their own, on a screen scaled by two.
int main(int argc, char** argv) {
    setenv("QT_SCALE_FACTOR", "2", 1);
    return Testing::RunWidgetTests(argc, argv);
}
