/*
 * Tests the readers of the disc's content files, run against real files in a scratch folder that
 * is made the working directory. They check that reading a section's keys together agrees with
 * reading them singly, that an item tells an absent key from an empty one, and how the start
 * entry, menu entries, list entries and list pages are chosen from the files' words.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ScratchDirectory.h"
#include "content/DataFileUnit.h"
#include "disc/DiscPages.h"

namespace {

using DiscPages::TPage;

const std::string kMissing(DataFileUnit::kMissingString);

// The readers read the disc from the working directory, as the shell does.
class DiscPagesTest : public ::testing::Test {
  protected:
    // scratch_ is declared first, so its folder exists before the old working directory is saved
    // and entered.
    DiscPagesTest() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(scratch_.Path());
    }
    // The destructor body runs before the members are destroyed, so the working directory is
    // restored before the scratch folder is removed.
    ~DiscPagesTest() override { std::filesystem::current_path(previous_); }

    void Write(const std::string& name, std::string_view bytes) { scratch_.Write(name, bytes); }

    Testing::ScratchDirectory scratch_;
    std::filesystem::path previous_;
};

// Reading a section's keys in one pass must give what reading each key on its own gives, which
// the reader's own tests pin down.
TEST_F(DiscPagesTest, ReadingKeysTogetherAgreesWithReadingThemOneByOne) {
    struct Row {
        const char* description;
        std::string content;
    };
    const std::vector<Row> rows = {
        {"a key written twice", "[S]\r\nIcon=first\r\nicon=second\r\nTitleA=t\r\n"},
        {"the section written twice", "[S]\r\nIcon=a\r\n[s]\r\nTitleA=later\r\nIcon=b\r\n"},
        {"keys before any section", "Icon=x\r\n[S]\r\nTitleA=t\r\n"},
        {"a longer key starting with a shorter one", "[S]\r\nIconic=x\r\nIcon=y\r\n"},
        {"a key longer than every wanted one", "[S]\r\nimagelistandmore=x\r\nimagelist=y\r\n"},
        {"quoted and blank values", "[S]\r\nIcon = \"a b\" \r\nTitleA=\r\n"},
        {"a value beyond the reader's length", "[S]\r\nTitleA=" + std::string(3000, 'v')},
        {"another section first", "[T]\r\nIcon=no\r\n[S]\r\nIcon=yes\r\n"},
        {"no such section", "[T]\r\nIcon=no\r\n"},
        {"no file at all", ""},
    };
    // "imagelist" is longer than the other keys, so the rows can test keys that merely start with
    // a wanted one, or are longer than every wanted one.
    const std::vector<std::string_view> keys = {"Icon", "TitleA", "imagelist"};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.description);
        // An empty row is never written, so both readers face a file that does not exist; other
        // rows overwrite the same "content.d".
        const std::string file = row.content.empty() ? "absent.d" : "content.d";
        if (!row.content.empty()) {
            Write(file, row.content);
        }
        std::vector<std::string> oneByOne;
        for (const std::string_view key : keys) {
            // The single-key reader is the reference: whatever it gives for each key, the batch
            // reader must give in the same order.
            oneByOne.push_back(DataFileUnit::ReadDataString(file, "S", std::string(key)));
        }
        EXPECT_EQ(DataFileUnit::ReadDataStrings(file, "S", keys), oneByOne);
    }
}

TEST_F(DiscPagesTest, AnItemTellsAbsentKeysFromEmptyOnes) {
    // The file spells some keys in other letter cases ("icon", "Article") and leaves several
    // values empty after "=".
    Write("data/games.d",
          "[Game]\r\nTitleA=Title\r\nTitleB=\r\nicon=\r\nCaptionA=\r\nActionA=Print\r\n"
          "CaptionC=\r\nimagelist=shots\\a.il\r\nArticle=a.rtf\r\n");
    // The file is named with a backslash and the section in lower case, as content files name
    // them.
    const DiscPages::Item item = DiscPages::ReadItem("data\\games.d", "game");
    struct Row {
        const DiscPages::Value& value;
        std::string_view key;
        bool absent;
        bool empty;
    };
    const std::vector<Row> rows = {
        {item.titleA, "TitleA", false, false},
        {item.titleB, "TitleB", false, true},
        {item.infoA, "InfoA", true, false},
        {item.icon, "Icon", false, true},
        {item.buttonA.caption, "CaptionA", false, true},
        {item.buttonB.caption, "CaptionB", true, false},
        {item.captionC, "CaptionC", false, true},
        {item.article, "article", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // The key holds the reader's own spelling ("Icon", "article"), not the file's.
        EXPECT_EQ(row.value.key, row.key);
        // Absent means the key is not in the section; empty means it is written with nothing after
        // "=".
        EXPECT_EQ(row.value.IsAbsent(), row.absent);
        EXPECT_EQ(row.value.IsEmpty(), row.empty);
    }
    // An absent value reads as empty text.
    EXPECT_EQ(item.infoA.OrEmpty(), "");
    // An empty Icon names no icon.
    EXPECT_FALSE(item.NamesIcon());
    // CaptionA is present though empty, so button A shows; CaptionB is absent, so button B does
    // not.
    EXPECT_TRUE(item.buttonA.Shown());
    EXPECT_FALSE(item.buttonB.Shown());
    EXPECT_FALSE(item.buttonA.Prints()) << "only \"print\" in lower case prints";
    // CaptionC written empty gives an empty back caption; in a section that does not exist it is
    // absent, and "BACK" is used instead.
    EXPECT_EQ(item.BackCaption(), "");
    // imagelist is set in this item; the rows expect a gallery only when the argument is true.
    EXPECT_FALSE(item.ShowsGallery(false));
    EXPECT_TRUE(item.ShowsGallery(true));
    EXPECT_EQ(DiscPages::ReadItem("data\\games.d", "Other").BackCaption(), "BACK");
}

TEST_F(DiscPagesTest, TheStartEntryIsAnEntryNumberOrNone) {
    // Decimal 0 to 10 and "$A" (hex, 10) are kept; 11, negatives, words and empty text all give 0.
    const std::vector<std::pair<std::string, int>> rows = {
        {"3", 3}, {"0", 0}, {"10", 10}, {"$A", 10}, {"11", 0}, {"-1", 0}, {"three", 0}, {"", 0},
    };
    for (const auto& [written, start] : rows) {
        SCOPED_TRACE(written);
        // Each row overwrites menus.d with only that ActiveMenuItem line.
        Write("data/menus.d", "[Main]\r\nActiveMenuItem=" + written + "\r\n");
        EXPECT_EQ(DiscPages::ReadMenuSettings().StartEntry(), start);
    }
    // A Main section without the key also gives 0.
    Write("data/menus.d", "[Main]\r\n");
    EXPECT_EQ(DiscPages::ReadMenuSettings().StartEntry(), 0);
}

TEST_F(DiscPagesTest, AnEntryShowsWithCaptionAndActionAndOpensByItsLowerCaseWord) {
    struct Row {
        std::string keys;
        bool shown;
        TPage opens;
    };
    // An entry shows when Caption is present, even empty, unless it reads "###ERR"; Opens matches
    // only the lower-case words, so "List" and "web" open nothing, and it does not depend on
    // Shown.
    const std::vector<Row> rows = {
        {"Caption=A\r\nAction=about\r\n", true, TPage::About},
        {"Caption=A\r\nAction=list\r\n", true, TPage::List},
        {"Caption=A\r\nAction=item\r\n", true, TPage::Item},
        {"Caption=A\r\nAction=List\r\n", true, TPage::None},
        {"Caption=\r\nAction=web\r\n", true, TPage::None},
        {"Caption=A\r\n", false, TPage::None},
        {"Action=list\r\n", false, TPage::List},
        {"Caption=###ERR\r\nAction=list\r\n", false, TPage::List},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        Write("data/menus.d", "[Menu4]\r\n" + row.keys + "Parameter=x.d\r\n");
        const DiscPages::MenuEntry entry = DiscPages::ReadMenuEntry(4);
        EXPECT_EQ(entry.Shown(), row.shown);
        EXPECT_EQ(entry.Opens(), row.opens);
        // Parameter is taken as a file under the data folder: "x.d" becomes "data\x.d".
        EXPECT_EQ(entry.PageFile(), "data\\x.d");
    }
}

TEST_F(DiscPagesTest, ActionCChoosesTheCommandOrTheItemPage) {
    // 1 picks ActionA and 2 ActionB, with "0x2" read as 2; 3, a word, or no ActionC gives no
    // command.
    const std::vector<std::pair<std::string, const char*>> rows = {
        {"ActionC=1\r\n", "A"},     {"ActionC=2\r\n", "B"},       {"ActionC=0x2\r\n", "B"},
        {"ActionC=3\r\n", nullptr}, {"ActionC=one\r\n", nullptr}, {"", nullptr},
    };
    for (const auto& [choice, command] : rows) {
        SCOPED_TRACE(choice);
        Write("data/list.d", "[Entry]\r\n" + choice + "ActionA=A\r\nActionB=B\r\n");
        const DiscPages::ListEntry entry = DiscPages::ReadListEntry("data\\list.d", "Entry");
        if (command == nullptr) {
            EXPECT_EQ(entry.Command(), nullptr);
        } else {
            ASSERT_NE(entry.Command(), nullptr);
            EXPECT_EQ(entry.Command()->text, command);
        }
    }
}

// The first name in order is taken for "@Main"; the two columns of 19 show the next 38.
TEST_F(DiscPagesTest, AListShowsThirtyEightEntriesAfterTheFirst) {
    // Sections are named 100 upward. Worked: 45 gives 38 shown and 45 - 39 = 6 unreachable; 40
    // gives 38 and 1; 1 gives none, since its only entry is the one taken first.
    for (const std::size_t count : {0U, 1U, 2U, 39U, 40U, 45U}) {
        SCOPED_TRACE(count);
        std::string content;
        for (std::size_t n = 0; n < count; ++n) {
            content.append("[").append(std::to_string(100 + n)).append("]\r\n");
        }
        Write("data/list.d", content);
        const DiscPages::ListPage page = DiscPages::ReadListPage(
            "data\\list.d", [](std::string_view a, std::string_view b) { return a > b; });
        const std::size_t shown = count <= 1 ? 0 : std::min<std::size_t>(count - 1, 38);
        ASSERT_EQ(page.ShownEntries().size(), shown);
        EXPECT_EQ(page.UnreachableEntries().size(), count - std::min<std::size_t>(count, 39));
        if (shown > 0) {
            // Sorted by the order given: the highest number is taken for "@Main".
            EXPECT_EQ(page.ShownEntries().front(), std::to_string(100 + count - 2));
        }
        // The file has no title key, so the title must be absent rather than empty.
        EXPECT_TRUE(page.title.IsAbsent());
    }
}

}  // namespace
