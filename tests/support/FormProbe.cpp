/*
 * Drives a Ui::TForm through QTest's window-level mouse functions and a directly sent wheel event,
 * and grabs its rendering as RGB32. Events are processed after most actions, so a test sees their
 * effects on return. ErrorBoxWatcher uses its own timer, so it only answers boxes while an event
 * loop runs. RunWidgetTests builds the offscreen application after GoogleTest has read its flags.
 */
#include "FormProbe.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include "OffscreenApplication.h"
#include "ui/TForm.h"

namespace Testing {

FormProbe::FormProbe(Ui::TForm& form) : form_(form) {
    if (!form_.isVisible()) {
        form_.Show();
    }
    if (!QTest::qWaitForWindowExposed(&form_)) {
        // ADD_FAILURE marks the test failed but lets construction go on.
        ADD_FAILURE() << "the form was never exposed";
    }
    // Qt drops a move to where the pointer already is, and an earlier test
    // may have left it anywhere: park it outside the form.
    Move(QPoint(-1, -1));
}

QImage FormProbe::Grab() const {
    // Pending updates are handled first so that the image shows the latest state.
    QCoreApplication::processEvents();
    return form_.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Every action is handled before the probe returns, so that a test sees its
// effects at once.
void FormProbe::Move(QPoint point) {
    QTest::mouseMove(form_.windowHandle(), point);
    QCoreApplication::processEvents();
}

void FormProbe::Press(QPoint point, Qt::MouseButton button) {
    QTest::mousePress(form_.windowHandle(), button, Qt::NoModifier, point);
    QCoreApplication::processEvents();
}

void FormProbe::Release(QPoint point, Qt::MouseButton button) {
    QTest::mouseRelease(form_.windowHandle(), button, Qt::NoModifier, point);
    QCoreApplication::processEvents();
}

void FormProbe::Click(QPoint point, Qt::MouseButton button) {
    Move(point);
    Press(point, button);
    Release(point, button);
}

void FormProbe::DoubleClick(QPoint point) {
    Move(point);
    QTest::mouseDClick(form_.windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
}

void FormProbe::Wheel(QPoint point, int angleDelta) {
    // childAt gives the deepest visible child under the point, or null outside every child and
    // outside the form; then the form itself receives the wheel.
    QWidget* target = form_.childAt(point);
    if (target == nullptr) {
        target = &form_;
    }
    // The position is mapped into the target's coordinates, the global position comes from the
    // form, the pixel delta stays zero, and the turn is vertical.
    QWheelEvent wheel(target->mapFrom(&form_, QPointF(point)), form_.mapToGlobal(QPointF(point)),
                      QPoint(), QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    QCoreApplication::processEvents();
}

ErrorBoxWatcher::ErrorBoxWatcher() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    // The timer fires every 5 ms, so a box shown inside a modal loop is found while that loop
    // spins.
    timer_.start(5);
}

void ErrorBoxWatcher::Poll() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        // Hidden message boxes are passed over; only boxes on screen are recorded and dismissed.
        if (box && box->isVisible()) {
            boxes_.push_back({box->windowTitle(), box->text()});
            box->button(QMessageBox::Ok)->click();
        }
    }
}

int RunWidgetTests(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    OffscreenApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace Testing
