// The window as designed: size, title bar, controls in place, design texts.
#include <QGuiApplication>
#include <QRegion>
#include <QWidget>

#include "assets/pictures.h"
#include "game_fixture.h"
#include "ui/picture_field.h"
#include "storage/app_folder.h"
#include "ui/shapes.h"
#include "ui/twips.h"

namespace falbrik {
namespace {

using LayoutTest = GameFixture;

TEST_F(LayoutTest, AFixedWindowWithATitleBarAndNoButtons) {
  Open();
  EXPECT_EQ(window().size(), QSize(714, 603));
  EXPECT_EQ(window().minimumSize(), window().maximumSize());
  const Qt::WindowFlags flags = window().windowFlags();
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                        Qt::WindowSystemMenuHint));
}

TEST_F(LayoutTest, ControlsLieWhereTheirTwipsSay) {
  const struct {
    const char* name;
    QRect pixels;
  } cases[] = {
      {"background", {-120, -144, 834, 834}}, {"Shape1", {160, 0, 241, 601}},     {"Shape3", {16, 264, 97, 73}},
      {"lblMain", {8, 360, 113, 33}},         {"lblpause", {8, 400, 113, 33}},    {"lblResume", {8, 400, 113, 33}},
      {"lblAbout", {8, 440, 113, 33}},        {"Label9", {8, 480, 113, 33}},      {"lblSoundOff", {8, 520, 113, 25}},
      {"lblSoundOn", {8, 520, 113, 25}},      {"lblExit", {8, 552, 113, 33}},     {"text1", {152, 24, 257, 553}},
      {"fraLines", {8, 96, 113, 57}},         {"lblLines", {8, 24, 65, 27}},      {"fraLevel", {8, 160, 113, 57}},
      {"lblLevel", {8, 24, 97, 27}},          {"Label7", {424, 24, 225, 29}},     {"Label5", {424, 328, 225, 29}},
      {"scorearray1", {432, 80, 81, 24}},     {"susers1", {520, 80, 137, 24}},    {"scorearray2", {433, 128, 73, 16}},
      {"susers10", {504, 256, 205, 16}},      {"linearray1", {432, 392, 65, 24}}, {"lusers1", {520, 392, 129, 24}},
      {"linearray10", {433, 576, 73, 16}},
  };
  Open();
  for (const auto& c : cases) {
    auto* control = window().findChild<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_NE(control, nullptr) << c.name;
    EXPECT_EQ(control->geometry(), c.pixels) << c.name;
  }
  EXPECT_EQ(Label("Label3").pos(), QPoint(12, 48));
  EXPECT_EQ(Label("Label4").pos(), QPoint(12, 5));
}

TEST_F(LayoutTest, WithoutAScoreFileTheSidePanelShowsItsDesignTexts) {
  Open();
  EXPECT_EQ(Label("scorearray1").text(), "0000000");
  EXPECT_EQ(Label("susers1").text(), "000000");
  EXPECT_EQ(Label("lusers1").text(), "0000000");
  for (int k = 2; k <= 10; ++k) {
    EXPECT_EQ(Label(("scorearray" + std::to_string(k)).c_str()).text(), "000000");
    EXPECT_EQ(Label(("susers" + std::to_string(k)).c_str()).text(), "--------");
    EXPECT_EQ(Label(("lusers" + std::to_string(k)).c_str()).text(), "--------");
  }
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(Label(("linearray" + std::to_string(k)).c_str()).text(), "000");
}

TEST_F(LayoutTest, TheSidePanelShowsTheScoreFileAsPlainText) {
  std::string file;
  for (int k = 1; k <= 10; ++k) file += std::to_string(1000 - k) + "\r\n\"<b>P" + std::to_string(k) + "</b>\"\r\n";
  for (int k = 1; k <= 10; ++k) file += "12.5\r\n\"L" + std::to_string(k) + "\"\r\n";
  file += "\"Hello, all\"\r\n";
  testing::WriteFile(AppPath("Falbrik.txt"), file);
  Open();
  EXPECT_EQ(Label("scorearray1").text(), "999");
  EXPECT_EQ(Label("susers3").text(), "<b>P3</b>");
  EXPECT_EQ(Label("susers3").textFormat(), Qt::PlainText);
  EXPECT_EQ(Label("linearray10").text(), "12.5");
  EXPECT_EQ(Label("lusers10").text(), "L10");
  EXPECT_EQ(vars.motd, "Hello, all");
  EXPECT_EQ(marks().scoresReadTo, 11);
}

