// Hands its one argument to the desktop the way a page does: a shown form,
// then RunProgram with the program's own launcher, then a moment for the
// detached program to start before the probe ends.
#include <QTimer>
#include <string>

#include "shell/SysReq.h"
#include "ui/TApplication.h"
#include "ui/TForm.h"

namespace {

class ProbeForm : public Ui::TForm {
  public:
    explicit ProbeForm(Ui::TForm* owner) : Ui::TForm(owner) { SetClientSize(200, 100); }
};

ProbeForm* probeForm = nullptr;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    const std::string command = argv[1];
    Ui::TApplication application(argc, argv);
    application.Initialize();
    application.SetTitle("Run program probe");
    application.CreateForm(probeForm);
    QTimer::singleShot(200, [&] {
        SysReq::RunProgram(command);
        QTimer::singleShot(500, [&] { application.Terminate(); });
    });
    application.Run();
    return probeForm->isMinimized() ? 0 : 1;
}
