#include "ui/TRichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTimer>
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

// The page keeps count of every line it scrolls, so the box must never move
// on its own: the wheel over the text is handed to the form beneath, which
// scrolls the box through its own count, keys sent to the box stop there
// (the box never has the focus, so the keyboard's keys go to the page, which
// scrolls through its count too), and the mouse selects nothing.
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
    // The text covers the whole box, so the wheel reaches it through the
    // text's area, which hands no mouse input on by itself.
    bool viewportEvent(QEvent* event) override {
        if (event->type() != QEvent::Wheel || parentWidget() == nullptr) {
            return QTextEdit::viewportEvent(event);
        }
        const auto& wheel = static_cast<const QWheelEvent&>(*event);
        QWheelEvent onForm(viewport()->mapTo(parentWidget(), wheel.position()),
                           wheel.globalPosition(), wheel.pixelDelta(), wheel.angleDelta(),
                           wheel.buttons(), wheel.modifiers(), wheel.phase(), wheel.inverted(),
                           wheel.source());
        QCoreApplication::sendEvent(parentWidget(), &onForm);
        return true;
    }
    // The box itself, under its text, never moves by the wheel.
    void wheelEvent(QWheelEvent* event) override { event->accept(); }
    void keyPressEvent(QKeyEvent* event) override { event->accept(); }
    // A drag would select text and scroll the view along with the pointer;
    // the box's handlers hear of the mouse before these run.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
};

// An article is laid out as rich text by Qt's text engine and shaped, plain
// text like the RTF runs in it, unlike the labels that are set letter by
// letter.
QFont ArticleFont(const TFont& font) {
    QFont articleFont = ResolveFont(font).font;
    articleFont.setStyleStrategy(QFont::PreferDefault);
    return articleFont;
}

}  // namespace

TRichEdit::TRichEdit(TForm& form) : TWinControl(form, new ArticleEditor()) {
    ForwardMouseOf(Editor()->viewport());
    font_.OnChange = [this] { Editor()->setFont(ArticleFont(font_)); };
    Editor()->setFont(ArticleFont(font_));
    // Qt's text box scrolls to keep its cursor in view once it lays its text
    // out, which for a first line taller than the view is that line's foot.
    QScrollBar* bar = Editor()->verticalScrollBar();
    QObject::connect(bar, &QScrollBar::valueChanged, Editor(), [this] { KeepView(); });
    QObject::connect(bar, &QScrollBar::rangeChanged, Editor(), [this] { KeepView(); });
    Clear();
}

// The view stays where the scroll requests put it.
void TRichEdit::KeepView() {
    QScrollBar* bar = Editor()->verticalScrollBar();
    if (bar->value() != viewValue_) {
        bar->setMaximum(std::max(bar->maximum(), viewValue_));
        bar->setValue(viewValue_);
    }
}

bool TRichEdit::IsBoxWidget(const QObject* object) {
    return dynamic_cast<const ArticleEditor*>(object) != nullptr;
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

std::optional<std::vector<std::uint8_t>> TRichEdit::ReadArticle(const std::string& fileName) {
    std::optional<DiscFile> file = DiscFile::Open(fileName);
    if (!file) {
        return std::nullopt;
    }
    return file->ReadAll(kMaxArticleBytes);
}

void TRichEdit::LoadFromFile(const std::string& fileName) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadArticle(fileName);
    if (!bytes) {
        throw std::runtime_error("Cannot open file " + fileName);
    }
    std::unique_ptr<QTextDocument> document = NewDocument();
    if (const std::optional<RichText::Document> rich = RichText::ReadRtf(*bytes)) {
        BuildTextDocument(*document, *rich, pictures_, Width() - 2 * kInnerMargin - 1);
    } else {
        document->setPlainText(DecodePlainText(*bytes));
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
    lines_.reset();
    top_ = {0, 0};
    viewValue_ = 0;
    // The box's own cursor would otherwise keep the view at the text's end.
    Editor()->moveCursor(QTextCursor::Start);
    KeepView();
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
    return BreakLongWords(decoded);
}

const std::vector<TRichEdit::LineSpan>& TRichEdit::Lines() const {
    if (lines_) {
        return *lines_;
    }
    QTextDocument* document = Editor()->document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    // Lays the whole text out now, also while the box is hidden.
    layout->documentSize();
    std::vector<LineSpan> spans;
    const QTextBlock last = document->lastBlock();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // An empty last line is no line of the text.
        if (block == last && block.length() <= 1) {
            break;
        }
        const qreal blockTop = layout->blockBoundingRect(block).top();
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            spans.push_back(
                {qRound(blockTop + line.y()), qRound(blockTop + line.y() + line.height())});
        }
    }
    // Lines side by side, as in the cells of a table row, are one line, as
    // tall as the tallest of them.
    std::sort(spans.begin(), spans.end(),
              [](const LineSpan& a, const LineSpan& b) { return a.top < b.top; });
    std::vector<LineSpan> merged;
    for (const LineSpan& span : spans) {
        if (!merged.empty() && merged.back().top == span.top) {
            merged.back().bottom = std::max(merged.back().bottom, span.bottom);
        } else {
            merged.push_back(span);
        }
    }
    lines_ = std::move(merged);
    return *lines_;
}

