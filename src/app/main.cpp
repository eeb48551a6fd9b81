#include <optional>

#include "app/DiscStart.h"
#include "assets/Version.h"
#include "itempage/ItemFormUnit.h"
#include "mainmenu/MainFormUnit.h"
#include "pages/AboutFormUnit.h"
#include "pages/ListFormUnit.h"
#include "ui/TApplication.h"

int main(int argc, char** argv) {
    Ui::TApplication application(argc, argv);
    Assets::ApplyApplicationMetadata();
    MainFormUnit::SetPageKinds({AboutFormUnit::CreateAboutPage, ListFormUnit::CreateListPage,
                                ItemFormUnit::CreateItemPage});
    application.Initialize();
    application.SetTitle(Assets::kProductName);
    if (const std::optional<int> status = App::EnterDisc(argc, argv)) {
        return *status;
    }
    application.CreateForm(MainFormUnit::MainForm);
    application.Run();
    return 0;
}
