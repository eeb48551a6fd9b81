#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DiscFixture.h"
#include "FormProbe.h"
#include "itempage/ItemFormUnit.h"
#include "mainmenu/MainFormUnit.h"
#include "pages/AboutFormUnit.h"
#include "pages/ListFormUnit.h"
#include "shell/SysReq.h"

namespace {

// "ИГРЫ" and "Привет" in Windows-1251, as the disc stores them.
constexpr const char* kGamesCp1251 = "\xC8\xC3\xD0\xDB";
constexpr const char* kHelloCp1251 = "\xCF\xF0\xE8\xE2\xE5\xF2";
const QString kGames = QString::fromUtf8("\xD0\x98\xD0\x93\xD0\xA0\xD0\xAB");
const QString kHello = QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");

struct Node {
    QAccessible::Role role;
    QString name;
};

// The form's accessible children that a reader is told are there.
std::vector<Node> Tree(QWidget& form) {
    std::vector<Node> nodes;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&form);
    EXPECT_NE(root, nullptr);
    if (root == nullptr) {
        return nodes;
    }
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        EXPECT_EQ(root->indexOfChild(child), i);
        EXPECT_EQ(child->parent(), root);
        if (!child->state().invisible) {
            nodes.push_back({child->role(), child->text(QAccessible::Name)});
        }
    }
    return nodes;
}

QAccessibleInterface* Find(QWidget& form, const QString& name) {
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&form);
    for (int i = 0; i < root->childCount(); ++i) {
        if (root->child(i)->text(QAccessible::Name) == name) {
            return root->child(i);
        }
    }
    return nullptr;
}

int Count(const std::vector<Node>& nodes, const Node& wanted) {
    int n = 0;
    for (const Node& node : nodes) {
        n += node.role == wanted.role && node.name == wanted.name ? 1 : 0;
    }
    return n;
}

TEST(Accessibility, MainMenuEntriesAreButtonsNamedByTheirDecodedCaptions) {
    Testing::DiscFixture disc;
    disc.WriteContent("data/menus.d",
                      std::string("[Menu1]\nCaption=ABOUT\nAction=about\nParameter=a.d\n"
                                  "Comment=c1\n\n[Menu2]\nCaption=") +
                          kGamesCp1251 +
                          "\nAction=list\nParameter=g.d\nComment=c2\n\n[Main]\n"
                          "ActiveMenuItem=1\n");
    Ui::TForm::Create(nullptr, MainFormUnit::MainForm);
    MainFormUnit::MainForm->Show();
    const std::vector<Node> tree = Tree(*MainFormUnit::MainForm);
    const Node rows[] = {{QAccessible::Button, "ABOUT"},
                         {QAccessible::Button, kGames},
                         {QAccessible::Button, "Exit"}};
    for (const Node& row : rows) {
        EXPECT_EQ(Count(tree, row), 1) << row.name.toStdString();
    }
    // In reading order: the exit at the top right, then the entries downwards.
    std::vector<QString> buttonNames;
    for (const Node& node : tree) {
        if (node.role == QAccessible::Button) {
            buttonNames.push_back(node.name);
        }
    }
    EXPECT_EQ(buttonNames, (std::vector<QString>{"Exit", "ABOUT", kGames}));
    // The hidden entries stay out: two entries and the exit are all the buttons.
    int buttons = 0;
    for (const Node& node : tree) {
        buttons += node.role == QAccessible::Button ? 1 : 0;
    }
    EXPECT_EQ(buttons, 3);
    delete MainFormUnit::MainForm;
    MainFormUnit::MainForm = nullptr;
    MainFormUnit::CurrentPage = nullptr;
}

