#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "DiscCheck.h"
#include "Findings.h"
#include "PngWriter.h"
#include "RenderFiles.h"

namespace Ui {
class TForm;
}

namespace DemoCdCheck {

// Opens the disc's pages with the shell's own forms, offscreen: the main
// window with each shown entry selected, the about and list pages beside
// it, and every item page with each gallery picture enlarged. It reports
// texts that do not fit their labels, measured with the shell's fonts and
// layout, and, given a folder, draws every page into it as PNG files named
// after what they show ("main-entry-3.png", "list-games.d.png",
// "item-games.d-Starfall-picture-2.png"), each with a thumbnail.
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
    // Draws and saves a picture of the page when pictures are asked for,
    // named after name (free of unsafe characters) unless another took it.
    void Save(const std::string& page, const std::string& title, const std::string& name,
              const std::function<QImage()>& draw);

    Findings& findings_;
    std::string renderDir_;
    std::vector<Rendering> renderings_;
    std::unique_ptr<RenderFiles> files_;
    std::unique_ptr<PngWriter> writer_;
    // The entry being chosen, while its click runs.
    int selecting_ = 0;
};

}  // namespace DemoCdCheck
