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
// manager's close request chooses nothing.
class TDiscChooser : public Ui::TForm {
  public:
    explicit TDiscChooser(Ui::TForm* owner);

    // One entry per line, in the disc's code page, in the order given.
    void SetLines(const std::vector<std::string>& lines);
    // The entry chosen once the modal loop has ended.
    std::optional<std::size_t> Chosen() const { return chosen_; }

    Ui::TLabel* EntryLabel(std::size_t index) const { return labels_.at(index); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void EntryClick(Ui::TComponent* sender);
    void EntryMouseMove(Ui::TComponent* sender);
    void Light(std::optional<std::size_t> index);
    void Choose(std::size_t index);

    std::vector<Ui::TLabel*> labels_;
    std::optional<std::size_t> lit_;
    std::optional<std::size_t> chosen_;
};

// Shows the chooser modally; the index of the chosen line, or nothing.
std::optional<std::size_t> ChooseDisc(const std::vector<std::string>& lines);

}  // namespace App
