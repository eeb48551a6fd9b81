#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DiscCheck.h"
#include "Findings.h"
#include "PngWriter.h"

namespace Ui {
class TForm;
}

namespace DemoCdCheck {

// One picture of a page, as the contact sheet lists it.
struct Rendering {
    std::string page;
    std::string title;
    std::string file;
};

// Opens the disc's pages with the shell's own forms, offscreen: the main
// window with each shown entry selected, the about and list pages beside
// it, and every item page with each gallery picture enlarged. It reports
// texts that do not fit their labels, measured with the shell's fonts and
// layout, and, given a folder, draws every page into it as PNG files.
class PageStage {
  public:
    PageStage(Findings& findings, std::string renderDir)
        : findings_(findings), renderDir_(std::move(renderDir)) {}
    // False when a picture could not be written.
    bool Run(const std::vector<ItemPageRef>& itemPages);
    const std::vector<Rendering>& Renderings() const { return renderings_; }

  private:
    void RunMainWindow();
    void EntryShown(int entry, Ui::TForm* modal);
    void CheckMainWindow(int entry);
    void CheckPageBeside(int entry);
    void RunItemPage(const ItemPageRef& page);
    // Draws and saves a picture of the page when pictures are asked for.
    void Save(const std::string& page, const std::string& title,
              const std::function<QImage()>& draw);

    Findings& findings_;
    std::string renderDir_;
    std::vector<Rendering> renderings_;
    std::unique_ptr<PngWriter> writer_;
    // The entry being chosen, while its click runs.
    int selecting_ = 0;
};

// Writes the contact sheet: every rendering with the findings of its page.
void WriteContactSheet(const std::string& renderDir, const std::vector<Rendering>& renderings,
                       const Findings& findings);

}  // namespace DemoCdCheck
