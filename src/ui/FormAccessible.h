#pragma once

#include <QAccessibleWidget>
#include <vector>

namespace Ui {

class TControl;
class TForm;

// A form as a screen reader sees it: its visible controls, back to front,
// drawn ones included, which Qt knows nothing of since the form paints them.
// It also makes the interfaces of the article boxes.
class FormAccessible : public QAccessibleWidget {
  public:
    explicit FormAccessible(TForm* form);

    // Makes Qt ask for this interface for every form.
    static void Install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    // The control the keyboard selected, else the widget with the focus.
    QAccessibleInterface* focusChild() const override;

    // The interface of a drawn control, or of one of its parts, made once and
    // kept until the control goes.
    static QAccessibleInterface* Of(TControl& control, int part = -1);
    static void Forget(TControl& control);

    // Tells screen readers that the keyboard moved the selection to a drawn
    // control, or a part of it, as a focus event on it.
    static void AnnounceFocus(TControl& control, int part = -1);
    // Tells screen readers that a drawn control they were told of has a new
    // name, such as the gallery picture's number.
    static void AnnounceNameChange(TControl& control);

    // The form's name for readers: the page's own where it gives one, else
    // its window's title.
    QString text(QAccessible::Text t) const override;

  private:
    TForm* Form() const;
    std::vector<QAccessibleInterface*> Children() const;
};

}  // namespace Ui
