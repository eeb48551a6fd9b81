#include "app/DiscChooser.h"

#include <QKeyEvent>

#include "assets/FontFaces.h"
#include "assets/OwnCursor.h"
#include "assets/Palette.h"
#include "assets/Version.h"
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

    auto* heading = Add<Ui::TLabel>("HeadingLabel");
    heading->SetBounds(kMargin, 14, kWidth - 2 * kMargin, 20);
    heading->Font().SetName(Assets::kPragmaticaFace);
    heading->Font().SetHeight(-11);
    heading->Font().SetColor(Ui::clWhite);
    heading->SetTransparent(true);
    heading->SetCursor(Assets::kOwnCursor);
    heading->SetCaption("Several demo discs are here. Choose one:");
}

void TDiscChooser::SetLines(const std::vector<std::string>& lines) {
    const int boxWidth = kWidth - 2 * kMargin;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int top = kFirstBoxTop + kPitch * static_cast<int>(i);
        auto* box = Add<Ui::TShape>("DiscBox" + std::to_string(i + 1));
        box->SetBounds(kMargin, top, boxWidth, kBoxHeight);
        box->SetBrushColor(Assets::BoxColor);
        box->SetPenColor(Ui::clWhite);
        box->SetPenWidth(2);
        box->SetCursor(Assets::kOwnCursor);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int top = kFirstBoxTop + kPitch * static_cast<int>(i) + kLabelInset;
        auto* label = Add<Ui::TLabel>("DiscLabel" + std::to_string(i + 1));
        label->SetBounds(kMargin + 8, top, boxWidth - 16, 23);
        label->SetTag(static_cast<int>(i));
        label->Font().SetName(Assets::kRubricaFace);
        label->Font().SetHeight(-19);
        label->Font().SetBold(true);
        label->Font().SetColor(Ui::clWhite);
        label->Font().SetCharset(Ui::TFontCharset::Russian);
        label->SetTransparent(true);
        label->SetCursor(Assets::kOwnCursor);
        label->SetCaption(lines[i]);
        label->OnClick = [this](Ui::TComponent* sender) { EntryClick(sender); };
        label->OnMouseMove = [this](Ui::TComponent* sender, Ui::TShiftState, int, int) {
            EntryMouseMove(sender);
        };
        labels_.push_back(label);
    }
    SetClientSize(kWidth, kFirstBoxTop + kPitch * static_cast<int>(lines.size()) +
                              (kBoxHeight - kPitch) + kBottomMargin);
}

void TDiscChooser::EntryClick(Ui::TComponent* sender) {
    Choose(static_cast<std::size_t>(sender->Tag()));
}

void TDiscChooser::EntryMouseMove(Ui::TComponent* sender) {
    Light(static_cast<std::size_t>(sender->Tag()));
}

void TDiscChooser::Light(std::optional<std::size_t> index) {
    if (index == lit_) {
        return;
    }
    if (lit_) {
        labels_[*lit_]->Font().SetColor(Ui::clWhite);
    }
    lit_ = index;
    if (lit_) {
        labels_[*lit_]->Font().SetColor(Assets::HighlightColor);
    }
}

void TDiscChooser::Choose(std::size_t index) {
    chosen_ = index;
    SetModalResult(Ui::mrOk);
}

void TDiscChooser::keyPressEvent(QKeyEvent* event) {
    const std::size_t count = labels_.size();
    switch (event->key()) {
        case Qt::Key_Down:
            Light(lit_ && *lit_ + 1 < count ? *lit_ + 1 : (lit_ ? *lit_ : 0));
            break;
        case Qt::Key_Up:
            Light(lit_ && *lit_ > 0 ? *lit_ - 1 : (lit_ ? *lit_ : count - 1));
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

std::optional<std::size_t> ChooseDisc(const std::vector<std::string>& lines) {
    auto* chooser = Ui::TForm::Create<TDiscChooser>(nullptr);
    chooser->SetLines(lines);
    chooser->ShowModal();
    const std::optional<std::size_t> chosen = chooser->Chosen();
    delete chooser;
    return chosen;
}

}  // namespace App