// The article box covers the titles: readers hear the page by its title
// instead, also from the hidden button that takes the focus as it opens.
TEST(Accessibility, ItemPageTellsTitlesButtonsArticleAndPicture) {
    Testing::DiscFixture disc;
    disc.Write("articles/ru.txt", std::string(kHelloCp1251) + "\r\nend");
    disc.Write("shots/one.bmp", "");
    ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32)
                    .save(QString::fromStdString((disc.Root() / "shots/one.bmp").string()), "BMP"));
    disc.WriteContent("shots/list.il", "[shots\\one.bmp]\n");
    disc.WriteContent("data/item.d", std::string("[Game]\nTitleA=") + kHelloCp1251 +
                                         "\nTitleB=Sub\nCaptionA=READ\n"
                                         "CaptionC=EXIT\narticle=articles\\ru.txt\n"
                                         "imagelist=shots\\list.il\n");
    QPointer<ItemFormUnit::TItemForm> page =
        ItemFormUnit::CreateItemPage(nullptr, "data\\item.d", "Game");
    page->show();
    const std::vector<Node> tree = Tree(*page);
    const struct {
        Node node;
        int count;
    } rows[] = {{{QAccessible::StaticText, kHello}, 0}, {{QAccessible::StaticText, "Sub"}, 0},
                {{QAccessible::Button, "READ"}, 1},     {{QAccessible::Button, "EXIT"}, 1},
                {{QAccessible::Button, "INSTALL"}, 0},  {{QAccessible::Graphic, "Picture 1"}, 1}};
    for (const auto& row : rows) {
        EXPECT_EQ(Count(tree, row.node), row.count) << row.node.name.toStdString();
    }

    QAccessibleInterface* article = nullptr;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(page.data());
    EXPECT_EQ(root->text(QAccessible::Name), kHello);
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(page->FocusButton->Widget())->text(QAccessible::Name),
        kHello);
    for (int i = 0; i < root->childCount(); ++i) {
        if (root->child(i)->role() == QAccessible::Document) {
            article = root->child(i);
        }
    }
    ASSERT_NE(article, nullptr);
    EXPECT_TRUE(article->state().readOnly);
    ASSERT_NE(article->textInterface(), nullptr);
    EXPECT_EQ(article->textInterface()->text(0, article->textInterface()->characterCount()),
              kHello + "\nend");
    EXPECT_EQ(Find(*page, "FocusButton"), nullptr);
    delete page;
}

// An item page with a long description, a gallery of two pictures and, when
// asked, a 40-line article beginning with Cyrillic text.
QPointer<ItemFormUnit::TItemForm> OpenItemPage(Testing::DiscFixture& disc, bool withArticle) {
    std::string article = std::string(kHelloCp1251) + "\r\n";
    for (int line = 2; line <= 40; ++line) {
        article += "line " + std::to_string(line) + "\r\n";
    }
    disc.Write("articles/ru.txt", article);
    std::string pictures;
    for (const char* name : {"shots/one.bmp", "shots/two.bmp"}) {
        disc.Write(name, "");
        EXPECT_TRUE(QImage(40, 30, QImage::Format_RGB32)
                        .save(QString::fromStdString((disc.Root() / name).string()), "BMP"));
        pictures += std::string("[") + name + "]\n";
    }
    disc.WriteContent("shots/list.il", pictures);
    disc.WriteContent("data/item.d",
                      std::string("[Game]\nTitleA=Game\nInfoB=Long\nCaptionC=EXIT\n") +
                          (withArticle ? "article=articles\\ru.txt\n" : "") +
                          "imagelist=shots\\list.il\n");
    QPointer<ItemFormUnit::TItemForm> page =
        ItemFormUnit::CreateItemPage(nullptr, "data\\item.d", "Game");
    page->show();
    return page;
}

// Presses the button of that name as a reader does.
void Press(QWidget& form, const QString& name) {
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&form);
    QAccessibleInterface* control = nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        if (root->child(i)->role() == QAccessible::Button &&
            root->child(i)->text(QAccessible::Name) == name) {
            control = root->child(i);
        }
    }
    ASSERT_NE(control, nullptr) << name.toStdString();
    QAccessibleActionInterface* actions = control->actionInterface();
    ASSERT_NE(actions, nullptr) << name.toStdString();
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
}

