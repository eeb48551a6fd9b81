#include "ui/FormAccessible.h"

#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <utility>

#include "ui/DocumentAccessible.h"
#include "ui/TApplication.h"
#include "ui/TForm.h"
#include "ui/TRichEdit.h"
#include "ui/TWinControl.h"

namespace Ui {

namespace {

// A drawn control, or one part of it, as a reader sees it. One that acts as
// a button can be pressed: the press runs what a click of the mouse runs, or
// what the control's page does for a pressed part.
class ControlAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    ControlAccessible(TControl& control, int part) : control_(control), part_(part) {}

    // A part the control no longer draws is told of no more.
    bool isValid() const override { return part_ < 0 || Part().has_value(); }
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
        if (t != QAccessible::Name) {
            return QString();
        }
        if (part_ < 0) {
            return control_.AccessibleName();
        }
        const auto part = Part();
        return part ? part->name : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const auto part = Part();
        const QRect bounds =
            part ? part->bounds.translated(control_.BoundsRect().topLeft()) : control_.BoundsRect();
        return QRect(control_.Form().mapToGlobal(bounds.topLeft()), bounds.size());
    }
    QAccessible::Role role() const override {
        return part_ < 0 ? control_.AccessibleRole() : QAccessible::Button;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !control_.Visible() || !control_.Form().isVisible();
        if (role() != QAccessible::Button) {
            state.readOnly = true;
        } else {
            state.focusable = true;
        }
        state.focused = control_.Form().KeyboardSelection() == &control_ &&
                        control_.Form().KeyboardPart() == part_;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface && role() == QAccessible::Button) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // The press runs once the reader's request is answered: one that opens a
    // modal page would hold the answer until the page closed.
    void doAction(const QString& actionName) override {
        if (actionName != pressAction() || !Pressable(control_)) {
            return;
        }
        TControl* control = &control_;
        const int part = part_;
        QTimer::singleShot(0, &control_.Form(), [control, part] { Press(*control, part); });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    // Not while a modal window stands above the control's form: the mouse
    // cannot press it then either.
    static bool Pressable(const TControl& control) {
        return control.Visible() && control.Form().TakesInput();
    }

    static std::optional<TControl::TAccessiblePart> PartOf(const TControl& control, int part) {
        if (part < 0 || !control.AccessibleParts) {
            return std::nullopt;
        }
        const std::vector<TControl::TAccessiblePart> parts = control.AccessibleParts();
        if (static_cast<std::size_t>(part) >= parts.size()) {
            return std::nullopt;
        }
        return parts[static_cast<std::size_t>(part)];
    }

    // What the state of the form allows when the press comes to run.
    static void Press(TControl& control, int part) {
        if (!Pressable(control)) {
            return;
        }
        if (part < 0) {
            control.Form().ClickControl(control);
        } else if (const auto press = control.PressAccessiblePart; press && PartOf(control, part)) {
            Guarded([&] { press(part); });
        }
    }

    std::optional<TControl::TAccessiblePart> Part() const { return PartOf(control_, part_); }

    TControl& control_;
    const int part_;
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

QAccessibleInterface* FormAccessible::Of(TControl& control, int part) {
    QAccessible::Id* id = &control.accessibleId_;
    if (part >= 0) {
        if (control.partIds_.size() <= static_cast<std::size_t>(part)) {
            control.partIds_.resize(static_cast<std::size_t>(part) + 1, 0);
        }
        id = &control.partIds_[static_cast<std::size_t>(part)];
    }
    if (*id == 0) {
        *id = QAccessible::registerAccessibleInterface(new ControlAccessible(control, part));
    }
    return QAccessible::accessibleInterface(*id);
}

void FormAccessible::Forget(TControl& control) {
    for (const QAccessible::Id id : control.partIds_) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    control.partIds_.clear();
    if (control.accessibleId_ != 0) {
        QAccessible::deleteAccessibleInterface(control.accessibleId_);
        control.accessibleId_ = 0;
    }
}

namespace {

// A drawn control that neither says nor does anything, such as a label with
// an empty caption or a picture no page names, would only be read out as
// its kind.
bool TellsNothing(const TControl& control) {
    return !control.IsWindowed() && !control.AccessibleParts &&
           control.AccessibleRole() != QAccessible::Button && control.AccessibleName().isEmpty();
}

// The controls a reader is told of, in reading order: row by row from the
// top, left to right within a row.
std::vector<TControl*> ToldControls(const TForm& form) {
    std::vector<TControl*> told;
    for (const auto& control : form.Controls()) {
        if (control->Visible() && !control->AccessibleIgnored() &&
            (control->IsWindowed() || control->AccessibleParts ||
             control->AccessibleRole() != QAccessible::NoRole) &&
            !TellsNothing(*control)) {
            told.push_back(control.get());
        }
    }
    std::stable_sort(told.begin(), told.end(), [](const TControl* a, const TControl* b) {
        return std::pair(a->Top(), a->Left()) < std::pair(b->Top(), b->Left());
    });
    return told;
}

}  // namespace

std::vector<QAccessibleInterface*> FormAccessible::Children() const {
    std::vector<QAccessibleInterface*> children;
    for (TControl* control : ToldControls(*Form())) {
        if (control->IsWindowed()) {
            if (QWidget* widget = static_cast<TWinControl&>(*control).Widget()) {
                children.push_back(QAccessible::queryAccessibleInterface(widget));
            }
        } else if (control->AccessibleParts) {
            const auto parts = static_cast<int>(control->AccessibleParts().size());
            for (int part = 0; part < parts; ++part) {
                children.push_back(Of(*control, part));
            }
        } else {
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
        return Of(*selected, Form()->KeyboardPart());
    }
    return QAccessibleWidget::focusChild();
}

void FormAccessible::AnnounceNameChange(TControl& control) {
    if (control.accessibleId_ != 0) {
        QAccessibleEvent event(Of(control), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QString FormAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && !Form()->AccessibleName().isEmpty()) {
        return Form()->AccessibleName();
    }
    return QAccessibleWidget::text(t);
}

void FormAccessible::AnnounceFocus(TControl& control, int part) {
    QAccessibleEvent event(Of(control, part), QAccessible::Focus);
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
