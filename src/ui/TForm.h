#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "ui/Colors.h"
#include "ui/CursorPlayer.h"
#include "ui/TComponent.h"
#include "ui/TControl.h"

class QEventLoop;
class QKeyEvent;

namespace Ui {

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TPosition { poDesigned, poScreenCenter };

using TCloseEvent = std::function<void(TComponent* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TComponent* sender, bool& canClose)>;
// A key pressed while the form has the keyboard, as a Qt key code; a handler
// that acts on the key sets it to 0, and keys left alone take Qt's road.
using TKeyEvent = std::function<void(TComponent* sender, int& key)>;

inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

// A borderless top-level window holding controls. A form is destroyed with
// its owner and stays above it. Client size and outer size are the same.
//
// Mouse input is routed to controls here, in one place: a move goes to the
// topmost visible control under the pointer, handler or not; a left press
// captures the mouse for the pressed control, which then receives every
// event up to and including the left release; a click is a left press and a
// left release on the same control with the pointer inside it at the
// release, and runs before the release handler, which an error escaping the
// click skips. A press that completes a double-click is a press but arms no
// click, so a double-click clicks once.
class TForm : public QWidget, public TComponent {
  public:
    explicit TForm(TForm* owner);
    ~TForm() override;

    // Builds a form and then runs its creation handler, as the component
    // library did: the caller receives the form once it is filled.
    template <class T>
    static T* Create(TForm* owner) {
        T* form = new T(owner);
        form->DoCreate();
        return form;
    }

    // The same, with the reference naming the form before its creation
    // handler runs, so that the handler and what it creates can reach it.
    template <class T>
    static T* Create(TForm* owner, T*& reference) {
        T* form = new T(owner);
        reference = form;
        form->DoCreate();
        return form;
    }

    // Adds a control on top of those added before.
    template <class T>
    T* Add(std::string name) {
        auto control = std::make_unique<T>(*this);
        T* raw = control.get();
        raw->SetName(std::move(name));
        AddControl(std::move(control));
        return raw;
    }

    TForm* Owner() const { return owner_; }

    int Left() const { return pos().x(); }
    int Top() const { return pos().y(); }
    void SetLeft(int left) { move(left, Top()); }
    void SetTop(int top) { move(Left(), top); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetWidth(int width) { resize(width, Height()); }
    void SetHeight(int height) { resize(Width(), height); }
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    void SetClientSize(int width, int height) { resize(width, height); }

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    bool StayOnTop() const { return stayOnTop_; }
    void SetStayOnTop(bool stayOnTop);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    int Cursor() const { return cursor_; }
    void SetCursor(int cursor);

    bool Visible() const { return isVisible(); }
    void Show();
    void Hide() { hide(); }
    // Shows the form application-modal and returns once it has closed.
    int ShowModal();
    bool Modal() const { return modalLoop_ != nullptr; }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);
    // Asks OnCloseQuery, then runs OnClose; the main form's closing ends the
    // program, a modal form's ends its modal showing, others hide.
    void Close();

    TNotifyEvent OnCreate;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;
    TKeyEvent OnKeyDown;

    // Runs OnKeyDown for a key pressed anywhere in the form, its windowed
    // controls included, before they see it; true when the handler used it.
    bool KeyDown(const QKeyEvent& event);
    // The control the keyboard has just lit, or the part of it, told to
    // screen readers as the one that has the focus, until the pointer moves
    // over the form.
    void SelectByKeyboard(TControl& control, int part = -1);
    TControl* KeyboardSelection() const { return keyboardSelection_; }
    // The keyboard has left the form, or the pointer has taken over.
    void DropKeyboardSelection() { keyboardSelection_ = nullptr; }
    int KeyboardPart() const { return keyboardPart_; }
    // Whether the user can work the form: no modal window of another stands
    // above it.
    bool TakesInput() const;
    // Activates the form for the keyboard, as the keys of another form hand
    // it over, and runs OnKeyboardGiven.
    void GiveKeyboard();
    TNotifyEvent OnKeyboardGiven;
    // What screen readers call the form where its window's title would not
    // do; empty for the title.
    const QString& AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(QString name) { accessibleName_ = std::move(name); }

    // A left press and release in the middle of a control without the
    // pointer, for the keyboard: the control's press, click and release
    // handlers, in the mouse's order and with its rules.
    void ClickControl(TControl& control);

    const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }
    // The topmost visible drawn control at a point of the client area.
    TControl* ControlAt(QPoint point) const;
    void InvalidateRect(const QRect& rect);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

  private:
    friend class TApplication;
    friend class TScreen;

    void DoCreate();
    bool PassKeyToOwner(const QKeyEvent& event);
    void AddControl(std::unique_ptr<TControl> control);
    void ApplyWindowFlags();
    void PlaceOnScreen();
    void Raise();
    bool CloseQuery();
    void CursorsChanged();
    void Press(QMouseEvent* event, bool doubleClick);
    TControl* MouseTarget(QPoint point) const;
    void PrefaultWindowPixels();

    TForm* owner_;
    std::vector<std::unique_ptr<TControl>> controls_;
    TColor color_ = clBlack;
    std::string caption_;
    bool stayOnTop_ = false;
    TPosition position_ = TPosition::poDesigned;
    int cursor_ = 0;
    int modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
    TControl* capture_ = nullptr;
    TControl* keyboardSelection_ = nullptr;
    int keyboardPart_ = -1;
    QString accessibleName_;
    bool clickArmed_ = false;
    CursorPlayer cursorPlayer_;
    const void* prefaultedPixels_ = nullptr;
};

}  // namespace Ui
