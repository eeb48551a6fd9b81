#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <Qt>
#include <vector>

namespace Ui {
class TForm;
}

namespace Testing {

// Drives a form the way the window system would: mouse events enter through
// Qt's window-system interface, so modality, implicit grabs and double-click
// detection are Qt's own; and renders the form to an image for pixel checks.
class FormProbe {
  public:
    // Shows the form if needed and waits until it is exposed.
    explicit FormProbe(Ui::TForm& form);

    QImage Grab() const;
    QRgb Pixel(int x, int y) const { return Grab().pixel(x, y); }

    // Points are in the form's client coordinates and may lie outside it.
    void Move(QPoint point);
    void Press(QPoint point, Qt::MouseButton button = Qt::LeftButton);
    void Release(QPoint point, Qt::MouseButton button = Qt::LeftButton);
    void Click(QPoint point, Qt::MouseButton button = Qt::LeftButton);
    void DoubleClick(QPoint point);
    // A turn of the wheel by this much angle (120 a step, up when positive),
    // sent to the widget under the point as the window system sends it.
    void Wheel(QPoint point, int angleDelta);

  private:
    Ui::TForm& form_;
};

// Answers the standard error boxes that come up while it lives, recording
// their captions and texts, so that code showing one can run in a test.
class ErrorBoxWatcher {
  public:
    ErrorBoxWatcher();

    struct Box {
        QString caption;
        QString text;
    };
    const std::vector<Box>& Boxes() const { return boxes_; }

  private:
    void Poll();

    QTimer timer_;
    std::vector<Box> boxes_;
};

// Runs a minimal offscreen application for the widget tests of a binary.
int RunWidgetTests(int argc, char** argv);

}  // namespace Testing
