/*
 * Runs the widget tests at the screen's own scale.
 */
#include "FormProbe.h"

int main(int argc, char** argv) {
    return Testing::RunWidgetTests(argc, argv);
}