// The arrows act through their own handlers: the scroll arrows on the press,
// stopping their repeat on the release; the gallery's on the click.
TEST(Accessibility, ItemPageArrowsArePressedByNameAsTheMouseClicksThem) {
    Testing::DiscFixture disc;
    QPointer<ItemFormUnit::TItemForm> page = OpenItemPage(disc, true);
    const struct {
        const char* press;
        int line;
        const char* picture;
    } rows[] = {{"Scroll down", 1, "Picture 1"},  {"Scroll down", 2, "Picture 1"},
                {"Scroll up", 1, "Picture 1"},    {"Next picture", 1, "Picture 2"},
                {"Next picture", 1, "Picture 2"}, {"Previous picture", 1, "Picture 1"}};
    for (const auto& row : rows) {
        Press(*page, row.press);
        EXPECT_EQ(ItemFormUnit::ArticleLine, row.line) << row.press;
        EXPECT_EQ(page->ArticleText->TopLine(), row.line) << row.press;
        EXPECT_FALSE(page->ScrollTimer->Enabled()) << row.press;
        EXPECT_EQ(Count(Tree(*page), {QAccessible::Graphic, row.picture}), 1) << row.press;
    }
    delete page;
}

TEST(Accessibility, ItemPageArticleIsAReadOnlyDocumentAndHidesTheLongDescription) {
    for (const bool withArticle : {true, false}) {
        Testing::DiscFixture disc;
        QPointer<ItemFormUnit::TItemForm> page = OpenItemPage(disc, withArticle);
        const std::vector<Node> tree = Tree(*page);
        EXPECT_EQ(Count(tree, {QAccessible::StaticText, "Long"}), withArticle ? 0 : 1);
        EXPECT_EQ(Count(tree, {QAccessible::StaticText, "Game"}), withArticle ? 0 : 1);
        if (withArticle) {
            QAccessibleInterface* article =
                QAccessible::queryAccessibleInterface(page->ArticleText->Widget());
            ASSERT_NE(article, nullptr);
            EXPECT_EQ(article->role(), QAccessible::Document);
            EXPECT_TRUE(article->state().readOnly);
            EXPECT_FALSE(article->state().editable);
            EXPECT_FALSE(article->state().focusable);
            EXPECT_EQ(article->text(QAccessible::Name), "Article");
            // No way to give it the focus either.
            ASSERT_NE(article->actionInterface(), nullptr);
            EXPECT_TRUE(article->actionInterface()->actionNames().isEmpty());
            QAccessibleTextInterface* text = article->textInterface();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text(0, 6), kHello);
            EXPECT_EQ(text->text(0, 13), kHello + "\nline 2");
            EXPECT_EQ(text->text(text->characterCount() - 3, text->characterCount()), "40\n");
        }
        delete page;
    }
}

// A label with nothing in it tells a reader nothing: an item page without a
// subtitle or short description lists no empty text.
TEST(Accessibility, EmptyLabelsAreLeftOut) {
    Testing::DiscFixture disc;
    disc.WriteContent("data/item.d", "[Game]\nTitleA=Game\nCaptionA=\n");
    QPointer<ItemFormUnit::TItemForm> page =
        ItemFormUnit::CreateItemPage(nullptr, "data\\item.d", "Game");
    page->show();
    for (const Node& node : Tree(*page)) {
        EXPECT_TRUE(node.role == QAccessible::Button || !node.name.isEmpty())
            << "a nameless " << node.role;
    }
    // A button with an empty caption still acts, and stays.
    EXPECT_EQ(Count(Tree(*page), {QAccessible::Button, ""}), 1);
    delete page;
}

