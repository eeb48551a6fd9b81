#include "ui/TForm.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "ui/FormAccessible.h"
#include "ui/MouseInput.h"
#include "ui/TApplication.h"
#include "ui/TScreen.h"
#include "ui/TextDecoder.h"
#include "ui/WindowManagerHints.h"

namespace Ui {
namespace {

QPoint Local(const TControl& control, QPoint point) {
    return point - control.BoundsRect().topLeft();
}

// Runs a copy of the handler, since a handler may destroy its own form.
// Returns false when the handler raised an error.
template <class Handler, class... Args>
bool Invoke(const Handler& handler, Args... args) {
    if (const Handler copy = handler) {
        return Guarded([&] { copy(args...); });
    }
    return true;
}

// Makes a block of fresh memory present for writing in one request. Where the
// system cannot, the pages come one fault at a time, as they would anyway.
void PrefaultForWriting(const void* data, std::size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(data) + bytes;
    madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace

TForm::TForm(TForm* owner) : QWidget(owner), owner_(owner), cursorPlayer_(*this) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    ApplyWindowFlags();
    cursorPlayer_.Show(cursor_);
    Screen().AddForm(this);
    FormAccessible::Install();
}

TForm::~TForm() {
    // Owned forms go first, while their owner is still whole.
    for (QObject* child : children()) {
        if (auto* form = dynamic_cast<TForm*>(child)) {
            delete form;
        }
    }
    if (modalLoop_) {
        modalLoop_->quit();
    }
    Screen().RemoveForm(this);
}

void TForm::DoCreate() {
    if (OnCreate) {
        Guarded([this] { OnCreate(this); });
    }
}

void TForm::AddControl(std::unique_ptr<TControl> control) {
    controls_.push_back(std::move(control));
}

void TForm::ApplyWindowFlags() {
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
    if (stayOnTop_) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    const bool shown = isVisible();
    setWindowFlags(flags);
    if (shown) {
        show();
        SetTransientForOwner(*this);
    }
}

void TForm::SetColor(TColor color) {
    if (Assign(color_, color)) {
        update();
    }
}

void TForm::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    setWindowTitle(DecodeText(caption_));
}

void TForm::SetStayOnTop(bool stayOnTop) {
    if (Assign(stayOnTop_, stayOnTop)) {
        ApplyWindowFlags();
    }
}

void TForm::SetCursor(int cursor) {
    cursor_ = cursor;
    cursorPlayer_.Show(cursor);
}

void TForm::CursorsChanged() {
    cursorPlayer_.Refresh();
    for (const auto& control : controls_) {
        control->CursorsChanged();
    }
}

void TForm::PlaceOnScreen() {
    move((Screen().Width() - Width()) / 2, (Screen().Height() - Height()) / 2);
}

void TForm::Show() {
    const bool shown = isVisible();
    if (!shown && position_ == TPosition::poScreenCenter) {
        PlaceOnScreen();
    }
    show();
    if (!shown) {
        // Owned forms shown before this one, as the start page is before the
        // main form, are named again now that their owner is mapped.
        SetTransientForOwner(*this);
        for (QObject* child : children()) {
            auto* owned = dynamic_cast<TForm*>(child);
            if (owned && owned->isVisible()) {
                SetTransientForOwner(*owned);
            }
        }
    }
    Raise();
    if (!testAttribute(Qt::WA_ShowWithoutActivating)) {
        activateWindow();
    }
}

// Owned forms stay above their owner. Window managers keep that by the
// windows' hints; without one, the order of raising decides.
void TForm::Raise() {
    raise();
    for (QObject* child : children()) {
        auto* owned = dynamic_cast<TForm*>(child);
        if (owned && owned->isVisible()) {
            owned->Raise();
        }
    }
}

int TForm::ShowModal() {
    if (modalLoop_) {
        return modalResult_;
    }
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    modalLoop_ = &loop;
    QPointer<TForm> alive(this);
    if (!Application().Terminated()) {
        loop.exec(QEventLoop::DialogExec);
    }
    if (!alive) {
        return mrCancel;
    }
    modalLoop_ = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    return modalResult_;
}

void TForm::SetModalResult(int result) {
    modalResult_ = result;
    if (modalLoop_ && result != mrNone) {
        modalLoop_->quit();
    }
}

bool TForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) {
        Guarded([&] { OnCloseQuery(this, canClose); });
    }
    return canClose;
}

