/*
 * Checks TEvGauge, a progress gauge drawn as a row of boxes, a bar or a picture. Table-driven
 * tests derive the inset, box width and automatic width from the bevel, border, margin and box
 * settings. They also derive the number of filled boxes and the percent from the range and the
 * progress. Rendering tests grab the widget to an image and measure runs of the box colour along
 * its middle row with paintedRuns. Rule tests pin the constructor defaults, the accepted setter
 * ranges, the clamping of Progress and Add, the order in which Initialize applies its bounds, and
 * painting at once on a shown window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWindow>
#include <climits>
#include <ostream>
#include <vector>

#include "components/EGauge.h"

namespace {

// Runs of the box colour along the middle row of the rendered gauge: (start, width).
std::vector<std::pair<int, int>> paintedRuns(TEvGauge& gauge) {
    // grab renders the widget off-screen, so the gauge need not be shown; the middle row crosses
    // every box whatever the height.
    const QImage image = gauge.grab().toImage();
    const int y = image.height() / 2;
    const QRgb box = gauge.BoxColor().rgb();
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        // Only exact matches with the box colour count, so the background and bevel must use other
        // colours.
        if (image.pixel(x, y) != box) continue;
        // A pixel right after the last run extends it; any gap starts a new run.
        if (!runs.empty() && runs.back().first + runs.back().second == x) {
            ++runs.back().second;
        } else {
            runs.emplace_back(x, 1);
        }
    }
    return runs;
}

// One geometry row: the settings to apply, the width to lay out at, and the inset, box width and
// automatic width that follow. The inset is one for a bevel, one for a single border, plus the
// margin. Box width is the inner width less the spaces, divided by the box count and rounded up,
// or 0 when nothing remains. Automatic width is box width times count, plus the spaces, plus twice
// the inset. For BorderAndBevel: 90 - 18 = 72, which rounds up to 8 per box, and 80 + 18 + 10 =
// 108.
struct GeometryCase {
    const char* name;
    int width;
    TEvGauge::TEvGaugeBevel bevel;
    TEvGauge::TBorderStyle border;
    int margin;
    int boxNumber;
    int boxSpace;
    int inset;
    int boxWidth;
    int autoSizedWidth;
};

// Prints the row name, so a failure shows which geometry broke.
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class GaugeGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(GaugeGeometry, InsetBoxWidthAndAutomaticWidth) {
    const GeometryCase& c = GetParam();
    TEvGauge gauge;
    gauge.setBevelStyle(c.bevel);
    gauge.setBorderStyle(c.border);
    gauge.setMargin(c.margin);
    gauge.setBoxSpace(c.boxSpace);
    gauge.setBoxNumber(c.boxNumber);  // with automatic sizing on: no recount
    ASSERT_EQ(gauge.BoxNumber(), c.boxNumber);
    // Automatic sizing is switched off before resize, so the requested width stays.
    gauge.setAutoSize(false);
    gauge.resize(c.width, 18);

    EXPECT_EQ(gauge.Inset(), c.inset);
    // The inner rectangle is the control less the inset on every side.
    EXPECT_EQ(gauge.InnerRect(), QRect(c.inset, c.inset, c.width - 2 * c.inset, 18 - 2 * c.inset));
    EXPECT_EQ(gauge.BoxWidth(), c.boxWidth);

    // Turning automatic sizing on resizes the width at once and leaves the height alone.
    gauge.setAutoSize(true);
    EXPECT_EQ(gauge.width(), c.autoSizedWidth);
    EXPECT_EQ(gauge.height(), 18);
    // Automatic sizing is stable: the sized gauge keeps its box width.
    EXPECT_EQ(gauge.BoxWidth(), c.boxWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GaugeGeometry,
    ::testing::Values(
        // 196 - 19 = 177 = 8 * 20 + 17: boxes of 9; 9 * 20 + 4 + 19 = 203.
        GeometryCase{"Default200", 200, TEvGauge::bvLowered, TEvGauge::bsNone, 1, 20, 1, 2, 9, 203},
        GeometryCase{"ExactFit", 203, TEvGauge::bvLowered, TEvGauge::bsNone, 1, 20, 1, 2, 9, 203},
        // 600 - 1 = 599 would wrap to 87 in a byte (boxes of 44); in full it is 300.
        GeometryCase{"WideTwoBoxes", 600, TEvGauge::bvNone, TEvGauge::bsNone, 0, 2, 1, 0, 300, 601},
        GeometryCase{"Wide100Boxes", 1200, TEvGauge::bvRaised, TEvGauge::bsSingle, 9, 100, 10, 11,
                     2, 1212},
        // 20 - 4 - 19 < 0: no room for the spaces, boxes of width 0 (a byte would wrap to 253).
        GeometryCase{"TooNarrow", 20, TEvGauge::bvLowered, TEvGauge::bsNone, 1, 20, 1, 2, 0, 23},
        GeometryCase{"BorderAndBevel", 100, TEvGauge::bvRaised, TEvGauge::bsSingle, 3, 10, 2, 5, 8,
                     108}),
    [](const auto& info) { return std::string(info.param.name); });

// One fill row: the range, the progress and the box count, with the expected filled boxes and
// percent. Both come from (progress - min) / (max - min), scaled to the box count or to 100, with
// halves going to the even neighbour. For example, 5 of 0..40 over 20 boxes gives 2.5, so 2 boxes
// and 12 percent.
struct FillCase {
    int min;
    int max;
    int progress;
    int boxNumber;
    int filledBoxes;
    int percent;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.progress << " of " << c.min << ".." << c.max << " in " << c.boxNumber << " boxes";
}

class GaugeFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(GaugeFill, BoxesAndPercentRoundHalfToEven) {
    const FillCase& c = GetParam();
    TEvGauge gauge;
    gauge.setBoxNumber(c.boxNumber);
    // Initialize also resets Progress, so the progress is set after it.
    gauge.Initialize(c.min, c.max);
    ASSERT_EQ(gauge.MinValue(), c.min);
    ASSERT_EQ(gauge.MaxValue(), c.max);
    gauge.setProgress(c.progress);
    EXPECT_EQ(gauge.FilledBoxes(), c.filledBoxes);
    EXPECT_EQ(gauge.Percent(), c.percent);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GaugeFill,
    ::testing::Values(FillCase{0, 100, 50, 20, 10, 50}, FillCase{0, 100, 52, 20, 10, 52},  // 10.4
                      FillCase{0, 100, 53, 20, 11, 53},                                    // 10.6
                      FillCase{0, 40, 5, 20, 2, 12},   // 2.5 and 12.5
                      FillCase{0, 40, 15, 20, 8, 38},  // 7.5 and 37.5
                      FillCase{50, 150, 50, 20, 0, 0}, FillCase{50, 150, 150, 20, 20, 100},
                      FillCase{-100, 100, 0, 10, 5, 50}, FillCase{0, 3, 1, 2, 1, 33}));

// At 50 percent, 10 of the 20 boxes are filled; the first starts at the inset of 2, and each next
// one 10 pixels later (a box of 9 plus a space of 1).
TEST(GaugeRender, PaintsTheComputedBoxes) {
    TEvGauge gauge;  // 200 wide, auto-sized to 203: boxes of 9 with spaces of 1
    gauge.setProgress(50);
    const auto runs = paintedRuns(gauge);
    ASSERT_EQ(runs.size(), 10u);
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].first, 2 + static_cast<int>(i) * 10) << i;
        EXPECT_EQ(runs[i].second, 9) << i;
    }
}

// Two boxes of 300 across 601 pixels with no inset; the second starts after the one-pixel space,
// at 301.
TEST(GaugeRender, WideGaugePaintsFullWidthBoxes) {
    TEvGauge gauge;
    gauge.setAutoSize(false);
    gauge.setBevelStyle(TEvGauge::bvNone);
    gauge.setMargin(0);
    gauge.setBoxNumber(2);
    gauge.resize(601, 18);
    gauge.setProgress(100);
    const auto runs = paintedRuns(gauge);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], std::make_pair(0, 300));
    EXPECT_EQ(runs[1], std::make_pair(301, 300));
}

TEST(GaugeRender, BarAsInTheWaitWindow) {
    // 183 x 2 without bevel, border or margin: the inner area is the whole control.
    TEvGauge gauge;
    gauge.setGaugeStyle(TEvGauge::gsBar);
    gauge.setBevelStyle(TEvGauge::bvNone);
    gauge.setMargin(0);
    gauge.setBoxColor(QColor(128, 255, 0));
    gauge.setColor(Qt::black);
    gauge.resize(183, 2);
    EXPECT_EQ(gauge.size(), QSize(183, 2));  // no automatic sizing in the bar style
    EXPECT_EQ(gauge.InnerRect(), QRect(0, 0, 183, 2));
    // A range of 0..4 at progress 1 fills a quarter of the 183 inner pixels.
    gauge.Initialize(0, 4);
    gauge.setProgress(1);
    EXPECT_EQ(gauge.BarWidth(), 46);  // 45.75
    // The bar paints as a single run from the left edge of the inner area.
    const auto runs = paintedRuns(gauge);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], std::make_pair(0, 46));
}

TEST(GaugeRender, PictureStyleSizesToThePicture) {
    // A solid picture, so any of its columns shows the same colour.
    QImage picture(40, 10, QImage::Format_RGB32);
    picture.fill(QColor(200, 0, 0));
    TEvGauge gauge;
    gauge.setGaugeStyle(TEvGauge::gsImage);
    gauge.setImage(picture);
    // Picture style sizes the gauge to the picture plus twice the default inset of 2.
    EXPECT_EQ(gauge.size(), QSize(44, 14));
    gauge.setProgress(50);
    const QImage shown = gauge.grab().toImage();
    // At 50 percent, the first 20 of the picture's 40 columns show, starting at x = 2; column 22
    // already shows the background Color.
    EXPECT_EQ(shown.pixelColor(2 + 19, 7), QColor(200, 0, 0));
    EXPECT_EQ(shown.pixelColor(2 + 20, 7), gauge.Color());
}

TEST(GaugeRules, DefaultsOfTheConstructor) {
    TEvGauge gauge;
    EXPECT_TRUE(gauge.AutoSize());
    EXPECT_EQ(gauge.BevelStyle(), TEvGauge::bvLowered);
    EXPECT_EQ(gauge.BorderStyle(), TEvGauge::bsNone);
    EXPECT_EQ(gauge.BoxColor(), QColor(0, 0, 128));
    EXPECT_EQ(gauge.BoxNumber(), 20);
    EXPECT_EQ(gauge.BoxSpace(), 1);
    EXPECT_EQ(gauge.GaugeStyle(), TEvGauge::gsBoxes);
    EXPECT_EQ(gauge.Margin(), 1);
    EXPECT_EQ(gauge.MinValue(), 0);
    EXPECT_EQ(gauge.MaxValue(), 100);
    // Progress starts at 20, inside the default 0..100 range.
    EXPECT_EQ(gauge.Progress(), 20);
    EXPECT_FALSE(gauge.ShowPercent());
    EXPECT_EQ(gauge.height(), 18);
}

TEST(GaugeRules, MinAndMaxAcceptOnlyAProperRangeAndDoNotReclamp) {
    TEvGauge gauge;
    gauge.setMaxValue(0);  // equal to MinValue
    // setMaxValue refuses any value not above MinValue and keeps the old maximum.
    EXPECT_EQ(gauge.MaxValue(), 100);
    gauge.setMaxValue(-5);
    EXPECT_EQ(gauge.MaxValue(), 100);
    gauge.setMinValue(100);  // equal to MaxValue
    EXPECT_EQ(gauge.MinValue(), 0);
    // 30 is below MaxValue 100, so it is accepted even though it is above Progress.
    gauge.setMinValue(30);
    EXPECT_EQ(gauge.MinValue(), 30);
    EXPECT_EQ(gauge.Progress(), 20);  // not re-clamped
    gauge.setMaxValue(10);            // below MinValue 30
    EXPECT_EQ(gauge.MaxValue(), 100);
    gauge.setMaxValue(31);
    EXPECT_EQ(gauge.MaxValue(), 31);
}

TEST(GaugeRules, ProgressIsClamped) {
    TEvGauge gauge;
    gauge.Initialize(10, 20);
    EXPECT_EQ(gauge.Progress(), 10);  // 0 clamped to the minimum
    // setProgress clamps into MinValue..MaxValue on both sides.
    gauge.setProgress(25);
    EXPECT_EQ(gauge.Progress(), 20);
    gauge.setProgress(-3);
    EXPECT_EQ(gauge.Progress(), 10);
    gauge.setProgress(15);
    EXPECT_EQ(gauge.Progress(), 15);
}

TEST(GaugeRules, AddClampsWithoutOverflow) {
    TEvGauge gauge;
    gauge.Initialize(0, 10);
    gauge.Add(3);
    gauge.Add(4);
    EXPECT_EQ(gauge.Progress(), 7);
    gauge.Add(100);
    EXPECT_EQ(gauge.Progress(), 10);
    // Adding INT_MAX to 10 must clamp to the maximum rather than wrap to a negative sum.
    gauge.Add(INT_MAX);
    EXPECT_EQ(gauge.Progress(), 10);
    gauge.Add(-4);
    EXPECT_EQ(gauge.Progress(), 6);
    // INT_MIN likewise clamps to the minimum of 0.
    gauge.Add(INT_MIN);
    EXPECT_EQ(gauge.Progress(), 0);
}

TEST(GaugeRules, InitializeAppliesMinimumFirst) {
    TEvGauge gauge;  // 0..100
    // The minimum is set before the maximum, so each is checked against the other's old value.
    gauge.Initialize(200, 300);
    EXPECT_EQ(gauge.MinValue(), 0);  // 200 is not below the old maximum 100
    EXPECT_EQ(gauge.MaxValue(), 300);
    // Initialize resets Progress to 0, clamped into the new range.
    EXPECT_EQ(gauge.Progress(), 0);

    gauge.Initialize(-50, 50);
    EXPECT_EQ(gauge.MinValue(), -50);
    EXPECT_EQ(gauge.MaxValue(), 50);
    EXPECT_EQ(gauge.Progress(), 0);
}

TEST(GaugeRules, ByteRangesOfBoxesSpacingAndMargin) {
    TEvGauge gauge;
    // Rejected values leave BoxNumber at 20; the accepted range is 2 to 100.
    for (int rejected : {1, 101, 0, -1}) gauge.setBoxNumber(rejected);
    EXPECT_EQ(gauge.BoxNumber(), 20);
    gauge.setBoxNumber(100);
    EXPECT_EQ(gauge.BoxNumber(), 100);
    gauge.setBoxNumber(2);
    EXPECT_EQ(gauge.BoxNumber(), 2);

    // BoxSpace accepts 1 to 10.
    for (int rejected : {0, 11}) gauge.setBoxSpace(rejected);
    EXPECT_EQ(gauge.BoxSpace(), 1);
    gauge.setBoxSpace(10);
    EXPECT_EQ(gauge.BoxSpace(), 10);

    // Margin accepts 0 to 9.
    for (int rejected : {-1, 10}) gauge.setMargin(rejected);
    EXPECT_EQ(gauge.Margin(), 1);
    gauge.setMargin(9);
    EXPECT_EQ(gauge.Margin(), 9);
    gauge.setMargin(0);
    EXPECT_EQ(gauge.Margin(), 0);
}

TEST(GaugeRules, BoxNumberWithoutAutoSizeIsRecountedFromTheWidth) {
    TEvGauge gauge;
    gauge.setAutoSize(false);
    gauge.resize(200, 18);
    // Boxes of 19 (187 / 10 = 18.7); 196 / (19 + 1) = 9.8, so 10 boxes.
    gauge.setBoxNumber(10);
    EXPECT_EQ(gauge.BoxNumber(), 10);
    EXPECT_EQ(gauge.width(), 200);
    // Boxes of 3 (147 / 50 = 2.94); 196 / 4 = 49.
    gauge.setBoxNumber(50);
    // The recount replaces the requested 50 with what fits the fixed width.
    EXPECT_EQ(gauge.BoxNumber(), 49);
}

TEST(GaugeRules, BoxNumberOnANarrowGaugeStaysAtLeastTwo) {
    // No room at all: the recount gives 0 boxes, which would divide by zero later.
    TEvGauge gauge;
    gauge.setAutoSize(false);
    gauge.resize(4, 18);
    gauge.setBoxNumber(50);
    // The recount falls back to 2, the lowest box number accepted.
    EXPECT_EQ(gauge.BoxNumber(), 2);
    EXPECT_EQ(gauge.BoxWidth(), 0);
    gauge.setProgress(100);
    // With boxes of width 0, the fill count still follows the percentage: all 2 boxes at 100
    // percent.
    EXPECT_EQ(gauge.FilledBoxes(), 2);
    // Painting boxes of zero width must not fail.
    EXPECT_NO_FATAL_FAILURE(gauge.grab());
}

TEST(GaugeRules, AutoSizeFollowsBoxSettings) {
    TEvGauge gauge;  // 203 after construction
    EXPECT_EQ(gauge.width(), 203);
    gauge.setBoxNumber(10);  // 199 - 9 = 190: boxes of 19, 190 + 4 + 9
    EXPECT_EQ(gauge.width(), 203);
    gauge.setMargin(3);  // 203 - 8 - 9 = 186: boxes of 19, 190 + 8 + 9
    EXPECT_EQ(gauge.width(), 207);
    gauge.show();           // a hidden widget gets no resize event
    gauge.resize(300, 18);  // 300 - 8 - 9 = 283: boxes of 29
    EXPECT_EQ(gauge.width(), 290 + 8 + 9);
}

// A gauge on a shown window paints on Progress at once: long work holds the GUI
// thread, so a paint left for the event loop would never be seen.
class CountingGauge : public TEvGauge {
public:
    // Counts paintEvent calls, so the test can see whether a paint happened inside a setter call.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        // Delegates to the gauge, so it still draws normally.
        TEvGauge::paintEvent(event);
    }
};

TEST(GaugeRender, ProgressPaintsWithoutTheEventLoop) {
    QWidget window;
    auto* gauge = new CountingGauge;  // owned by the window
    gauge->setParent(&window);
    window.resize(250, 40);
    window.show();
    QElapsedTimer clock;
    clock.start();
    // Waits up to five seconds for the window to be exposed, since paints are not delivered before
    // that.
    while (!window.windowHandle()->isExposed() && clock.elapsed() < 5000) {
        QApplication::processEvents();
    }
    ASSERT_TRUE(window.windowHandle()->isExposed());
    // Drains the pending first paints, so the count starts from a settled state.
    QApplication::processEvents();

    const int before = gauge->paints;
    gauge->setProgress(70);
    // Exactly one paint happens inside setProgress, before any return to the event loop.
    EXPECT_EQ(gauge->paints, before + 1);
    gauge->Add(5);
    // Add paints at once as well, at least one more time.
    EXPECT_GT(gauge->paints, before + 1);
    const int afterAdd = gauge->paints;
    gauge->setProgress(75);  // unchanged: nothing to paint
    EXPECT_EQ(gauge->paints, afterAdd);
}

}  // namespace
