#include "ui/FormAccessible.h"

#include <QTextEdit>
#include <QWindow>

#include "ui/DocumentAccessible.h"
#include "ui/TForm.h"
#include "ui/TRichEdit.h"
#include "ui/TWinControl.h"

namespace Ui {

namespace {

// A drawn control that acts as a button can be pressed by a reader: the
// press runs what a click of the mouse runs.
class ControlAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    explicit ControlAccessible(TControl& control) : control_(control) {}

    bool isValid() const override { return true; }
    // A drawn control is no object of its own. Naming its form here would
    // make Qt hand out this interface for the form.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return control_.Form().windowHandle(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(&control_.Form());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? control_.AccessibleName() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const QRect bounds = control_.BoundsRect();
        return QRect(control_.Form().mapToGlobal(bounds.topLeft()), bounds.size());
    }
    QAccessible::Role role() const override { return control_.AccessibleRole(); }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !control_.Visible() || !control_.Form().isVisible();
        if (control_.AccessibleRole() != QAccessible::Button) {
            state.readOnly = true;
        } else {
            state.focusable = true;
        }
        state.focused = control_.Form().KeyboardSelection() == &control_;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface &&
            control_.AccessibleRole() == QAccessible::Button) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && control_.Visible()) {
            control_.Form().ClickControl(control_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    TControl& control_;
};

}  // namespace

FormAccessible::FormAccessible(TForm* form) : QAccessibleWidget(form, QAccessible::Window) {}

void FormAccessible::Install() {
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (auto* form = dynamic_cast<TForm*>(object)) {
                return new FormAccessible(form);
            }
            if (TRichEdit::IsBoxWidget(object)) {
                return new DocumentAccessible(static_cast<QTextEdit*>(object));
            }
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}

TForm* FormAccessible::Form() const {
    return static_cast<TForm*>(widget());
}

QAccessibleInterface* FormAccessible::Of(TControl& control) {
    if (control.accessibleId_ == 0) {
        control.accessibleId_ =
            QAccessible::registerAccessibleInterface(new ControlAccessible(control));
    }
    return QAccessible::accessibleInterface(control.accessibleId_);
}

void FormAccessible::Forget(TControl& control) {
    if (control.accessibleId_ != 0) {
        QAccessible::deleteAccessibleInterface(control.accessibleId_);
        control.accessibleId_ = 0;
    }
}

std::vector<QAccessibleInterface*> FormAccessible::Children() const {
    std::vector<QAccessibleInterface*> children;
    for (const auto& control : Form()->Controls()) {
        if (!control->Visible() || control->AccessibleIgnored()) {
            continue;
        }
        if (control->IsWindowed()) {
            if (QWidget* widget = static_cast<TWinControl&>(*control).Widget()) {
                children.push_back(QAccessible::queryAccessibleInterface(widget));
            }
        } else if (control->AccessibleRole() != QAccessible::NoRole) {
            children.push_back(Of(*control));
        }
    }
    return children;
}

int FormAccessible::childCount() const {
    return static_cast<int>(Children().size());
}

QAccessibleInterface* FormAccessible::child(int index) const {
    const std::vector<QAccessibleInterface*> children = Children();
    return index >= 0 && index < static_cast<int>(children.size())
               ? children[static_cast<std::size_t>(index)]
               : nullptr;
}

int FormAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const std::vector<QAccessibleInterface*> children = Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i] == child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QAccessibleInterface* FormAccessible::focusChild() const {
    if (TControl* selected = Form()->KeyboardSelection()) {
        return Of(*selected);
    }
    return QAccessibleWidget::focusChild();
}

void FormAccessible::AnnounceFocus(TControl& control) {
    QAccessibleEvent event(Of(control), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

QAccessibleInterface* FormAccessible::childAt(int x, int y) const {
    const std::vector<QAccessibleInterface*> children = Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->rect().contains(x, y)) {
            return *it;
        }
    }
    return nullptr;
}

}  // namespace Ui
