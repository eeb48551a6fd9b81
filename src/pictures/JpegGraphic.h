#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/TBitmapGraphic.h"
#include "ui/TGraphic.h"

namespace Pictures {

// A JPEG picture: its size is known from the header read at load; the
// pixels are decoded on the first drawing, once, and reused by every later
// drawing. A decoding error is reported once through the error box, posted
// rather than raised because it happens while painting; the picture then
// shows what was decoded up to the error.
class TJpegGraphic : public Ui::TGraphic {
  public:
    TJpegGraphic(std::vector<std::uint8_t> bytes, int width, int height);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Transparent() const override { return false; }
    void Draw(QPainter& painter, const QRect& dest) const override;

    // Decodes now if it has not happened yet.
    void Decode() const;
    // The error of the decoding, once it has been tried.
    const std::optional<std::string>& DecodeError() const { return error_; }
    // For the editors' tools, once decoded: the decoder's words for the error, and for the first
    // damage it stepped over (empty when none).
    const std::string& DecodeErrorDetail() const { return errorDetail_; }
    const std::string& DecodeWarning() const { return warning_; }

  private:
    mutable std::vector<std::uint8_t> bytes_;
    int width_;
    int height_;
    mutable bool decoded_ = false;
    mutable std::unique_ptr<Ui::TBitmapGraphic> bitmap_;
    mutable std::optional<std::string> error_;
    mutable std::string errorDetail_;
    mutable std::string warning_;
};

}  // namespace Pictures
