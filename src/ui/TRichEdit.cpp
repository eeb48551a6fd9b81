#include "ui/TRichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "content/DiscFile.h"
#include "ui/FontResolver.h"
#include "ui/TextLayout.h"

namespace Ui {
namespace {

// Far more than any article; what lies beyond is not shown.
constexpr std::uintmax_t kMaxArticleBytes = 16 * 1024 * 1024;

// The page keeps count of every line it scrolls, so the box must never move
// on its own: the wheel and the keys are handed on to the page, which
// ignores them.
class ArticleEditor : public QTextEdit {
  public:
    ArticleEditor() {
        setReadOnly(true);
        setTextInteractionFlags(Qt::NoTextInteraction);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setUndoRedoEnabled(false);
        document()->setDocumentMargin(1);
        QPalette colours = palette();
        colours.setColor(QPalette::Base, Qt::white);
        colours.setColor(QPalette::Text, Qt::black);
        setPalette(colours);
        // The box shows the cursor of the control, which the page sets.
        viewport()->unsetCursor();
        // Mouse input over the text belongs to the box alone, as a window's
        // does; it is not handed on to the form beneath.
        viewport()->setAttribute(Qt::WA_NoMousePropagation);
    }

  protected:
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

}  // namespace

TRichEdit::TRichEdit(TForm& form) : TWinControl(form, new ArticleEditor()) {
    ForwardMouseOf(Editor()->viewport());
    font_.OnChange = [this] { Editor()->setFont(ResolveFont(font_).font); };
    Editor()->setFont(ResolveFont(font_).font);
    Clear();
}

QTextEdit* TRichEdit::Editor() const {
    return static_cast<QTextEdit*>(Widget());
}

void TRichEdit::Clear() {
    Editor()->clear();
}

void TRichEdit::LoadFromFile(const std::string& fileName) {
    std::optional<DiscFile> file = DiscFile::Open(fileName);
    if (!file) {
        throw std::runtime_error("Cannot open file " + fileName);
    }
    const std::vector<std::uint8_t> bytes = file->ReadAll(kMaxArticleBytes);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const TTextEncoding encoding = ResolveFont(font_).encoding;
    const std::vector<std::string_view> lines = SplitLines(text);
    QString decoded;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            decoded += QLatin1Char('\n');
        }
        decoded += DecodeText(lines[i], encoding);
    }
    Editor()->setPlainText(decoded);
}

int TRichEdit::LineCount() const {
    QTextDocument* document = Editor()->document();
    // Lays the whole text out now, also while the box is hidden.
    document->documentLayout()->documentSize();
    int lines = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        lines += block.layout()->lineCount();
    }
    const QTextBlock last = document->lastBlock();
    if (last.isValid() && last.length() <= 1 && lines > 0) {
        --lines;
    }
    return lines;
}

void TRichEdit::Print(const std::string& title) const {
    if (QPrinterInfo::defaultPrinter().isNull()) {
        throw std::runtime_error("There is no default printer currently selected");
    }
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setDocName(DecodeText(title));
    Editor()->document()->print(&printer);
}

QString TRichEdit::PlainText() const {
    return Editor()->toPlainText();
}

void TRichEdit::BoundsChanged(const QRect& oldBounds) {
    TWinControl::BoundsChanged(oldBounds);
    Editor()->setLineWrapColumnOrWidth(Width());
}

}  // namespace Ui
