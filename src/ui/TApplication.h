#pragma once

#include <QApplication>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/TForm.h"

namespace Ui {

// The program's application object: the Qt application, the title, the main
// form and the standard error box.
class TApplication {
  public:
    // Pins the platform before Qt starts: X11 (absolute window positions and
    // stay-on-top are not granted elsewhere) unless the environment names a
    // platform, and one device pixel per logical pixel.
    TApplication(int& argc, char** argv);
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    void Initialize();
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title);

    // Builds a form owned by the application. The reference names the form
    // before its creation handler runs, so that the handler and the windows
    // it creates can reach it; the first form created is the main form.
    template <class T>
    void CreateForm(T*& reference) {
        T* form = new T(nullptr);
        reference = form;
        forms_.push_back(std::unique_ptr<TForm>(form));
        if (!mainForm_) {
            mainForm_ = form;
        }
        form->DoCreate();
    }

    TForm* MainForm() const { return mainForm_; }
    // Shows the main form and handles messages until Terminate.
    void Run();
    void ProcessMessages();
    // The same, but mouse and key input waits for the next round: for a
    // window being built, whose opener must not be clicked away meanwhile.
    void ProcessMessagesWithoutInput();
    // Qt has no application-wide minimise: every shown form of the program
    // is minimised, and restoring any of them restores them all.
    void Minimize();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The standard error box: the title as caption, an error icon, OK, and
    // the message with a full stop added when its last character sorts after
    // "." in byte order. It stays above every window of the program.
    void ShowException(std::string_view message);
    // The same box for a text the program writes itself, which may hold
    // file names in any spelling.
    void ShowErrorBox(const QString& text);
    static std::string ErrorBoxText(std::string_view message);
    // Tools that open the program's windows without a user to answer a box
    // take its text here instead.
    void SetErrorBoxHandler(std::function<void(const std::string& text)> handler);
    // Shows the error box once the current event is done: for errors found
    // while painting, which must not raise there.
    void PostException(std::string message);

    void FormRestored(TForm* form);

  private:
    std::unique_ptr<QApplication> qtApp_;
    std::string title_;
    TForm* mainForm_ = nullptr;
    std::vector<std::unique_ptr<TForm>> forms_;
    std::vector<QPointer<TForm>> minimized_;
    bool terminated_ = false;
    bool restoring_ = false;
    std::function<void(const std::string& text)> errorBoxHandler_;
};

TApplication& Application();
// Whether the application object exists; tools that draw without one check.
bool ApplicationExists();

// Runs a handler so that no exception crosses Qt's event loop: an escaping
// error is shown in the standard error box and the program carries on.
// Returns whether the handler ran to its end.
template <class F>
bool Guarded(F&& handler) noexcept {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        Application().ShowException(error.what());
    } catch (...) {
        Application().ShowException("Unknown error");
    }
    return false;
}

}  // namespace Ui
