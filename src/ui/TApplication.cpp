#include "ui/TApplication.h"

#include <fontconfig/fontconfig.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <utility>

#include "ui/TScreen.h"
#include "ui/TextDecoder.h"

namespace Ui {
namespace {

TApplication* theApplication = nullptr;

void PreparePlatform() {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    // A factor taken from the screen's dots per inch (Xft.dpi on X11) is
    // rounded down to a whole number: every picture pixel then covers whole
    // device pixels, and the window never outgrows the screen it was made
    // for. A fractional factor is used only where it is asked for outright,
    // through QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Floor);
}

// Qt loads the system's font configuration when a window first draws text:
// milliseconds of parsing on the way to the first frame. Loaded on a second
// thread while Qt connects to the display, it is ready when Qt asks for it.
// The loading reads the environment and the locale, which must not change
// under it: the locale is set beforehand as Qt would set it, and a launcher's
// startup id, which Qt removes from the environment while it connects, leaves
// the loading to Qt.
std::unique_ptr<QApplication> StartQt(int& argc, char** argv) {
    PreparePlatform();
    std::setlocale(LC_ALL, "");
    std::jthread fontConfiguration;
    if (std::getenv("DESKTOP_STARTUP_ID") == nullptr) {
        try {
            fontConfiguration = std::jthread([] { FcInit(); });
        } catch (const std::system_error&) {
            // Without a thread to spare, Qt loads the configuration itself.
        }
    }
    return std::make_unique<QApplication>(argc, argv);
}

// Start-up is measured from the outside: the process says when the main
// window has painted its first frame, and then ends.
class FirstFrameWatcher : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, [] {
                std::fputs("first frame\n", stdout);
                std::fflush(stdout);
                Application().Terminate();
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool painted_ = false;
};

void ExitAfterFirstFrame(TForm& form) {
    form.installEventFilter(new FirstFrameWatcher(&form));
}

}  // namespace

TApplication& Application() {
    return *theApplication;
}

bool ApplicationExists() {
    return theApplication != nullptr;
}

TApplication::TApplication(int& argc, char** argv) : qtApp_(StartQt(argc, argv)) {
    theApplication = this;
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
    // Forms go before Qt does; owned forms go with their owners.
    while (!forms_.empty()) {
        forms_.pop_back();
    }
    qtApp_.reset();
    theApplication = nullptr;
}

void TApplication::Initialize() {}

void TApplication::SetTitle(std::string title) {
    title_ = std::move(title);
}

void TApplication::Run() {
    if (terminated_) {
        return;
    }
    if (mainForm_) {
        if (std::getenv("DEMOCD_EXIT_AFTER_FIRST_FRAME") != nullptr) {
            ExitAfterFirstFrame(*mainForm_);
        }
        mainForm_->Show();
    }
    QApplication::exec();
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::ProcessMessagesWithoutInput() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TApplication::Minimize() {
    for (TForm* form : Screen().Forms()) {
        if (form->isVisible() && !form->isMinimized()) {
            minimized_.emplace_back(form);
            form->showMinimized();
        }
    }
}

void TApplication::FormRestored(TForm* form) {
    if (restoring_ || std::find(minimized_.begin(), minimized_.end(), form) == minimized_.end()) {
        return;
    }
    restoring_ = true;
    for (const QPointer<TForm>& other : std::exchange(minimized_, {})) {
        if (other && other != form) {
            other->showNormal();
        }
    }
    restoring_ = false;
}

void TApplication::Terminate() {
    terminated_ = true;
    for (TForm* form : Screen().Forms()) {
        if (form->Modal()) {
            form->SetModalResult(mrCancel);
        }
    }
    // Not quit(): Qt's quit first asks every window to close, and the pages
    // beside the menu refuse.
    QCoreApplication::exit(0);
}

std::string TApplication::ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

void TApplication::SetErrorBoxHandler(std::function<void(const std::string& text)> handler) {
    errorBoxHandler_ = std::move(handler);
}

void TApplication::PostException(std::string message) {
    QTimer::singleShot(0, [message = std::move(message)] { Application().ShowException(message); });
}

void TApplication::ShowException(std::string_view message) {
    if (errorBoxHandler_) {
        errorBoxHandler_(ErrorBoxText(message));
        return;
    }
    ShowErrorBox(DecodeText(ErrorBoxText(message)));
}

void TApplication::ShowErrorBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, DecodeText(title_), text, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

}  // namespace Ui
