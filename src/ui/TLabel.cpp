/*
 * Draws a caption of bytes in a resolved font and keeps the label's size in step with it. Changes
 * to text, font, alignment, wrapping, pitch or auto-size go through Changed, which resizes the
 * label only when it sizes itself and then repaints. Changes to layout, colour and transparency
 * only repaint. Sizing and painting share one LayOut routine, so the rows measured are the rows
 * drawn.
 */
#include "ui/TLabel.h"

#include <QPainter>
#include <algorithm>

#include "ui/FontResolver.h"
#include "ui/TextDecoder.h"
#include "ui/TextLayout.h"

namespace Ui {

TLabel::TLabel(TForm& form) : TControl(form) {
    // A change to any font property resizes and repaints along the same path as a caption change.
    font_.OnChange = [this] { Changed(); };
}

void TLabel::Changed() {
    AdjustBounds();
    Invalidate();
}

void TLabel::SetCaption(std::string caption) {
    if (Assign(caption_, std::move(caption))) {
        Changed();
    }
}

void TLabel::SetAlignment(TAlignment alignment) {
    // Alignment resizes too, because AdjustBounds anchors a right-justified label at its right
    // edge.
    if (Assign(alignment_, alignment)) {
        Changed();
    }
}

void TLabel::SetLayout(TTextLayout layout) {
    // Vertical layout only moves the rows within the box, so it needs no resize.
    if (Assign(layout_, layout)) {
        Invalidate();
    }
}

void TLabel::SetWordWrap(bool wordWrap) {
    if (Assign(wordWrap_, wordWrap)) {
        Changed();
    }
}

void TLabel::SetTransparent(bool transparent) {
    if (Assign(transparent_, transparent)) {
        Invalidate();
    }
}

void TLabel::SetColor(TColor color) {
    if (Assign(color_, color)) {
        Invalidate();
    }
}

void TLabel::SetAutoSize(bool autoSize) {
    if (Assign(autoSize_, autoSize)) {
        Changed();
    }
}

void TLabel::SetRowPitch(int rowPitch) {
    if (Assign(rowPitch_, rowPitch)) {
        Changed();
    }
}

QString TLabel::Text() const {
    return ReadableText(caption_, font_.Charset(), font_.Name());
}

QAccessible::Role TLabel::AccessibleRole() const {
    if (const QAccessible::Role role = TControl::AccessibleRole(); role != QAccessible::NoRole) {
        return role;
    }
    return OnClick ? QAccessible::Button : QAccessible::StaticText;
}

// The caption's line breaks are carriage returns, as the old platform drew
// them; readers take line ends.
QString TLabel::AccessibleName() const {
    const QString name = TControl::AccessibleName();
    if (!name.isEmpty()) {
        return name;
    }
    QString text = Text();
    // The pairs are replaced first, so that a CR LF becomes one line end and not two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

int TLabel::RowHeight(const QFontMetrics& metrics) const {
    return rowPitch_ > 0 ? rowPitch_ : metrics.height();
}

void TLabel::AdjustBounds() {
    if (!autoSize_) {
        return;
    }
    const TResolvedFont& resolved = ResolveFont(font_);
    // An empty label keeps the size of one blank row, so it can still be hit.
    const TLaidOutText text = LayOut(resolved, caption_.empty() ? std::string(" ") : caption_);
    // With word wrap on, the rows are broken at the box's width as it stands before this resize.
    int widest = 0;
    for (const QString& row : text.rows) {
        widest = std::max(widest, resolved.metrics.horizontalAdvance(row));
    }
    const int height = static_cast<int>(text.rows.size()) * text.rowHeight;
    // A right-aligned label keeps its right edge where it was.
    const int left = alignment_ == TAlignment::taRightJustify ? Left() + Width() - widest : Left();
    // Example: a right-justified label at left 50 and width 80 whose widest row is now 60 moves to
    // left 70, so its right edge stays at 130.
    SetBounds(left, Top(), widest, height);
}

int TLabel::RowWidth(const QString& row) const {
    return ResolveFont(font_).metrics.horizontalAdvance(row);
}

TLabel::TLaidOutText TLabel::LayOut() const {
    return LayOut(ResolveFont(font_), caption_);
}

TLabel::TLaidOutText TLabel::LayOut(const TResolvedFont& resolved, const std::string& text) const {
    TLaidOutText laidOut;
    laidOut.rows = LayoutRows(text, resolved.encoding, resolved.metrics, wordWrap_, Width());
    laidOut.rowHeight = RowHeight(resolved.metrics);
    laidOut.ascent = resolved.metrics.ascent();
    return laidOut;
}

void TLabel::Paint(QPainter& painter) {
    const QRect box = BoundsRect();
    if (!transparent_) {
        painter.fillRect(box, ToQColor(color_));
    }
    const TResolvedFont& resolved = ResolveFont(font_);
    const TLaidOutText text = LayOut(resolved, caption_);
    const int textHeight = static_cast<int>(text.rows.size()) * text.rowHeight;
    int y = box.top();
    if (layout_ == TTextLayout::tlCenter) {
        // Example: a box 40 high holding two rows of 15 starts the text at top + 5; text taller
        // than the box gives a negative offset and spills over both edges.
        y += (box.height() - textHeight) / 2;
    } else if (layout_ == TTextLayout::tlBottom) {
        y += box.height() - textHeight;
    }
    painter.setFont(resolved.font);
    painter.setPen(ToQColor(font_.Color()));
    for (const QString& row : text.rows) {
        int x = box.left();
        if (alignment_ != TAlignment::taLeftJustify) {
            const int free = box.width() - resolved.metrics.horizontalAdvance(row);
            // A centred row takes half the free width, truncated toward zero; a right-justified
            // row takes all of it, so a row wider than the box starts left of the box.
            x += alignment_ == TAlignment::taCenter ? free / 2 : free;
        }
        // drawText places text by its baseline, so the ascent is added to the row's top.
        painter.drawText(QPoint(x, y + text.ascent), row);
        y += text.rowHeight;
    }
}

}  // namespace Ui
