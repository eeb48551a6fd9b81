#pragma once

#include <QTextEdit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/RichTextLayout.h"
#include "ui/TFont.h"
#include "ui/TWinControl.h"

namespace Ui {

// The scroll requests the box takes, with the old platform's numbers.
enum TScrollRequest { SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_TOP = 6, SB_BOTTOM = 7 };

// The read-only rich-text box of the item page: white, borderless, a 1-pixel
// inner margin, lines wrapped at its width, no scroll bars, no caret. It
// never scrolls by itself, by wheel or by keys: the page scrolls it and
// keeps its own count of how far.
class TRichEdit : public TWinControl {
  public:
    explicit TRichEdit(TForm& form);

    // The font of text that brings none of its own: a plain-text file.
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }

    // Draws the pictures of rich text.
    void SetPictureSource(TRichTextPictureSource pictures);

    // Leaves one empty line.
    void Clear();
    // Reads a file the disc names: as rich text when it begins as RTF does,
    // whatever its name, and otherwise as plain text in the disc's code
    // page, in which CR LF, a lone LF and a lone CR each end a line. A file
    // that cannot be opened raises an error and leaves the box as it was.
    void LoadFromFile(const std::string& fileName);
    // Far more than any article; what lies beyond is not read.
    static constexpr std::uintmax_t kMaxArticleBytes = 16 * 1024 * 1024;
    // The bytes of an article file as LoadFromFile reads them, at most
    // kMaxArticleBytes; nothing when the file cannot be opened.
    static std::optional<std::vector<std::uint8_t>> ReadArticle(const std::string& fileName);

    // The lines of the text as laid out at the box's width: a paragraph that
    // wraps counts as several lines, an empty last line does not count, and
    // lines side by side (the cells of a table row) count once.
    int LineCount() const;
    // Moves the view by lines: one line up (none at the top) or down, one
    // view height up, to the first line or with the last line at the top.
    // The last request followed by a page up shows the last screenful.
    void Scroll(TScrollRequest request);
    // The number, from 0, of the line at the top of the view, which may be
    // cut by the view's top edge.
    int TopLine() const;
    // Prints the whole text on the default printer, page after page, as a
    // job with the given title, without a dialog. Without a printer it
    // raises an error.
    void Print(const std::string& title) const;

    // The text as shown, and the document laid out, for tests and tools.
    QString PlainText() const;
    const QTextDocument* Document() const { return Editor()->document(); }
    // Whether the object is a box's own widget, which readers are told of
    // as a document.
    static bool IsBoxWidget(const QObject* object);

  protected:
    void BoundsChanged(const QRect& oldBounds) override;

  private:
    QTextEdit* Editor() const;
    struct LineSpan {
        int top;
        int bottom;
    };

    // A plain-text file's lines, decoded by the box's font.
    QString DecodePlainText(const std::vector<std::uint8_t>& bytes) const;
    std::unique_ptr<QTextDocument> NewDocument() const;
    void ShowDocument(std::unique_ptr<QTextDocument> document);
    // Where the lines lie, in the text's own coordinates, top to bottom.
    const std::vector<LineSpan>& Lines() const;
    struct ViewTop {
        int line;
        // Pixels of that line above the view's top edge.
        int cut;
    };
    ViewTop PageUpFrom(int line) const;
    void ScheduleViewUpdate();
    void KeepView();

    TFont font_;
    TRichTextPictureSource pictures_;
    mutable std::optional<std::vector<LineSpan>> lines_;
    ViewTop top_{0, 0};
    // Where the view stands, in pixels from the text's top.
    int viewValue_ = 0;
    bool viewUpdatePending_ = false;
};

}  // namespace Ui