// While an item page is modal above the menu, a reader can press nothing
// beneath it, as the mouse cannot: choosing a menu entry there would destroy
// the page beside the menu, and the item page it owns, mid-showing.
TEST(Accessibility, NothingBeneathAModalPageCanBePressed) {
    Testing::DiscFixture disc;
    disc.WriteContent("data/menus.d",
                      "[Menu1]\nCaption=ABOUT\nAction=about\nParameter=a.d\nComment=c1\n"
                      "[Menu2]\nCaption=MORE\nAction=about\nParameter=b.d\nComment=c2\n"
                      "[Main]\nActiveMenuItem=1\n");
    disc.WriteContent("data/item.d", "[Game]\nTitleA=Game\n");
    MainFormUnit::SetPageKinds({AboutFormUnit::CreateAboutPage, ListFormUnit::CreateListPage,
                                [](Ui::TForm*, const std::string&, const std::string&) {}});
    Ui::TForm::Create(nullptr, MainFormUnit::MainForm);
    MainFormUnit::MainForm->show();
    QPointer<Ui::TForm> about = MainFormUnit::CurrentPage;
    ASSERT_NE(about, nullptr);
    int activeWhileShown = 0;
    ItemFormUnit::ShowItemPage(MainFormUnit::MainForm, "data\\item.d", "Game",
                               [&](ItemFormUnit::TItemForm& page) {
                                   Press(*MainFormUnit::MainForm, "MORE");
                                   activeWhileShown = MainFormUnit::ActiveItem;
                                   page.Close();
                               });
    EXPECT_EQ(activeWhileShown, 1);
    EXPECT_EQ(MainFormUnit::CurrentPage, about.data());
    // Once the page has closed, the press works.
    Press(*MainFormUnit::MainForm, "MORE");
    EXPECT_EQ(MainFormUnit::ActiveItem, 2);
    delete MainFormUnit::MainForm;
    MainFormUnit::MainForm = nullptr;
    MainFormUnit::CurrentPage = nullptr;
}

// The main window with no page chosen, and a list page made from the given
// list file beside it.
Ui::TForm& OpenListPage(Testing::DiscFixture& disc, const std::string& listFile) {
    disc.WriteContent("data/menus.d",
                      "[Menu1]\nCaption=GAMES\nAction=none\nParameter=x\nComment=c1\n"
                      "[Main]\nActiveMenuItem=1\n");
    disc.WriteContent("data/games.d", listFile);
    Ui::TForm::Create(nullptr, MainFormUnit::MainForm);
    MainFormUnit::CurrentAction.Parameter = "games.d";
    Ui::TForm& page = *ListFormUnit::CreateListPage(MainFormUnit::MainForm);
    page.show();
    return page;
}

// A reader's press is answered at once: an entry that opens a modal item
// page opens it once the press has returned, and the reader is not kept
// waiting while the page is up.
TEST(Accessibility, APressIsAnsweredBeforeTheModalPageItOpensShows) {
    Testing::DiscFixture disc;
    Ui::TForm& page = OpenListPage(disc, "[@Main]\nTitle=Games\n[Game]\nTitleA=Game\n");
    QAccessibleInterface* entry = Find(page, "Game");
    ASSERT_NE(entry, nullptr);
    ItemFormUnit::ItemForm = nullptr;
    bool inRequest = true;
    bool shownInRequest = false;
    bool shown = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (ItemFormUnit::ItemForm != nullptr && ItemFormUnit::ItemForm->isVisible()) {
            shown = true;
            shownInRequest = inRequest;
            ItemFormUnit::ItemForm->Close();
        }
    });
    closer.start(5);
    entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    inRequest = false;
    EXPECT_FALSE(shownInRequest) << "the page was up inside the reader's request";
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown && ItemFormUnit::ItemForm == nullptr; }));
    delete MainFormUnit::MainForm;
    MainFormUnit::MainForm = nullptr;
}

