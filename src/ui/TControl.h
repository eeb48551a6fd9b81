#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

#include "ui/TComponent.h"

class QPainter;

namespace Ui {

class TForm;

// A control on a form. Most kinds are drawn by their form, back to front in
// the order they were added; windowed kinds have a widget of their own and
// always lie above the drawn ones.
class TControl : public TComponent {
  public:
    explicit TControl(TForm& form) : form_(form) {}
    ~TControl() override;

    TForm& Form() const { return form_; }

    int Left() const { return bounds_.left(); }
    int Top() const { return bounds_.top(); }
    int Width() const { return bounds_.width(); }
    int Height() const { return bounds_.height(); }
    QRect BoundsRect() const { return bounds_; }
    QRect ClientRect() const { return QRect(0, 0, bounds_.width(), bounds_.height()); }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    // A cursor number from the screen's cursor table; 0 is the default arrow.
    int Cursor() const { return cursor_; }
    void SetCursor(int cursor);

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // What a screen reader is told of a drawn control; its form lists the
    // visible ones with a role among its accessible children. A page sets a
    // role or a name only where the kind's own is wrong or empty.
    virtual QAccessible::Role AccessibleRole() const { return accessibleRole_; }
    void SetAccessibleRole(QAccessible::Role role) { accessibleRole_ = role; }
    virtual QString AccessibleName() const { return accessibleName_; }
    // A reader who has the control in view is told of a new name.
    void SetAccessibleName(QString name);
    // A control that would only confuse a reader, such as one that only
    // holds the focus out of sight, is kept from readers.
    bool AccessibleIgnored() const { return accessibleIgnored_; }
    void SetAccessibleIgnored(bool ignored) { accessibleIgnored_ = ignored; }
    // A control that draws several entries, such as a list column drawn as
    // one label, is told to readers entry by entry: each part a button named
    // and placed within the control, which a reader presses through
    // PressAccessiblePart.
    struct TAccessiblePart {
        QString name;
        QRect bounds;
    };
    std::function<std::vector<TAccessiblePart>()> AccessibleParts;
    std::function<void(int part)> PressAccessiblePart;

    virtual bool IsWindowed() const { return false; }
    // Drawn controls paint themselves into the form's painter, in form
    // coordinates, clipped to their bounds.
    virtual void Paint(QPainter& painter) { (void)painter; }

  protected:
    // Repaints the control's own rectangle, and nothing else.
    void Invalidate();
    virtual void BoundsChanged(const QRect& oldBounds);
    virtual void VisibilityChanged();
    virtual void CursorChanged() {}
    // The screen's cursor table changed; controls with widgets show it anew.
    virtual void CursorsChanged() {}

    friend class TForm;
    friend class FormAccessible;

  private:
    TForm& form_;
    QRect bounds_;
    bool visible_ = true;
    int cursor_ = 0;
    QAccessible::Role accessibleRole_ = QAccessible::NoRole;
    QString accessibleName_;
    bool accessibleIgnored_ = false;
    // The drawn control's interface, made when a reader first asks for it.
    QAccessible::Id accessibleId_ = 0;
    // Its parts' interfaces, made as readers ask for them.
    std::vector<QAccessible::Id> partIds_;
};

}  // namespace Ui
