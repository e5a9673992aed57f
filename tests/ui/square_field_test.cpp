/*
 * Shows a SquareField over a blue parent and checks its geometry, its colours and how much it
 * repaints. A change travels from the grid's setters through TakeChanges() into Sync(), which
 * schedules the squares concerned. The painting itself comes later, when Qt handles events or the
 * parent is grabbed.
 */
#include "ui/square_field.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace falbrik {
namespace {

// Three squares in a row at the board's pitch: 375 wide, 360 apart.
struct FieldFixture : ::testing::Test {
  void SetUp() override {
    parent.resize(100, 50);
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::blue);
    parent.setPalette(palette);
    field = new SquareField(&parent, grid, {{150, 150, 375, 375}, {510, 150, 375, 375}, {870, 150, 375, 375}});
    grid.TakeChanges(); // a new field paints every square anyway
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // Lets the first full paint happen here, so that it doesn't fall into the counts a test takes
    // afterwards.
    QApplication::processEvents();
  }
  QRgb PixelAt(int x, int y) { return parent.grab().toImage().pixel(x, y); }

  SquareGrid grid{3, kWhite, Rgb(0, 0, 0)};
  QWidget parent;
  SquareField* field = nullptr;
};

TEST_F(FieldFixture, CoversTheSquaresAndPaintsTheirColours) {
  // At 15 twips to the pixel the squares start at x = 10, 34 and 58 and are 25 wide, so the field
  // runs from 10 to 83, which is 73 pixels. A pitch of 24 makes neighbours overlap by one column.
  EXPECT_EQ(field->geometry(), QRect(10, 10, 73, 25));
  grid.SetFill(1, Rgb(255, 0, 0));
  field->Sync(grid.TakeChanges());
  EXPECT_EQ(PixelAt(10 + 24 + 12, 22), qRgb(255, 0, 0));
  EXPECT_EQ(PixelAt(10 + 12, 22), qRgb(255, 255, 255));
  EXPECT_EQ(PixelAt(10 + 24, 22), qRgb(0, 0, 0)); // the shared border
}

TEST_F(FieldFixture, RepaintsOnlyTheSquaresThatChanged) {
  const long long paintedBefore = field->squaresPainted();
  grid.SetFill(1, Rgb(255, 0, 0));
  field->Sync(grid.TakeChanges());
  QApplication::processEvents();
  EXPECT_EQ(field->squaresScheduled(), 1);
  EXPECT_EQ(field->squaresPainted() - paintedBefore, 1);

  field->Sync(grid.TakeChanges()); // nothing changed since
  QApplication::processEvents();
  EXPECT_EQ(field->squaresScheduled(), 1);
  EXPECT_EQ(field->squaresPainted() - paintedBefore, 1);
}

TEST_F(FieldFixture, AHiddenSquareShowsWhatLiesBehindAndKeepsItsColour) {
  grid.SetFill(2, Rgb(0, 200, 0));
  grid.SetVisible(2, false);
  field->Sync(grid.TakeChanges());
  EXPECT_EQ(PixelAt(10 + 48 + 12, 22), qRgb(0, 0, 255));
  grid.SetVisible(2, true);
  field->Sync(grid.TakeChanges());
  EXPECT_EQ(PixelAt(10 + 48 + 12, 22), qRgb(0, 200, 0));
}

} // namespace
} // namespace falbrik
