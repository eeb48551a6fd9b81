/*
 * Holds a control's bounds, visibility, cursor and accessible name, and asks the form to repaint
 * what a real change touched.
 */
#include "ui/TControl.h"

#include "ui/FormAccessible.h"
#include "ui/TForm.h"

namespace Ui {

void TControl::SetAccessibleName(QString name) {
    if (name == accessibleName_) {
        return;
    }
    accessibleName_ = std::move(name);
    FormAccessible::AnnounceNameChange(*this);
}

TControl::~TControl() {
    FormAccessible::Forget(*this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Negative sizes clamp to zero; SetWidth(-5) gives an empty rectangle, which InvalidateRect
    // ignores.
    const QRect bounds(left, top, width < 0 ? 0 : width, height < 0 ? 0 : height);
    if (bounds == bounds_) {
        return;
    }
    const QRect old = bounds_;
    bounds_ = bounds;
    BoundsChanged(old);
}

void TControl::SetVisible(bool visible) {
    if (Assign(visible_, visible)) {
        VisibilityChanged();
    }
}

void TControl::SetCursor(int cursor) {
    if (Assign(cursor_, cursor)) {
        CursorChanged();
    }
}

void TControl::Invalidate() {
    if (visible_) {
        form_.InvalidateRect(bounds_);
    }
}

// The old rectangle repaints to uncover what lay beneath, the new one to draw the control; a
// hidden control needs neither.
void TControl::BoundsChanged(const QRect& oldBounds) {
    if (visible_) {
        form_.InvalidateRect(oldBounds);
        form_.InvalidateRect(bounds_);
    }
}

// Runs after the change, so it repaints whether the control appeared or vanished.
void TControl::VisibilityChanged() {
    form_.InvalidateRect(bounds_);
}

}  // namespace Ui
