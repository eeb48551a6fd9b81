/*
 * Keeps one program-wide screen object, made on the first call to Screen(). It holds a table of
 * cursors by number and the list of forms that add and remove themselves through their friend
 * access. Width and height come from Qt's primary screen, and are 0 when there is none.
 */
#include "ui/TScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "ui/TForm.h"

namespace Ui {

TScreen& Screen() {
    static TScreen screen;
    return screen;
}

int TScreen::Width() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

int TScreen::Height() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

TCursorHandle TScreen::Cursors(int number) const {
    auto it = cursors_.find(number);
    return it == cursors_.end() ? nullptr : it->second;
}

void TScreen::SetCursors(int number, TCursorHandle handle) {
    // The old entry goes first because emplace leaves an existing key untouched. Each registered
    // form is then told, even when the slot ends up empty.
    cursors_.erase(number);
    if (handle) {
        cursors_.emplace(number, std::move(handle));
    }
    for (TForm* form : forms_) {
        form->CursorsChanged();
    }
}

void TScreen::AddForm(TForm* form) {
    forms_.push_back(form);
}

void TScreen::RemoveForm(TForm* form) {
    std::erase(forms_, form);
}

}  // namespace Ui
