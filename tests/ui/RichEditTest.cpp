#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DiscFixture.h"
#include "PictureFixtures.h"
#include "pictures/RichTextPictures.h"
#include "ui/FontResolver.h"
#include "ui/TForm.h"
#include "ui/TRichEdit.h"
#include "ui/TextLayout.h"

namespace {

class ArticleForm : public Ui::TForm {
  public:
    ArticleForm() : Ui::TForm(nullptr) {
        SetClientSize(400, 400);
        Article = Add<Ui::TRichEdit>("Article");
        Article->SetBounds(4, 14, 349, 370);
        Article->SetPictureSource(Pictures::RichTextPicture);
    }

    Ui::TRichEdit* Article;
};

// Loads an article file written byte for byte and returns its box.
class RichEdit : public ::testing::Test {
  protected:
    Ui::TRichEdit& Load(const std::string& bytes, const char* name = "article.rtf") {
        disc.Write(name, bytes);
        form.Article->LoadFromFile(name);
        return *form.Article;
    }

    // The format of the character at a position of the text.
    QTextCharFormat FormatAt(int position) const {
        QTextCursor cursor(const_cast<QTextDocument*>(form.Article->Document()));
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    Testing::DiscFixture disc;
    ArticleForm form;
};

TEST_F(RichEdit, ReadsTextInTheCodePagesTheFileNames) {
    const struct {
        const char* what;
        std::string rtf;
        const char* expected;  // UTF-8
    } rows[] = {
        {"Cyrillic font",
         "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 "
         "\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}",
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        {"Western font in a Cyrillic document",
         "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 caf\\'e9}",
         "caf\xC3\xA9"},
        {"Unicode escapes skip their fallback", "{\\rtf1\\uc1 \\u1055?\\u-3934?x}",
         "\xD0\x9F\xEF\x82\xA2x"},
        {"named characters", "{\\rtf1 \\ldblquote a\\rdblquote \\emdash b\\~c}",
         "\xE2\x80\x9C"
         "a\xE2\x80\x9D\xE2\x80\x94"
         "b\xC2\xA0"
         "c"},
        {"unbalanced braces keep what was read", "{\\rtf1 {\\b unfinished", "unfinished"},
    };
    for (const auto& row : rows) {
        // The raw text keeps the non-breaking space that plain text turns into a space.
        QString text = Load(row.rtf).Document()->toRawText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        EXPECT_EQ(text, QString::fromUtf8(row.expected)) << row.what;
    }
}

TEST_F(RichEdit, AFileThatIsNotRtfIsReadAsPlainText) {
    Ui::TRichEdit& box = Load("{rtf1 not quite\r\n\xCF\xF0\xE8\xE2\xE5\xF2", "looks.rtf");
    EXPECT_EQ(
        box.PlainText(),
        QString::fromUtf8("{rtf1 not quite\n\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"));
    EXPECT_EQ(box.LineCount(), 2);
}

TEST_F(RichEdit, KeepsCharacterFormats) {
    Load(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200\\green0\\blue0;\\red0\\green0"
        "\\blue255;}\\f0\\fs20 plain \\b bold\\b0  \\i it\\i0  \\ul line\\ulnone  \\cf1 red\\cf0 "
        " \\highlight2 lit\\highlight0  \\fs40 big\\par}");
    const QString text = form.Article->PlainText();
    const auto at = [&](const char* word) {
        return FormatAt(static_cast<int>(text.indexOf(word)));
    };
    EXPECT_FALSE(at("plain").font().bold());
    EXPECT_EQ(at("plain").font().pixelSize(), 13);  // 10 points at 96 pixels an inch
    EXPECT_TRUE(at("bold").font().bold());
    EXPECT_TRUE(at("it").font().italic());
    EXPECT_TRUE(at("line").font().underline());
    EXPECT_EQ(at("red").foreground().color(), QColor(200, 0, 0));
    EXPECT_EQ(at("plain").foreground().color(), QColor(Qt::black));
    EXPECT_EQ(at("lit").background().color(), QColor(0, 0, 255));
    EXPECT_EQ(at("big").font().pixelSize(), 27);
    EXPECT_EQ(at("plain").font().family(), QStringLiteral("Arial"));
}

// A row's cells lie side by side: one line of the article, not two.
TEST_F(RichEdit, LaysTablesOutAsTables) {
    Ui::TRichEdit& box = Load(
        "{\\rtf1 before\\par\\trowd\\cellx1440\\cellx4320 A\\cell B\\cell\\row"
        "\\trowd\\cellx1440\\cellx4320 C\\cell D\\cell\\row after\\par}");
    QTextCursor cursor(const_cast<QTextDocument*>(box.Document()));
    cursor.setPosition(static_cast<int>(box.PlainText().indexOf('A')));
    QTextTable* table = cursor.currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    const auto cellText = [&](int row, int column) {
        QTextCursor inCell = table->cellAt(row, column).firstCursorPosition();
        inCell.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        return inCell.selectedText();
    };
    EXPECT_EQ(cellText(0, 1), "B");
    EXPECT_EQ(cellText(1, 0), "C");
    EXPECT_EQ(table->format().columnWidthConstraints().at(1).rawValue(), (4320 - 1440) / 15);
    EXPECT_EQ(box.LineCount(), 4);
}

// Cells start at the row's top whatever the size of their text: a row of a
// small and a large cell is one line, as a row of equal cells is.
TEST_F(RichEdit, ARowOfCellsInDifferentSizesIsOneLine) {
    Ui::TRichEdit& box = Load(
        "{\\rtf1 before\\par\\trowd\\cellx1440\\cellx4320\\fs16 A\\cell\\fs72 B\\cell\\row"
        "\\fs24 after\\par}");
    EXPECT_EQ(box.LineCount(), 3);
}

TEST_F(RichEdit, DrawsPicturesAtTheirGoalSize) {
    Ui::TRichEdit& box = Load("{\\rtf1 a{\\pict\\pngblip\\picw4\\pich2\\picwgoal600\\pichgoal300 " +
                              RedPngHex() + "}b}");
    QTextCursor cursor(const_cast<QTextDocument*>(box.Document()));
    cursor.setPosition(2);
    const QTextImageFormat image = cursor.charFormat().toImageFormat();
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(image.width(), 40);
    EXPECT_EQ(image.height(), 20);
    const QImage drawn =
        box.Document()->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    ASSERT_EQ(drawn.size(), QSize(40, 20));
    EXPECT_EQ(drawn.pixel(20, 10), qRgb(255, 0, 0));
}

TEST_F(RichEdit, FitsPicturesToTheTextAndDrawsUnsizedOnesAtTheirOwnSize) {
    const struct {
        const char* what;
        std::string keywords;
        QSize expected;
    } rows[] = {
        // 6000 twips are 400 pixels, wider than the 346 the text has.
        {"wider than the text", "\\picwgoal6000\\pichgoal1500", QSize(346, 86)},
        {"no size at all", "", QSize(4, 2)},
    };
    for (const auto& row : rows) {
        Ui::TRichEdit& box =
            Load("{\\rtf1 a{\\pict\\pngblip" + row.keywords + " " + RedPngHex() + "}b}");
        QTextCursor cursor(const_cast<QTextDocument*>(box.Document()));
        cursor.setPosition(2);
        const QTextImageFormat image = cursor.charFormat().toImageFormat();
        ASSERT_TRUE(image.isValid()) << row.what;
        EXPECT_EQ(QSize(static_cast<int>(image.width()), static_cast<int>(image.height())),
                  row.expected)
            << row.what;
    }
}

// A picture passing through to the one read, counting its drawings.
class CountingGraphic : public Ui::TGraphic {
  public:
    CountingGraphic(std::shared_ptr<const Ui::TGraphic> inner, int& draws)
        : inner_(std::move(inner)), draws_(draws) {}
    int Width() const override { return inner_->Width(); }
    int Height() const override { return inner_->Height(); }
    bool Transparent() const override { return inner_->Transparent(); }
    void Draw(QPainter& painter, const QRect& dest) const override {
        ++draws_;
        inner_->Draw(painter, dest);
    }

  private:
    std::shared_ptr<const Ui::TGraphic> inner_;
    int& draws_;
};

TEST_F(RichEdit, ReadsAndDrawsEachPictureOnce) {
    const struct {
        const char* what;
        std::string keywords;
    } rows[] = {
        {"no size at all", ""},
        {"a goal size", "\\picwgoal600\\pichgoal300"},
        {"wider than the text", "\\picwgoal6000\\pichgoal1500"},
    };
    for (const auto& row : rows) {
        int reads = 0;
        int draws = 0;
        form.Article->SetPictureSource([&](const RichText::Picture& picture) {
            ++reads;
            return std::make_shared<CountingGraphic>(Pictures::RichTextPicture(picture), draws);
        });
        Load("{\\rtf1 a{\\pict\\pngblip" + row.keywords + " " + RedPngHex() + "}b}");
        EXPECT_EQ(reads, 1) << row.what;
        EXPECT_EQ(draws, 1) << row.what;
    }
}

// Symbol text arrives at the private code points. A face that draws those
// keeps them; where none does (the face is missing, or installed under that
// name but laid out by Unicode, as the PostScript Symbol stand-ins are), the
// Symbol face's Greek letters and signs and the other faces' bullets are drawn
// from Unicode in a substitute face, and a byte without a sign as that face
// draws it.
TEST_F(RichEdit, DrawsSymbolTextByTheCodesItsFaceDraws) {
    ASSERT_GE(QFontDatabase::addApplicationFont(QStringLiteral(DEMOCD_TEST_SYMBOL_FONT)), 0);
    if (Ui::DrawsSymbolCodes(QStringLiteral("Symbol"))) {
        GTEST_SKIP() << "a Symbol face made for Windows is installed and draws its own signs";
    }
    const struct {
        const char* what;
        const char* body;
        const char16_t* text;
    } rows[] = {
        {"Greek and signs", "\\f0 abgW\\'b3\\'b9\\'a5", u"αβγΩ≥≠∞"},
        {"a bulleted paragraph as WordPad writes it", "{\\pntext\\f0\\'b7\\tab}\\f2 Item",
         u"•\tItem"},
        {"a list item as Word writes it", "{\\listtext\\f1\\'a7\\tab}\\f2 Item", u"▪\tItem"},
        {"bytes without a sign", "\\f0\\'f0\\f1 J", u"ðJ"},
        {"a face that draws the codes itself", "\\f3 a\\'b7", u"\uF061\uF0B7"},
    };
    for (const auto& row : rows) {
        const Ui::TRichEdit& box =
            Load(std::string("{\\rtf1{\\fonttbl{\\f0\\fcharset2 Symbol;}{\\f1\\fcharset2 "
                             "Wingdings;}{\\f2 Arial;}{\\f3\\fcharset2 Test Pi;}}") +
                 row.body + "}");
        EXPECT_EQ(box.PlainText(), QString::fromUtf16(row.text)) << row.what;
        // The face the first character is drawn in carries its glyph.
        EXPECT_TRUE(QRawFont::fromFont(FormatAt(0).font()).supportsCharacter(box.PlainText()[0]))
            << row.what;
    }
}

// Qt's line breaking grows with the square of a word's length; a word of
// a hundred thousand letters would keep the page from opening for seconds.
TEST(TextLayout, LongWordsGetBreakOpportunities) {
    const QString word(1000, QLatin1Char('A'));
    const QString broken =
        Ui::BreakLongWords(word + QLatin1Char(' ') + QString(10, QLatin1Char('B')));
    EXPECT_EQ(broken.count(QChar(0x200B)), 3);
    EXPECT_EQ(broken.indexOf(QChar(0x200B)), 256);
    EXPECT_EQ(QString(broken).remove(QChar(0x200B)),
              word + QLatin1Char(' ') + QString(10, QLatin1Char('B')));
    EXPECT_EQ(Ui::BreakLongWords(QStringLiteral("short words stay")),
              QStringLiteral("short words stay"));
}

}  // namespace
