#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/TForm.h"
#include "ui/TLabel.h"

namespace App {

// The small window that lists the discs found when several are mounted, in the main menu's look:
// a grey box with a white outline per disc, its line in the menu's face, gold under the mouse. A
// click chooses; so does Enter on the entry lit with the arrow keys. Escape or the window
// manager's close request chooses nothing. When the screen has no room for every disc, the rows
// show a part of the list, which the arrow keys and the wheel move.
class TDiscChooser : public Ui::TForm {
  public:
    explicit TDiscChooser(Ui::TForm* owner);

    // One entry per line, in the disc's code page, in the order given; at most `rows` rows show.
    void SetLines(std::vector<std::string> lines, std::size_t rows);
    // The entry chosen once the modal loop has ended.
    std::optional<std::size_t> Chosen() const { return chosen_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void RowClick(Ui::TComponent* sender);
    void RowMouseMove(Ui::TComponent* sender);
    void Light(std::optional<std::size_t> entry);
    void ScrollTo(std::size_t first);
    void ShowRows();
    void Choose(std::size_t entry);

    Ui::TLabel* heading_ = nullptr;
    std::vector<std::string> lines_;
    std::vector<Ui::TLabel*> rows_;
    // The entry in the top row.
    std::size_t first_ = 0;
    std::optional<std::size_t> lit_;
    std::optional<std::size_t> chosen_;
};

// Shows the chooser modally; the index of the chosen line, or nothing.
std::optional<std::size_t> ChooseDisc(std::vector<std::string> lines);

}  // namespace App