TEST(Accessibility, AboutPageTextsAreStaticTextDecoded) {
    Testing::DiscFixture disc;
    disc.WriteContent("data/menus.d",
                      "[Menu1]\nCaption=ABOUT\nAction=about\nParameter=about.d\nComment=c1\n"
                      "[Main]\nActiveMenuItem=1\n");
    // A "|" breaks the line: readers are told of it as a line end.
    disc.WriteContent("data/about.d", std::string("[about]\ninfoA=") + kGamesCp1251 +
                                          "\ninfoB=" + kHelloCp1251 + "|" + kHelloCp1251 + "\n");
    MainFormUnit::SetPageKinds({AboutFormUnit::CreateAboutPage, ListFormUnit::CreateListPage,
                                [](Ui::TForm*, const std::string&, const std::string&) {}});
    Ui::TForm::Create(nullptr, MainFormUnit::MainForm);
    ASSERT_NE(AboutFormUnit::AboutForm, nullptr);
    const std::vector<Node> tree = Tree(*AboutFormUnit::AboutForm);
    for (const Node& row : {Node{QAccessible::StaticText, kGames},
                            Node{QAccessible::StaticText, kHello + "\n" + kHello}}) {
        EXPECT_EQ(Count(tree, row), 1) << row.name.toStdString();
    }
    delete MainFormUnit::MainForm;
    MainFormUnit::MainForm = nullptr;
    MainFormUnit::CurrentPage = nullptr;
}

// Every entry of both columns is a button named by its decoded name, lit or
// not, and told once; pressing one lights it and opens it as Enter does.
TEST(Accessibility, ListPageTellsItsTitleAndEveryEntryAsAButtonThatOpensIt) {
    Testing::DiscFixture disc;
    std::string games = std::string("[@Main]\nTitle=") + kGamesCp1251 + "\n[" + kHelloCp1251 +
                        "]\nActionC=1\nActionA=a.txt\n";
    // 20 more entries reach into the second column.
    for (int n = 10; n < 30; ++n) {
        games +=
            "[Game " + std::to_string(n) + "]\nActionC=1\nActionA=g" + std::to_string(n) + ".txt\n";
    }
    std::vector<std::string> launched;
    SysReq::SetLauncher([&](const std::string& program, const std::vector<std::string>& arguments,
                            const std::string&) {
        const std::string file = arguments.empty() ? program : arguments.back();
        launched.push_back(std::filesystem::path(file).filename().string());
    });
    Ui::TForm& page = OpenListPage(disc, games);
    const std::function<void()> acts[] = {[] {}, [&] { Testing::FormProbe(page).Move({30, 60}); }};
    for (const auto& act : acts) {
        act();
        const std::vector<Node> tree = Tree(page);
        EXPECT_EQ(Count(tree, {QAccessible::StaticText, kGames}), 1);
        for (const QString& entry :
             {kHello, QStringLiteral("Game 10"), QStringLiteral("Game 29")}) {
            EXPECT_EQ(Count(tree, {QAccessible::Button, entry}), 1) << entry.toStdString();
        }
        for (const Node& node : tree) {
            EXPECT_FALSE(node.name.contains("@Main"));
            if (node.role == QAccessible::StaticText) {
                EXPECT_EQ(node.name, kGames) << "a column told as one text";
            }
        }
    }
    // The first entry of the second column lies at its top.
    QAccessibleInterface* inB = Find(page, "Game 29");
    ASSERT_NE(inB, nullptr);
    EXPECT_EQ(inB->rect().topLeft(), page.mapToGlobal(QPoint(256, 56)));
    // The last of the first column's nineteen, 17 pixels a line.
    QAccessibleInterface* lastInA = Find(page, "Game 28");
    ASSERT_NE(lastInA, nullptr);
    EXPECT_EQ(lastInA->rect().topLeft(), page.mapToGlobal(QPoint(16, 56 + 18 * 17)));
    Press(page, kHello);
    Press(page, "Game 28");
    EXPECT_EQ(launched, (std::vector<std::string>{"a.txt", "g28.txt"}));
    SysReq::SetLauncher(nullptr);
    delete MainFormUnit::MainForm;
    MainFormUnit::MainForm = nullptr;
}

}  // namespace
