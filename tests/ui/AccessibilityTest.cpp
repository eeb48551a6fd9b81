#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QPointer>
#include <string>
#include <vector>

#include "DiscFixture.h"
#include "itempage/ItemFormUnit.h"
#include "mainmenu/MainFormUnit.h"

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
    // The hidden entries stay out: two entries and the exit are all the buttons.
    int buttons = 0;
    for (const Node& node : tree) {
        buttons += node.role == QAccessible::Button ? 1 : 0;
    }
    EXPECT_EQ(buttons, 3);
    delete MainFormUnit::MainForm;
    MainFormUnit::MainForm = nullptr;
}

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
    } rows[] = {{{QAccessible::StaticText, kHello}, 1}, {{QAccessible::StaticText, "Sub"}, 1},
                {{QAccessible::Button, "READ"}, 1},     {{QAccessible::Button, "EXIT"}, 1},
                {{QAccessible::Button, "INSTALL"}, 0},  {{QAccessible::Graphic, "Picture 1"}, 1}};
    for (const auto& row : rows) {
        EXPECT_EQ(Count(tree, row.node), row.count) << row.node.name.toStdString();
    }

    QAccessibleInterface* article = nullptr;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(page.data());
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

}  // namespace
