#pragma once
// Painted decoration: filled rectangles with a border (also used for lines)
// and frames with a caption. Neither takes the focus or reacts to the mouse.

#include <QColor>
#include <QWidget>

namespace falbrik {

class ShapeBox : public QWidget {
public:
  // fill: the inside, or an invalid colour for none; borderWidth in pixels.
  ShapeBox(QWidget* parent, QColor fill, QColor border, int borderWidth);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor fill_;
  QColor border_;
  int borderWidth_;
};

// A frame: a filled box with a thin border whose caption interrupts the top
// edge at its left. Controls placed inside are its children.
class CaptionFrame : public QWidget {
public:
  CaptionFrame(QWidget* parent, const QString& caption, QColor fill, QColor captionColour, const QFont& font);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString caption_;
  QColor fill_;
  QColor captionColour_;
};

} // namespace falbrik
