#include "app/MainFormUnit.h"
#include "ui/TApplication.h"

int main(int argc, char** argv) {
    Ui::TApplication application(argc, argv);
    application.Initialize();
    application.SetTitle("Zarvinex DemoCD");
    application.CreateForm(MainFormUnit::MainForm);
    application.Run();
    return 0;
}