// Found on a desktop: a white strip showed at the right, where the
// picture ended 510 twips short of the window's edge.
TEST_F(LayoutTest, TheBackgroundPictureCoversTheWholeWindow) {
  Open();
  auto* picture = window().findChild<PictureField*>("background");
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->geometry().contains(window().rect()));
}

// The screen once named its picture by a resource path of its own; these
// tests then ran with an empty label and never noticed.
TEST_F(LayoutTest, TheBackgroundLabelShowsTheBackgroundPicture) {
  Open();
  auto* field = window().findChild<PictureField*>("background");
  ASSERT_NE(field, nullptr);
  const QImage shown = field->picture().toImage();
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), BackgroundPicture().convertToFormat(QImage::Format_RGB32));
  // The one copy of the program: the results screen draws the same pixels.
  EXPECT_EQ(field->picture().cacheKey(), SharedBackground().cacheKey());
}

// Found on a desktop: the first letter of each heading and the first digit
// of every row sat on the grey border of boxes that began too far right.
TEST_F(LayoutTest, TheSidePanelTextsLieWhollyOnItsBlackBoxes) {
  Open();
  // Inside a box means inside its one-pixel grey border.
  const auto onABox = [this](const QRect& text) {
    for (QWidget* child : window().findChildren<QWidget*>()) {
      if (dynamic_cast<ShapeBox*>(child) && child->geometry().adjusted(1, 1, -1, -1).contains(text)) return true;
    }
    return false;
  };
  for (const char* name : {"Label7", "Label5"}) {
    QLabel& heading = Label(name);
    const int width = heading.fontMetrics().horizontalAdvance(heading.text());
    const QRect text(heading.x() + (heading.width() - width) / 2, heading.y(), width, heading.height());
    EXPECT_TRUE(onABox(text)) << name;
  }
  for (const char* column : {"scorearray", "susers", "linearray", "lusers"}) {
    for (int k = 1; k <= 10; ++k) {
      const std::string name = column + std::to_string(k);
      QLabel& label = Label(name.c_str());
      const QRect text(label.pos(), QSize(label.fontMetrics().horizontalAdvance(label.text()), label.height()));
      EXPECT_TRUE(onABox(text)) << name;
    }
  }
}

// Found on a desktop: a small dark square above each table, where the
// board's right edge showed between the picture and a box in front of it.
// What the boxes in front leave of the edge is nothing, or the whole edge.
TEST_F(LayoutTest, TheBoardsRightEdgeShowsWholeOrNotAtAll) {
  Open();
  const QRect edge = ToPixels({6240, 0, 255, 9735}) & window().rect();
  QRegion shown;
  for (QObject* child : window().children()) {
    auto* box = dynamic_cast<ShapeBox*>(child);
    if (box == nullptr) continue;
    if (shown.isEmpty() && box->geometry() == ToPixels({6240, 0, 255, 9735}))
      shown = edge;
    else if (!shown.isEmpty())
      shown -= box->geometry(); // the boxes that reach the edge are filled
  }
  ASSERT_FALSE(edge.isEmpty());
  EXPECT_TRUE(shown.isEmpty() || shown == QRegion(edge)) << "pieces of the edge show: " << [&shown] {
    std::string pieces;
    for (const QRect& piece : shown)
      pieces += std::to_string(piece.x()) + "," + std::to_string(piece.y()) + " " + std::to_string(piece.width()) +
                "x" + std::to_string(piece.height()) + "; ";
    return pieces;
  }();
}

// Found on a desktop: the about text showed on the window's white.
TEST_F(LayoutTest, TheAboutTextHasThePlatformsLabelColours) {
  Open();
  QLabel& text = Label("text1");
  const QPalette platform = QGuiApplication::palette();
  EXPECT_EQ(text.palette().color(QPalette::Window), platform.color(QPalette::Window));
  EXPECT_EQ(text.palette().color(QPalette::WindowText), platform.color(QPalette::WindowText));
  EXPECT_NE(text.palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_TRUE(text.autoFillBackground());
  Click("lblpause");
  const QImage shown = window().grab().toImage();
  EXPECT_EQ(shown.pixelColor(text.geometry().center()), platform.color(QPalette::Window));
}

TEST_F(LayoutTest, TheWindowHasTheSharedIcon) {
  Open();
  EXPECT_FALSE(window().windowIcon().isNull());
  EXPECT_EQ(window().windowIcon().pixmap(32).toImage(), WindowIcon().pixmap(32).toImage());
}

TEST_F(LayoutTest, NoControlTakesTheFocus) {
  Open();
  for (QWidget* child : window().findChildren<QWidget*>())
    EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->objectName().toStdString();
  EXPECT_NE(window().focusPolicy(), Qt::NoFocus);
}

} // namespace
} // namespace falbrik
