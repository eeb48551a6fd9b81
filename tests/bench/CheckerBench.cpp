// Checking a disc and drawing all its pages must cost no more than twice what the shell spends
// showing each of those pages once: the main window with each entry chosen and the page beside
// it, each item page, each gallery picture enlarged. The checker opens each page with the shell's
// own forms, and its own work (the walk, the measuring, the PNG files) must stay small beside
// that.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DiscCheck.h"
#include "DiscFixture.h"
#include "Findings.h"
#include "OffscreenApplication.h"
#include "PageStage.h"
#include "RatioReporter.h"
#include "ScratchDirectory.h"
#include "itempage/ItemFormUnit.h"
#include "mainmenu/MainFormUnit.h"
#include "pages/AboutFormUnit.h"
#include "pages/ListFormUnit.h"

namespace {

constexpr double kLargestRatio = 2.0;

using MainFormUnit::MainForm;

// The item pages of the disc, found once by the checker's walk.
const std::vector<DemoCdCheck::ItemPageRef>& ItemPages() {
    static const std::vector<DemoCdCheck::ItemPageRef> pages = [] {
        DemoCdCheck::Findings findings;
        DemoCdCheck::DiscCheck check(findings);
        check.Run();
        return check.ItemPages();
    }();
    return pages;
}

// What a reader does who opens every page once: the main window, each menu entry chosen (an
// item entry's page closes as soon as it shows), then every item page of the lists opened and
// drawn.
void ShowEachPageOnce() {
    MainFormUnit::SetPageKinds(
        {AboutFormUnit::CreateAboutPage, ListFormUnit::CreateListPage,
         [](Ui::TForm* owner, const std::string& file, const std::string& section) {
             ItemFormUnit::ShowItemPage(owner, file, section, [](ItemFormUnit::TItemForm& item) {
                 benchmark::DoNotOptimize(item.grab());
                 item.close();
             });
         }});
    Ui::TForm::Create(nullptr, MainForm);
    MainForm->show();
    benchmark::DoNotOptimize(MainForm->grab());
    for (int entry = 1; entry <= MainFormUnit::kMenuEntries; ++entry) {
        if (!MainFormUnit::MenuActions[static_cast<std::size_t>(entry)].Shown) {
            continue;
        }
        MainForm->MainStatusLabel->SetTag(entry);
        Ui::Guarded([] { MainForm->MenuLabelClick(MainForm->MainStatusLabel); });
        benchmark::DoNotOptimize(MainForm->grab());
        if (MainFormUnit::CurrentPage != nullptr) {
            benchmark::DoNotOptimize(MainFormUnit::CurrentPage->grab());
        }
    }
    for (const DemoCdCheck::ItemPageRef& page : ItemPages()) {
        const std::unique_ptr<ItemFormUnit::TItemForm> form(
            ItemFormUnit::CreateItemPage(MainForm, page.file, page.section));
        form->show();
        benchmark::DoNotOptimize(form->grab());
        if (!ItemFormUnit::GalleryMode) {
            continue;
        }
        // Each gallery picture held enlarged, as a reader looks at it, then the next.
        ItemFormUnit::TItemForm& item = *form;
        for (std::size_t n = 0; n < ItemFormUnit::PictureList.size(); ++n) {
            item.ShotBorderMouseDown(item.ShotBorder, Ui::TMouseButton::mbLeft, 0, 0, 0);
            benchmark::DoNotOptimize(form->grab());
            item.ShotBorderMouseUp(item.ShotBorder, Ui::TMouseButton::mbLeft, 0, 0, 0);
            item.NextPicClick(item.NextPic);
        }
    }
    delete std::exchange(MainForm, nullptr);
    MainFormUnit::CurrentPage = nullptr;
}

void BM_ShellShowsEachPageOnce(benchmark::State& state) {
    ItemPages();
    for (auto _ : state) {
        ShowEachPageOnce();
    }
}
BENCHMARK(BM_ShellShowsEachPageOnce)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_CheckAndRender(benchmark::State& state) {
    Testing::ScratchDirectory pictures;
    const std::string folder = pictures.Path().native();
    for (auto _ : state) {
        DemoCdCheck::Findings findings;
        DemoCdCheck::DiscCheck check(findings);
        check.Run();
        DemoCdCheck::PageStage stage(findings, folder);
        stage.Run(check.ItemPages());
        DemoCdCheck::WriteContactSheet(folder, stage.Renderings(), findings);
    }
}
BENCHMARK(BM_CheckAndRender)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    Testing::OffscreenApplication application(argc, argv);
    Ui::Application().SetErrorBoxHandler([](const std::string&) {});
    // The sample disc, read from its root as the shell reads it.
    std::filesystem::current_path(Testing::SampleDisc());
    RatioReporter reporter;
    if (!reporter.RunAll(argc, argv)) {
        return 1;
    }
    return reporter.PrintRatio(
               "check and render the sample disc / the shell showing each page once",
               "BM_CheckAndRender", "BM_ShellShowsEachPageOnce", kLargestRatio)
               ? 0
               : 1;
}
