/*
 * Lists several discs as rows in the main menu's box and label styles, possibly with fewer rows
 * than lines. SetLines builds the row labels once; after that first_ (the entry in the top row)
 * and lit_ (the highlighted entry) carry the state, and ShowRows repaints every row's caption and
 * colour from them. Mouse moves, arrow keys and the wheel change those two and repaint. A click or
 * Enter stores the entry in chosen_ and ends the modal loop with mrOk; Escape ends it with
 * mrCancel. ChooseDisc sizes the rows to the screen, runs the window modally and deletes it after
 * reading the choice.
 */
#include "app/DiscChooser.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "assets/MenuStyle.h"
#include "assets/OwnCursor.h"
#include "assets/Palette.h"
#include "assets/Version.h"
#include "ui/TScreen.h"
#include "ui/TShape.h"

namespace App {
namespace {

constexpr int kWidth = 560;
constexpr int kMargin = 16;
constexpr int kFirstBoxTop = 40;
// The main menu's boxes: 35 high on a pitch of 33, neighbours sharing their outline.
constexpr int kBoxHeight = 35;
constexpr int kPitch = 33;
constexpr int kLabelInset = 7;
constexpr int kBottomMargin = 16;

}  // namespace

TDiscChooser::TDiscChooser(Ui::TForm* owner) : Ui::TForm(owner) {
    SetCaption(Assets::kProductName);
    SetColor(Ui::clBlack);
    SetCursor(Assets::kOwnCursor);
    SetPosition(Ui::TPosition::poScreenCenter);

    heading_ = Add<Ui::TLabel>("HeadingLabel");
    heading_->SetBounds(kMargin, 14, kWidth - 2 * kMargin, 20);
    Assets::StyleStatusLabel(*heading_, Ui::clWhite);
    heading_->SetCaption("Several demo discs are here. Choose one:");
}

void TDiscChooser::SetLines(std::vector<std::string> lines, std::size_t rows) {
    lines_ = std::move(lines);
    // At least one row and no more rows than lines: rows 4 with 10 lines gives 4, rows 12 with 10
    // lines gives 10, and an empty list still gets one blank row.
    const std::size_t shown =
        std::clamp<std::size_t>(rows, 1, std::max<std::size_t>(lines_.size(), 1));
    const int boxWidth = kWidth - 2 * kMargin;
    for (std::size_t i = 0; i < shown; ++i) {
        const int top = kFirstBoxTop + kPitch * static_cast<int>(i);
        auto* box = Add<Ui::TShape>("DiscBox" + std::to_string(i + 1));
        box->SetBounds(kMargin, top, boxWidth, kBoxHeight);
        Assets::StyleMenuBox(*box);
    }
    for (std::size_t i = 0; i < shown; ++i) {
        const int top = kFirstBoxTop + kPitch * static_cast<int>(i) + kLabelInset;
        auto* label = Add<Ui::TLabel>("DiscLabel" + std::to_string(i + 1));
        label->SetBounds(kMargin + 8, top, boxWidth - 16, 23);
        // The tag is the row, not the entry; the handlers add first_ to it, so a row keeps its tag
        // while the list scrolls.
        label->SetTag(static_cast<int>(i));
        Assets::StyleMenuLabel(*label);
        label->OnClick = [this](Ui::TComponent* sender) { RowClick(sender); };
        label->OnMouseMove = [this](Ui::TComponent* sender, Ui::TShiftState, int, int) {
            RowMouseMove(sender);
        };
        rows_.push_back(label);
    }
    if (shown < lines_.size()) {
        heading_->SetCaption(
            "Several demo discs are here. Choose one (arrow keys or wheel for more):");
    }
    // The height covers the rows' pitch, the last box's 2-pixel overhang and the bottom margin: 3
    // rows give 40 + 99 + 2 + 16 = 157.
    SetClientSize(kWidth, kFirstBoxTop + kPitch * static_cast<int>(shown) + (kBoxHeight - kPitch) +
                              kBottomMargin);
    ShowRows();
}

void TDiscChooser::ShowRows() {
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const std::size_t entry = first_ + row;
        rows_[row]->SetCaption(entry < lines_.size() ? lines_[entry] : std::string());
        rows_[row]->Font().SetColor(entry == lit_ ? Assets::HighlightColor : Ui::clWhite);
    }
}

void TDiscChooser::ScrollTo(std::size_t first) {
    const std::size_t last = lines_.size() > rows_.size() ? lines_.size() - rows_.size() : 0;
    first_ = std::min(first, last);
    ShowRows();
}

void TDiscChooser::RowClick(Ui::TComponent* sender) {
    const std::size_t entry = first_ + static_cast<std::size_t>(sender->Tag());
    if (entry < lines_.size()) {
        Choose(entry);
    }
}

void TDiscChooser::RowMouseMove(Ui::TComponent* sender) {
    const std::size_t entry = first_ + static_cast<std::size_t>(sender->Tag());
    if (entry < lines_.size() && entry != lit_) {
        Light(entry);
    }
}

// The lit entry is always in view.
void TDiscChooser::Light(std::optional<std::size_t> entry) {
    lit_ = entry;
    // Scrolls only as far as needed to bring the entry into view: entry 9 in 4 rows with first_ at
    // 3 makes first_ 6.
    if (entry && *entry < first_) {
        first_ = *entry;
    } else if (entry && *entry >= first_ + rows_.size()) {
        first_ = *entry + 1 - rows_.size();
    }
    ShowRows();
}

void TDiscChooser::Choose(std::size_t entry) {
    chosen_ = entry;
    SetModalResult(Ui::mrOk);
}

void TDiscChooser::keyPressEvent(QKeyEvent* event) {
    const std::size_t last = lines_.size() - 1;
    switch (event->key()) {
        case Qt::Key_Down:
            // With nothing lit, Down lights the first entry and Up the last; otherwise each moves
            // one entry and stops at the ends.
            Light(lit_ ? std::min(*lit_ + 1, last) : 0);
            break;
        case Qt::Key_Up:
            Light(lit_ ? (*lit_ > 0 ? *lit_ - 1 : 0) : last);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (lit_) {
                Choose(*lit_);
            }
            break;
        case Qt::Key_Escape:
            SetModalResult(Ui::mrCancel);
            break;
        default:
            Ui::TForm::keyPressEvent(event);
    }
}

void TDiscChooser::wheelEvent(QWheelEvent* event) {
    // angleDelta is in eighths of a degree and one notch is DefaultDeltasPerStep (120); the
    // division drops partial notches, so 240 gives 2 steps and 60 gives none.
    const int steps = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (steps > 0) {
        ScrollTo(first_ > static_cast<std::size_t>(steps) ? first_ - steps : 0);
    } else if (steps < 0) {
        ScrollTo(first_ + static_cast<std::size_t>(-steps));
    }
}

std::optional<std::size_t> ChooseDisc(std::vector<std::string> lines) {
    auto* chooser = Ui::TForm::Create<TDiscChooser>(nullptr);
    // Rows that fit the screen height below the first box: a 768-pixel screen leaves 710 pixels,
    // which is 21 rows of 33; never fewer than one.
    const int room = Ui::Screen().Height() - kFirstBoxTop - (kBoxHeight - kPitch) - kBottomMargin;
    chooser->SetLines(std::move(lines), static_cast<std::size_t>(std::max(room / kPitch, 1)));
    chooser->ShowModal();
    const std::optional<std::size_t> chosen = chooser->Chosen();
    delete chooser;
    return chosen;
}

}  // namespace App
