/*
 * Program entry: help, version and a wrong command line are answered before Qt starts; otherwise
 * it builds the application, registers the about, list and item page makers, enters the disc, then
 * creates and runs the main window.
 */
#include <optional>
#include <string>

#include "app/DiscStart.h"
#include "assets/Version.h"
#include "itempage/ItemFormUnit.h"
#include "mainmenu/MainFormUnit.h"
#include "pages/AboutFormUnit.h"
#include "pages/ListFormUnit.h"
#include "ui/TApplication.h"

int main(int argc, char** argv) {
    const DiscSearch::CommandLine line = DiscSearch::ReadCommandLine(argc, argv);
    if (const std::optional<int> status = App::AnswerWithoutWindow(line)) {
        return *status;
    }
    // The command line is the program's own: Qt takes its settings from the environment.
    int qtArgc = 1;
    Ui::TApplication application(qtArgc, argv);
    Assets::ApplyApplicationMetadata();
    MainFormUnit::SetPageKinds(
        {AboutFormUnit::CreateAboutPage, ListFormUnit::CreateListPage,
         [](Ui::TForm* owner, const std::string& file, const std::string& section) {
             ItemFormUnit::ShowItemPage(owner, file, section);
         }});
    application.Initialize();
    application.SetTitle(Assets::kProductName);
    // Comes after Initialize, since it may open the chooser or an error box, and before the main
    // window is created.
    if (const std::optional<int> status = App::EnterDisc(line)) {
        return *status;
    }
    application.CreateForm(MainFormUnit::MainForm);
    application.Run();
    return 0;
}