int TRichEdit::LineCount() const {
    return static_cast<int>(Lines().size());
}

int TRichEdit::TopLine() const {
    return top_.line;
}

// A page up shows the line that was at the top fully at the bottom of the
// view, with whole lines above it where they fill the view, so that after
// the request for the end it brings the whole of the last screenful into
// view. A tall line above, a picture most often, would leave room below for
// more than another line: the view is then filled to its top edge, which cuts
// through that tall line, or through the line itself where it is taller
// than the view.
TRichEdit::ViewTop TRichEdit::PageUpFrom(int line) const {
    const std::vector<LineSpan>& lines = Lines();
    const int first = lines.front().top;
    const LineSpan& bottom = lines[static_cast<std::size_t>(line)];
    // The last line's bottom stands one margin above the view's bottom edge,
    // as the first line's top stands below its top edge at the start.
    const int target = bottom.bottom - Height() + first;
    const auto found =
        std::lower_bound(lines.begin(), lines.end(), target,
                         [](const LineSpan& span, int top) { return span.top < top; });
    const int whole = static_cast<int>(found - lines.begin());
    if (whole > line) {
        return {line, target - bottom.top + first};
    }
    const int room = found->top - target;
    if (whole == 0 || room < bottom.bottom - bottom.top) {
        return {whole, 0};
    }
    const LineSpan& cut = *(found - 1);
    return {whole - 1, target - cut.top + first};
}

void TRichEdit::Scroll(TScrollRequest request) {
    const std::vector<LineSpan>& lines = Lines();
    if (lines.empty()) {
        return;
    }
    const int last = static_cast<int>(lines.size()) - 1;
    switch (request) {
        case SB_LINEUP:
            // A line cut at the top edge comes into view whole first.
            top_ = {top_.cut > 0 ? top_.line : std::max(top_.line - 1, 0), 0};
            break;
        case SB_LINEDOWN:
            top_ = {std::min(top_.line + 1, last), 0};
            break;
        case SB_PAGEUP:
            top_ = PageUpFrom(top_.line);
            break;
        case SB_TOP:
            top_ = {0, 0};
            break;
        case SB_BOTTOM:
            top_ = {last, 0};
            break;
    }
    ScheduleViewUpdate();
}

// A drag of the thumb sends a request a line; the view follows once they are
// all in, not once for each of them.
void TRichEdit::ScheduleViewUpdate() {
    if (std::exchange(viewUpdatePending_, true)) {
        return;
    }
    QTimer::singleShot(0, Editor(), [this] {
        viewUpdatePending_ = false;
        const std::vector<LineSpan>& lines = Lines();
        if (lines.empty()) {
            return;
        }
        // The line at the top stands where the first line stands at the
        // start, one margin below the edge, unless the edge cuts it.
        viewValue_ = lines[static_cast<std::size_t>(top_.line)].top - lines.front().top + top_.cut;
        KeepView();
    });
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
    printer.setColorMode(QPrinter::Color);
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
    lines_.reset();
}

}  // namespace Ui
