#pragma once
// The welcome line: a label that blinks by painting its text or nothing.
// A blink then repaints the line's own pixels and nothing else; hiding and
// showing the label would also reach its parent's layout of children, the
// focus chain and the accessibility bridge, five times a second.
//
// The text is laid out and drawn once into a picture (its lettering), which
// each blink copies; a blink repaints only the part of the line the
// lettering covers. Until the first blink, and after any change to what the
// label shows, the label draws itself as any label does.

#include <QLabel>
#include <QPixmap>

namespace falbrik {

class WelcomeLine final : public QLabel {
public:
  explicit WelcomeLine(QWidget* parent) : QLabel(parent) {}

  // Shows the text (lit) or nothing in its place.
  void SetLit(bool lit);
  bool lit() const { return lit_; }

  // The part of the line the text covers, in the line's own coordinates:
  // what a blink repaints. Empty until the first blink.
  QRect inkRect() const { return lettering_.ink; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // The label's own drawing of its text on a clear ground, and what it was
  // drawn from: it stands for the label only while all of these still hold.
  struct Lettering {
    QPixmap picture;
    QRect ink;
    QString text;
    QSize size;
    qreal pixelRatio = 0;
    QFont font;
    QPalette palette;
  };

  bool LetteringHolds() const;
  void DrawLettering();

  bool lit_ = true;
  bool drawingLettering_ = false;
  Lettering lettering_;
};

} // namespace falbrik