void TForm::Close() {
    if (!CloseQuery()) {
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) {
        Guarded([&] { OnClose(this, action); });
    }
    if (action == TCloseAction::caNone) {
        return;
    }
    if (Application().MainForm() == this) {
        Application().Terminate();
    } else if (modalLoop_) {
        SetModalResult(modalResult_ == mrNone ? mrCancel : modalResult_);
    } else if (action == TCloseAction::caMinimize) {
        showMinimized();
    } else {
        hide();
    }
}

TControl* TForm::ControlAt(QPoint point) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* control = it->get();
        if (!control->IsWindowed() && control->Visible() && control->BoundsRect().contains(point)) {
            return control;
        }
    }
    return nullptr;
}

// Qt gives the form the mouse while any button is held, also over a
// windowed control; without a capture of its own the control beneath gets
// the event, as the window under the pointer would have, and windowed
// controls lie above all others.
TControl* TForm::MouseTarget(QPoint point) const {
    if (capture_) {
        return capture_;
    }
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* control = it->get();
        if (control->IsWindowed() && control->Visible() && control->BoundsRect().contains(point)) {
            return control;
        }
    }
    return ControlAt(point);
}

void TForm::InvalidateRect(const QRect& rect) {
    if (!rect.isEmpty()) {
        update(rect);
    }
}

// A window's pixels are new shared memory after it is created or resized, and
// taking a page fault for every 4 KiB of them while painting costs several
// times what one request for all of them does: on a virtual machine, a
// full-window first frame spent milliseconds on faults alone.
void TForm::PrefaultWindowPixels() {
    QBackingStore* store = backingStore();
    const auto* pixels = store ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
    if (!pixels || pixels->constBits() == prefaultedPixels_) {
        return;
    }
    prefaultedPixels_ = pixels->constBits();
    PrefaultForWriting(pixels->constBits(), static_cast<std::size_t>(pixels->sizeInBytes()));
}

void TForm::paintEvent(QPaintEvent* event) {
    PrefaultWindowPixels();
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, ToQColor(color_));
    for (const auto& control : controls_) {
        if (control->IsWindowed() || !control->Visible() ||
            !control->BoundsRect().intersects(dirty)) {
            continue;
        }
        painter.save();
        painter.setClipRect(control->BoundsRect() & dirty);
        control->Paint(painter);
        painter.restore();
    }
}

void TForm::Press(QMouseEvent* event, bool doubleClick) {
    const std::optional<TMouseButton> pressed = ToMouseButton(event->button());
    if (!pressed) {
        return;
    }
    const TMouseButton button = *pressed;
    const QPoint point = event->position().toPoint();
    if (button == TMouseButton::mbLeft) {
        capture_ = ControlAt(point);
        clickArmed_ = capture_ != nullptr && !doubleClick;
    }
    TControl* target = MouseTarget(point);
    if (!target) {
        return;
    }
    const QPoint local = Local(*target, point);
    const TShiftState shift = ToShiftState(*event) | (doubleClick ? TShiftState{ssDouble} : 0u);
    Invoke(target->OnMouseDown, target, button, shift, local.x(), local.y());
}

void TForm::mousePressEvent(QMouseEvent* event) {
    Press(event, false);
}

bool TForm::TakesInput() const {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal == nullptr || modal == this;
}

void TForm::GiveKeyboard() {
    activateWindow();
    Invoke(OnKeyboardGiven, static_cast<TComponent*>(this));
}

void TForm::ClickControl(TControl& control) {
    const QPoint middle = control.ClientRect().center();
    QPointer<TForm> alive(this);
    Invoke(control.OnMouseDown, &control, TMouseButton::mbLeft, TShiftState{ssLeft}, middle.x(),
           middle.y());
    if (!alive || !Invoke(control.OnClick, &control) || !alive) {
        return;
    }
    Invoke(control.OnMouseUp, &control, TMouseButton::mbLeft, TShiftState{0}, middle.x(),
           middle.y());
}

