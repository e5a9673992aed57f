// Each screen driven through its moves and its intro at this run's display
// scale: whatever the partial repaints left on the screen must be, pixel for
// pixel, the window painted afresh. A shape that strays over a device pixel
// its repaint does not cover leaves a trail here.
#include <QLabel>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include <functional>

#include "game_fixture.h"
#include "pictures.h"
#include "results_fixture.h"
#include "keys_fixture.h"
#include "title_fixture.h"
#include "screens/title/welcome_line.h"
#include "ui/scripted_dialogs.h"

namespace falbrik {
namespace {

using TitleRepaint = testing::TitleTest;

TEST_F(TitleRepaint, TheIntroAndTheBlinkLeaveNoTrail) {
  TitleWindow& window = ShowTitle();
  ShowStill(window);
  ExpectRepaintedLikeFresh(window, "title_open");
  for (int tick = 1; tick <= 2700 && !HasFailure(); ++tick) {
    Screen().IntroTick();
    if (tick % 3 == 0) Screen().BlinkTick();
    FlushRepaints();
    // Every step while the squares fall, then now and then.
    if (tick <= 60 || tick % 40 == 0) ExpectRepaintedLikeFresh(window, "title_tick" + std::to_string(tick));
    if (tick == 200) SaveLook(window, "title_credits");
  }
  SaveLook(window, "title_rest");
}

// Records the region of every paint event, in the window's coordinates.
class PaintedRegions : public QObject {
public:
  explicit PaintedRegions(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
  ~PaintedRegions() override { qApp->removeEventFilter(this); }
  const QRegion& painted() const { return painted_; }

protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(target);
    if (event->type() == QEvent::Paint && widget != nullptr && widget->window() == &window_)
      painted_ += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(&window_, QPoint(0, 0)));
    return false;
  }

private:
  QWidget& window_;
  QRegion painted_;
};

// At rest, a blink of the welcome line repaints the line's rectangle and
// nothing else.
TEST_F(TitleRepaint, ABlinkRepaintsTheWelcomeLineAndNothingElse) {
  TitleWindow& window = ShowTitle();
  ShowStill(window);
  for (int tick = 1; tick <= 3000; ++tick) Screen().IntroTick();
  FlushRepaints();
  const WelcomeLine& welcome = *window.controls().welcomeLabel;
  const QRect line = welcome.geometry();
  for (int tick = 1; tick <= 8; ++tick) {
    // The first blink repaints the line; from then on only the pixels its
    // text covers.
    const QRect allowed = welcome.inkRect().isEmpty() ? line : welcome.inkRect().translated(line.topLeft());
    PaintedRegions regions(window);
    Screen().BlinkTick();
    FlushRepaints();
    EXPECT_TRUE(allowed.contains(regions.painted().boundingRect()) || regions.painted().isEmpty())
        << "tick " << tick << " painted " << regions.painted().boundingRect().x() << ","
        << regions.painted().boundingRect().y() << " " << regions.painted().boundingRect().width() << "x"
        << regions.painted().boundingRect().height();
  }
  EXPECT_FALSE(welcome.inkRect().isEmpty());
  EXPECT_LT(welcome.inkRect().width(), line.width()) << "the name is shorter than the line";
  ExpectRepaintedLikeFresh(window, "title_blink");
}

// The blink draws the line from a picture of the label's own drawing: a
// blink off and on again leaves every pixel as the label first drew it.
TEST_F(TitleRepaint, ABlinkBringsBackThePixelsTheLabelDrew) {
  TitleWindow& window = ShowTitle();
  ShowStill(window);
  for (int tick = 1; tick <= 3000; ++tick) Screen().IntroTick();
  WelcomeLine& welcome = *window.controls().welcomeLabel;
  ASSERT_TRUE(welcome.lit());
  const QImage drawnByTheLabel = ShownPicture(window);
  welcome.SetLit(false);
  welcome.SetLit(true);
  EXPECT_TRUE(ShownPicture(window) == drawnByTheLabel);
}

// The window as it looks with a plain label of the line's making in the
// line's place: what the line must show when lit.
QImage WithAPlainLabelInstead(QWidget& window, WelcomeLine& line) {
  QLabel plain(line.parentWidget());
  plain.setGeometry(line.geometry());
  plain.setFont(line.font());
  plain.setPalette(line.palette());
  plain.setForegroundRole(line.foregroundRole());
  plain.setAlignment(line.alignment());
  plain.setContentsMargins(line.contentsMargins());
  plain.setMargin(line.margin());
  plain.setIndent(line.indent());
  plain.setWordWrap(line.wordWrap());
  plain.setTextFormat(line.textFormat());
  plain.setText(line.text());
  line.hide();
  plain.show();
  const QImage picture = ShownPicture(window);
  plain.hide();
  line.show();
  FlushRepaints();
  return picture;
}

// Whatever changes while the line is dark shows when it lights again, with
// nothing of the old text left: a longer name, a shorter one, another font.
TEST_F(TitleRepaint, WhatChangesWhileTheLineIsDarkShowsWhenItLights) {
  const struct {
    const char* name;
    std::function<void(WelcomeLine&)> change;
  } cases[] = {
      {"longer name", [](WelcomeLine& line) { line.setText(line.text() + QStringLiteral("SON OF SMITH")); }},
      {"shorter name", [](WelcomeLine& line) { line.setText(QStringLiteral("Welcome, JO")); }},
      {"bigger font",
       [](WelcomeLine& line) {
         QFont font = line.font();
         font.setPointSizeF(font.pointSizeF() + 2);
         line.setFont(font);
       }},
  };
  TitleWindow& window = ShowTitle();
  ShowStill(window);
  for (int tick = 1; tick <= 3000; ++tick) Screen().IntroTick();
  WelcomeLine& welcome = *window.controls().welcomeLabel;
  for (const auto& c : cases) {
    welcome.SetLit(false); // the lettering is drawn for the text as it stands
    welcome.SetLit(true);
    FlushRepaints();
    welcome.SetLit(false);
    c.change(welcome);
    FlushRepaints();
    welcome.SetLit(true);
    EXPECT_TRUE(ShownPicture(window) == WithAPlainLabelInstead(window, welcome)) << c.name;
    ExpectRepaintedLikeFresh(window, std::string("title_relit_") + c.name);
    welcome.SetLit(false);
    ExpectRepaintedLikeFresh(window, std::string("title_redark_") + c.name);
    welcome.SetLit(true);
  }
}

using GameRepaint = GameFixture;

TEST_F(GameRepaint, MovesTicksPauseAndSoundLeaveNoTrail) {
  Open();
  ShowStill(window());
  ExpectRepaintedLikeFresh(window(), "game_open");
  const struct {
    const char* name;
    std::function<void()> act;
  } steps[] = {
      {"tick", [this] { Tick(); }},
      {"left", [this] { Key(Qt::Key_Left); }},
      {"right", [this] { Key(Qt::Key_Right); }},
      {"turn", [this] { Key(Qt::Key_Up); }},
      {"down", [this] { Key(Qt::Key_Down); }},
      {"pause", [this] { Key(Qt::Key_P); }},
      {"sound_off", [this] { Click("lblSoundOff"); }},
      {"sound_on", [this] { Click("lblSoundOn"); }},
      {"resume", [this] { Key(Qt::Key_P); }},
  };
  // Three rounds: pieces fall, move, turn and settle, the score changes.
  for (int round = 0; round < 3 && !HasFailure(); ++round) {
    for (const auto& step : steps) {
      const int times = std::string(step.name) == "tick" || std::string(step.name) == "down" ? 12 : 1;
      for (int n = 0; n < times && !HasFailure(); ++n) {
        step.act();
        FlushRepaints();
        ExpectRepaintedLikeFresh(window(), "game_" + std::to_string(round) + "_" + step.name);
      }
      if (round == 0 && std::string(step.name) == "sound_on") SaveLook(window(), "game_paused");
    }
  }
  SaveLook(window(), "game_running");
}

using KeysRepaint = KeysFixture;

TEST_F(KeysRepaint, CaptureAndRestoreLeaveNoTrail) {
  screen.Open();
  KeysWindow& window = *screen.window();
  ShowStill(window);
  ExpectRepaintedLikeFresh(window, "keys_open");
  for (const KeyBindingInfo& info : kKeyBindings) {
    QTest::mouseClick(&window.setLabel(info.binding), Qt::LeftButton);
    FlushRepaints();
    ExpectRepaintedLikeFresh(window, "keys_capture");
    QTest::keyClick(&window, Qt::Key_Space);
    FlushRepaints();
    ExpectRepaintedLikeFresh(window, "keys_captured");
  }
  SaveLook(window, "keys");
  QTest::mouseClick(&window.restoreDefaults(), Qt::LeftButton);
  FlushRepaints();
  ExpectRepaintedLikeFresh(window, "keys_restored");
}

using ResultsRepaint = ResultsFixture;

TEST_F(ResultsRepaint, TheResultAndTheNoticesLeaveNoTrail) {
  ResultsScreen& scores = GameOver(8500, 95);
  ShowStill(*scores.window());
  ExpectRepaintedLikeFresh(*scores.window(), "results_open");
  scores.ArtificialLoadTick();
  FlushRepaints();
  ExpectRepaintedLikeFresh(*scores.window(), "results_shown");
  for (int tick = 0; tick < 4; ++tick) {
    scores.NewHighScoreTick();
    scores.NewHighLinesTick();
    FlushRepaints();
    ExpectRepaintedLikeFresh(*scores.window(), "results_blink" + std::to_string(tick));
    if (tick == 1) SaveLook(*scores.window(), "results");
  }
}

} // namespace
} // namespace falbrik
