/*
 * Exposes the article box to screen readers as a read-only document reached through the text
 * interface. It maps offsets to document positions through QTextCursor, and box positions to
 * screen points through the viewport. Every cursor, selection, scroll and edit request is answered
 * as empty or ignored, so a reader can read and locate text but never move or change anything.
 */
#include "ui/DocumentAccessible.h"

#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

namespace Ui {

DocumentAccessible::DocumentAccessible(QTextEdit* box)
    : QAccessibleWidget(box, QAccessible::Document) {}

QTextEdit* DocumentAccessible::Box() const {
    return static_cast<QTextEdit*>(widget());
}

// The text interface is this same object, so a reader's text queries land on the overrides below.
void* DocumentAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State DocumentAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.editable = false;
    state.multiLine = true;
    // Cleared after taking the base state, so that a reader never offers to focus the box.
    state.focusable = false;
    state.focused = false;
    return state;
}

QString DocumentAccessible::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? QStringLiteral("Article") : QAccessibleWidget::text(t);
}

// Paragraphs and the line breaks within them read as line ends.
QString DocumentAccessible::text(int startOffset, int endOffset) const {
    const int count = characterCount();
    QTextCursor cursor(Box()->document());
    // Both ends are clamped into 0..count, so an offset past the end reads up to the end instead
    // of failing.
    cursor.setPosition(std::clamp(startOffset, 0, count));
    cursor.setPosition(std::clamp(endOffset, 0, count), QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    text.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    return text;
}

// The document's last paragraph end is no character of the text.
int DocumentAccessible::characterCount() const {
    // A document holding "ab" counts 3 characters, so 2 is reported.
    return Box()->document()->characterCount() - 1;
}

QRect DocumentAccessible::characterRect(int offset) const {
    QTextCursor cursor(Box()->document());
    cursor.setPosition(std::clamp(offset, 0, characterCount()));
    const QRect local = Box()->cursorRect(cursor);
    return QRect(Box()->viewport()->mapToGlobal(local.topLeft()), local.size());
}

int DocumentAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = Box()->viewport()->mapFromGlobal(point);
    // Points outside the visible viewport answer -1, the text interface's value for no offset.
    if (!Box()->viewport()->rect().contains(local)) {
        return -1;
    }
    return Box()->cursorForPosition(local).position();
}

QString DocumentAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = offset;
    *endOffset = offset;
    // No formatting is reported: the attribute run is empty at the offset.
    return QString();
}

void DocumentAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

}  // namespace Ui
