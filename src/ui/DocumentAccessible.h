#pragma once

#include <QAccessibleWidget>

class QTextEdit;

namespace Ui {

// The article box as a screen reader sees it: a read-only document whose
// text can be read, never edited, selected or scrolled, since the page alone
// moves the box and keeps count of how far. The focus never reaches it.
class DocumentAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit DocumentAccessible(QTextEdit* box);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    // Named for what it is: the box has no caption of its own.
    QString text(QAccessible::Text t) const override;
    // Qt's widgets offer to take the focus, which the box must never have.
    QStringList actionNames() const override { return {}; }
    void doAction(const QString&) override {}
    // The text is read through the text interface; the box's viewport and
    // hidden scroll bars are no parts of the document.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* startOffset, int* endOffset) const override;
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void scrollToSubstring(int, int) override {}

  private:
    QTextEdit* Box() const;
};

}  // namespace Ui
