/*
 * A windowed push button whose clicks run OnClick and whose caption is kept as given but shown
 * decoded.
 */
#include "ui/TButton.h"

#include "ui/TApplication.h"
#include "ui/TextDecoder.h"

namespace Ui {

TButton::TButton(TForm& form) : TWinControl(form, new QPushButton()) {
    QObject::connect(Button(), &QPushButton::clicked, [this] {
        // A copy runs, so the handler may reassign OnClick without harm.
        if (const TNotifyEvent handler = OnClick) {
            Guarded([&] { handler(this); });
        }
    });
}

QPushButton* TButton::Button() const {
    return static_cast<QPushButton*>(Widget());
}

void TButton::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Button()->setText(DecodeText(caption_));
}

}  // namespace Ui
