#include <gtest/gtest.h>

#include <QAccessible>
#include <QPointer>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "DiscFixture.h"
#include "FormProbe.h"
#include "itempage/ItemFormUnit.h"
#include "mainmenu/MainFormUnit.h"
#include "pages/ListFormUnit.h"
#include "ui/TForm.h"

namespace {

// "ИГРЫ" in Windows-1251, as the disc stores it.
constexpr const char* kGamesCp1251 = "\xC8\xC3\xD0\xDB";
const QString kGames = QString::fromUtf8("\xD0\x98\xD0\x93\xD0\xA0\xD0\xAB");

struct AnnouncementCase {
    const char* what;
    // Makes the page and returns the widget the keys go to.
    std::function<QWidget*(Testing::DiscFixture&)> open;
    std::vector<Qt::Key> keys;
    // The control a reader is told has the focus after each key; empty
    // where none of the form's drawn controls has it.
    std::vector<QString> focused;
};

QWidget* OpenMenu(Testing::DiscFixture& disc) {
    disc.WriteContent("data/menus.d", std::string("[Menu1]\nCaption=ABOUT\nAction=about\n"
                                                  "Parameter=a.d\n\n[Menu2]\nCaption=") +
                                          kGamesCp1251 + "\nAction=about\nParameter=a.d\n");
    Ui::TForm::Create(nullptr, MainFormUnit::MainForm);
    return MainFormUnit::MainForm;
}

QWidget* OpenList(Testing::DiscFixture& disc) {
    OpenMenu(disc);
    disc.WriteContent("data/games.d",
                      std::string("[@Main]\nTitle=T\n[") + kGamesCp1251 + "]\n[Alpha]\n");
    MainFormUnit::CurrentAction.Parameter = "games.d";
    return ListFormUnit::CreateListPage(MainFormUnit::MainForm);
}

QWidget* OpenItem(Testing::DiscFixture& disc) {
    disc.WriteContent("data/item.d", "[Game]\nCaptionA=READ\nCaptionC=EXIT\n");
    return ItemFormUnit::CreateItemPage(nullptr, "data\\item.d", "Game");
}

// A key that moves the selection gives the focus, as a reader is told of it,
// to the control it lit, named as the reader is given that control; keys
// that move nothing leave it where it was.
TEST(FocusAnnouncement, TheKeyboardSelectionIsTheFocusReadersAreGiven) {
    const AnnouncementCase rows[] = {
        {"menu down", OpenMenu, {Qt::Key_Down, Qt::Key_Down}, {"ABOUT", kGames}},
        {"menu up lights the last, down past it stays",
         OpenMenu,
         {Qt::Key_Up, Qt::Key_Down},
         {kGames, kGames}},
        {"list down", OpenList, {Qt::Key_Down, Qt::Key_Down}, {"Alpha", kGames}},
        {"item tab", OpenItem, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}, {"READ", "EXIT", "READ"}},
        {"item page down without an article", OpenItem, {Qt::Key_PageDown}, {""}},
    };
    for (const AnnouncementCase& row : rows) {
        Testing::DiscFixture disc;
        QPointer<QWidget> form = row.open(disc);
        ASSERT_NE(form, nullptr) << row.what;
        form->show();
        std::vector<QString> focused;
        for (const Qt::Key key : row.keys) {
            QTest::keyClick(form, key);
            QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(form)->focusChild();
            const bool drawn = focus != nullptr && focus->object() == nullptr;
            focused.push_back(drawn ? focus->text(QAccessible::Name) : QString());
            if (drawn) {
                EXPECT_TRUE(focus->state().focused) << row.what;
            }
        }
        EXPECT_EQ(focused, row.focused) << row.what;
        if (form != MainFormUnit::MainForm) {
            delete form;
        }
        delete MainFormUnit::MainForm;
        MainFormUnit::MainForm = nullptr;
        MainFormUnit::CurrentPage = nullptr;
    }
}

// The pointer takes the selection back: once it moves over the form, the
// control the keyboard lit is no longer the focus.
TEST(FocusAnnouncement, ThePointerTakesTheSelectionBack) {
    Testing::DiscFixture disc;
    QPointer<QWidget> form = OpenMenu(disc);
    form->show();
    QTest::keyClick(form, Qt::Key_Down);
    ASSERT_NE(static_cast<Ui::TForm*>(form.data())->KeyboardSelection(), nullptr);
    Testing::FormProbe(*static_cast<Ui::TForm*>(form.data())).Move({300, 200});
    EXPECT_EQ(static_cast<Ui::TForm*>(form.data())->KeyboardSelection(), nullptr);
    delete MainFormUnit::MainForm;
    MainFormUnit::MainForm = nullptr;
    MainFormUnit::CurrentPage = nullptr;
}

}  // namespace
