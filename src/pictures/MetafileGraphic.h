#pragma once

#include "pictures/codecs/Metafile.h"
#include "ui/TGraphic.h"

namespace Pictures {

// A metafile: its size is the picture frame the file stores; it is played
// into the rectangle, scaled to it, and leaves what lies beneath showing
// wherever its records draw nothing.
class TMetafileGraphic : public Ui::TGraphic {
  public:
    explicit TMetafileGraphic(Codecs::Metafile metafile) : metafile_(std::move(metafile)) {}

    int Width() const override { return metafile_.width; }
    int Height() const override { return metafile_.height; }
    bool Transparent() const override { return true; }
    void Draw(QPainter& painter, const QRect& dest) const override;

  private:
    Codecs::Metafile metafile_;
};

}  // namespace Pictures
