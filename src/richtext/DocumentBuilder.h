#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "richtext/RichTextDocument.h"

namespace RichText {

// Assembles the document as the reader meets its parts: inline items go into the paragraph being
// read, a paragraph's end puts it in the document or, in a table, in the cell being read, and
// cells and rows gather into a table until a paragraph outside any table ends it.
//
// The document may take no more memory than its budget. A file of a few bytes a paragraph, each
// paragraph with many tab stops, or of a few bytes a run, each run with a long font name, could
// otherwise make the model a hundred times larger than the file. Once the budget is spent, the
// builder takes nothing more, and what it holds stays well formed.
class DocumentBuilder {
  public:
    // Far more than the largest article a disc brings, pictures included.
    static constexpr std::size_t kDefaultBudget = std::size_t{128} << 20;

    explicit DocumentBuilder(std::size_t budget = kDefaultBudget) : budget_(budget) {}

    // Where inline items go: the paragraph's text, or its list prefix (\pntext, \listtext).
    enum class Target { Text, Prefix };

    // Text next to a run of the same format joins that run.
    void AppendText(Target target, std::u16string_view text, const CharacterFormat& format);
    void AppendTab(Target target);
    void AppendLineBreak();
    void AppendPicture(Target target, Picture picture);

    // Ends the paragraph being read, giving it its format; inTable puts it in the cell being read.
    void EndParagraph(const ParagraphFormat& format, bool inTable);
    // Ends the paragraph being read and the cell that holds it.
    void EndCell(const ParagraphFormat& format);

    // The row definition: \trowd starts a new one, which the words after it fill in. It stays
    // in force for the rows after it until the next \trowd.
    void ResetRowDefinition();
    void SetRowLeft(int left) { definition_.left = left; }
    void SetCellGap(int gap) { definition_.cellGap = gap; }
    void AddCellBoundary(int boundary) { definition_.boundaries.push_back(boundary); }

    // Ends the row: the cells read since the last row become a row with the boundaries of the
    // definition. Content after the last cell forms one more cell, a paragraph of this format.
    void EndRow(const ParagraphFormat& format);

    // Whether the budget ran out, so that some of the document was left out.
    bool BudgetSpent() const { return budgetSpent_; }

    // Closes what is still open, keeping a paragraph that was not ended when it holds anything,
    // and hands over the document's blocks.
    std::vector<Block> Finish(const ParagraphFormat& format, bool inTable);

  private:
    struct RowDefinition {
        int left = 0;
        int cellGap = 0;
        std::vector<int> boundaries;
    };

    std::vector<Inline>& Items(Target target);
    // Takes bytes from the budget; false, taking nothing, when they do not fit.
    bool Spend(std::size_t bytes);
    bool HasOpenParagraph() const;
    void CloseTable();

    Paragraph paragraph_;
    std::vector<Paragraph> cellParagraphs_;
    std::vector<TableCell> rowCells_;
    Table table_;
    std::vector<Block> blocks_;
    RowDefinition definition_;
    std::size_t budget_;
    bool budgetSpent_ = false;
    bool finishing_ = false;
};

}  // namespace RichText
