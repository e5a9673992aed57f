#pragma once
// A picture drawn scaled to fill the widget, straight from the picture it
// is given. No scaled copy is kept: a label with scaled contents keeps one
// at the display's density, 2.8 MB for the game's background at scale 1 and
// 11 MB at scale 2, beside the picture itself. Only the part a repaint needs
// is drawn, from the same mapping as a whole paint.

#include <QPixmap>
#include <QWidget>

namespace falbrik {

class PictureField final : public QWidget {
public:
  PictureField(QWidget* parent, QPixmap picture);
  const QPixmap& picture() const { return picture_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPixmap picture_;
};

} // namespace falbrik