void TForm::mouseDoubleClickEvent(QMouseEvent* event) {
    Press(event, true);
}

void TForm::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<TMouseButton> released = ToMouseButton(event->button());
    if (!released) {
        return;
    }
    const TMouseButton button = *released;
    const QPoint point = event->position().toPoint();
    TControl* target = MouseTarget(point);
    if (!target) {
        return;
    }
    const QPoint local = Local(*target, point);
    const TShiftState shift = ToShiftState(*event);
    QPointer<TForm> alive(this);
    if (button == TMouseButton::mbLeft && capture_) {
        const bool click = clickArmed_ && target->ClientRect().contains(local);
        capture_ = nullptr;
        clickArmed_ = false;
        // An error in the click ends the release there, as it did on the
        // old platform: its release handler does not run.
        if (click && (!Invoke(target->OnClick, target) || !alive)) {
            return;
        }
    }
    Invoke(target->OnMouseUp, target, button, shift, local.x(), local.y());
}

void TForm::mouseMoveEvent(QMouseEvent* event) {
    DropKeyboardSelection();
    const QPoint point = event->position().toPoint();
    TControl* target = MouseTarget(point);
    if (!capture_) {
        cursorPlayer_.Show(target ? target->Cursor() : cursor_);
    }
    if (target) {
        const QPoint local = Local(*target, point);
        Invoke(target->OnMouseMove, target, ToShiftState(*event), local.x(), local.y());
    }
}

// Shift+Tab comes as Backtab from the window system and as Tab with Shift
// from elsewhere; handlers see Backtab.
bool TForm::KeyDown(const QKeyEvent& event) {
    const TKeyEvent handler = OnKeyDown;
    if (!handler) {
        return PassKeyToOwner(event);
    }
    int key = event.key();
    if (key == Qt::Key_Tab && (event.modifiers() & Qt::ShiftModifier)) {
        key = Qt::Key_Backtab;
    }
    Guarded([&] { handler(this, key); });
    return key == 0;
}

// A form that takes no keys, such as a page that only shows, passes them on
// to the form it belongs to: a window manager that gives the keyboard to a
// newly shown page then takes none away from the reader. The key is posted,
// since the owner's handler may replace this very form.
bool TForm::PassKeyToOwner(const QKeyEvent& event) {
    if (owner_ == nullptr) {
        return false;
    }
    QCoreApplication::postEvent(
        owner_, new QKeyEvent(event.type(), event.key(), event.modifiers(), event.text(),
                              event.isAutoRepeat(), static_cast<quint16>(event.count())));
    return true;
}

void TForm::SelectByKeyboard(TControl& control, int part) {
    keyboardSelection_ = &control;
    keyboardPart_ = part;
    FormAccessible::AnnounceFocus(control, part);
}

void TForm::closeEvent(QCloseEvent* event) {
    // The window system's close request takes the same road as Close().
    event->ignore();
    Guarded([this] { Close(); });
}

void TForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized)) {
        Application().FormRestored(this);
    }
    QWidget::changeEvent(event);
}

bool TForm::event(QEvent* event) {
    // A window the keyboard was walking, given the keys again by the window
    // system, as when a page above it closes, tells readers where it stands.
    if (event->type() == QEvent::WindowActivate && keyboardSelection_ != nullptr) {
        Invoke(OnKeyboardGiven, static_cast<TComponent*>(this));
    }
    // Before Qt's own use of keys, so that Tab reaches the handler too.
    if (event->type() == QEvent::KeyPress && KeyDown(static_cast<const QKeyEvent&>(*event))) {
        return true;
    }
    // A modal window opening mid-press takes the rest of the press away.
    if (event->type() == QEvent::WindowBlocked) {
        capture_ = nullptr;
        clickArmed_ = false;
    }
    // Sent before the window is mapped; a restored window's show event is
    // spontaneous.
    if (event->type() == QEvent::Show && !event->spontaneous() && owner_) {
        KeepOutOfTaskBars(*this);
    }
    return QWidget::event(event);
}

}  // namespace Ui
