#include "ui/TRichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "content/DiscFile.h"
#include "richtext/RtfReader.h"
#include "ui/FontResolver.h"
#include "ui/TextLayout.h"

namespace Ui {
namespace {

constexpr int kScreenPixelsPerInch = 96;
constexpr int kInnerMargin = 1;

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
        document()->setDocumentMargin(kInnerMargin);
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

void TRichEdit::SetPictureSource(TRichTextPictureSource pictures) {
    pictures_ = std::move(pictures);
}

void TRichEdit::Clear() {
    ShowDocument(NewDocument());
}

void TRichEdit::LoadFromFile(const std::string& fileName) {
    std::optional<DiscFile> file = DiscFile::Open(fileName);
    if (!file) {
        throw std::runtime_error("Cannot open file " + fileName);
    }
    const std::vector<std::uint8_t> bytes = file->ReadAll(kMaxArticleBytes);
    std::unique_ptr<QTextDocument> document = NewDocument();
    if (const std::optional<RichText::Document> rich = RichText::ReadRtf(bytes)) {
        BuildTextDocument(*document, *rich, pictures_);
    } else {
        document->setPlainText(DecodePlainText(bytes));
    }
    ShowDocument(std::move(document));
}

// A text is built apart and then handed to the box, so that it is laid out
// once, with its final margins.
std::unique_ptr<QTextDocument> TRichEdit::NewDocument() const {
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(Editor()->document()->defaultFont());
    document->setDefaultTextOption(Editor()->document()->defaultTextOption());
    document->setDocumentMargin(kInnerMargin);
    return document;
}

// The view starts at the top. Room below the text lets the last line reach
// the top of the view, as the old box let it.
void TRichEdit::ShowDocument(std::unique_ptr<QTextDocument> document) {
    QTextFrame* root = document->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    format.setBottomMargin(Height());
    root->setFrameFormat(format);
    // The box deletes a document of its own when it takes the next one.
    document->setParent(Editor());
    Editor()->setDocument(document.release());
    lineTops_.reset();
    // The box's own cursor would otherwise keep the view at the text's end.
    Editor()->moveCursor(QTextCursor::Start);
    Editor()->verticalScrollBar()->setValue(0);
}

QString TRichEdit::DecodePlainText(const std::vector<std::uint8_t>& bytes) const {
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
    return decoded;
}

const std::vector<int>& TRichEdit::LineTops() const {
    if (lineTops_) {
        return *lineTops_;
    }
    QTextDocument* document = Editor()->document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    // Lays the whole text out now, also while the box is hidden.
    layout->documentSize();
    std::vector<int> tops;
    const QTextBlock last = document->lastBlock();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // An empty last line is no line of the text.
        if (block == last && block.length() <= 1) {
            break;
        }
        const qreal blockTop = layout->blockBoundingRect(block).top();
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            tops.push_back(qRound(blockTop + lines->lineAt(i).y()));
        }
    }
    // Lines side by side, as in the cells of a table row, are one line.
    std::sort(tops.begin(), tops.end());
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    lineTops_ = std::move(tops);
    return *lineTops_;
}

int TRichEdit::LineCount() const {
    return static_cast<int>(LineTops().size());
}

int TRichEdit::TopLine() const {
    const std::vector<int>& tops = LineTops();
    const int y = Editor()->verticalScrollBar()->value();
    const auto after = std::upper_bound(tops.begin(), tops.end(), y);
    return after == tops.begin() ? 0 : static_cast<int>(after - tops.begin()) - 1;
}

void TRichEdit::Scroll(TScrollRequest request) {
    const std::vector<int>& tops = LineTops();
    if (tops.empty()) {
        return;
    }
    const int last = static_cast<int>(tops.size()) - 1;
    int line = TopLine();
    switch (request) {
        case SB_LINEUP:
            line = std::max(line - 1, 0);
            break;
        case SB_LINEDOWN:
            line = std::min(line + 1, last);
            break;
        case SB_PAGEUP: {
            const int target = tops[static_cast<std::size_t>(line)] - Height();
            line =
                static_cast<int>(std::lower_bound(tops.begin(), tops.end(), target) - tops.begin());
            break;
        }
        case SB_TOP:
            line = 0;
            break;
        case SB_BOTTOM:
            line = last;
            break;
    }
    QScrollBar* bar = Editor()->verticalScrollBar();
    bar->setMaximum(std::max(bar->maximum(), tops[static_cast<std::size_t>(line)]));
    bar->setValue(tops[static_cast<std::size_t>(line)]);
}

// The printer works at the screen's 96 pixels to the inch, so that the
// text's pixel sizes keep their size on paper. The room kept below the text
// for scrolling is not printed.
void TRichEdit::Print(const std::string& title) const {
    if (QPrinterInfo::defaultPrinter().isNull()) {
        throw std::runtime_error("There is no default printer currently selected");
    }
    QPrinter printer(QPrinterInfo::defaultPrinter());
    printer.setResolution(kScreenPixelsPerInch);
    printer.setDocName(DecodeText(title));
    const std::unique_ptr<QTextDocument> copy(Editor()->document()->clone());
    QTextFrameFormat format = copy->rootFrame()->frameFormat();
    format.setBottomMargin(copy->documentMargin());
    copy->rootFrame()->setFrameFormat(format);
    copy->print(&printer);
}

QString TRichEdit::PlainText() const {
    return Editor()->toPlainText();
}

void TRichEdit::BoundsChanged(const QRect& oldBounds) {
    TWinControl::BoundsChanged(oldBounds);
    Editor()->setLineWrapColumnOrWidth(Width());
    QTextFrame* root = Editor()->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    format.setBottomMargin(Height());
    root->setFrameFormat(format);
    lineTops_.reset();
}

}  // namespace Ui
