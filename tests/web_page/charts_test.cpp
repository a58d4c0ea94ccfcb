// The scales of the charts and the lines a log scale cannot show.
#include "web_page/charts.h"

#include <gtest/gtest.h>

#include "page_fixture.h"

namespace {

using web_page::MakeAxis;

// A linear axis takes in zero and goes out to whole steps: 3 to 72 becomes 0 to 80 in steps of 20,
// and -30 to 120 becomes -50 to 150. A log axis goes out to powers of ten, so 8 and 30 give 1 to
// 100. Low and High must differ even for a single value or none that can be shown.
TEST(Charts, AxesRunOverRoundValuesThatHoldEveryValue) {
    const struct {
        const char* Name;
        std::vector<double> Values;
        bool Log;
        double Low, High;
        std::vector<double> Ticks;
    } cases[] = {
        {"linear from zero", {3, 72, 45}, false, 0, 80, {0, 20, 40, 60, 80}},
        {"a negative value", {-30, 120}, false, -50, 150, {-50, 0, 50, 100, 150}},
        {"all zero", {0, 0}, false, 0, 1, {0, 0.2, 0.4, 0.6, 0.8, 1}},
        {"a huge fuel use", {100, 2147483647}, false, 0, 2.5e9, {0, 5e8, 1e9, 1.5e9, 2e9, 2.5e9}},
        {"log over powers of ten", {100, 2700, 72900}, true, 100, 1e5, {100, 1000, 1e4, 1e5}},
        {"log leaves out zero and below", {0, -5, 8, 30}, true, 1, 100, {1, 10, 100}},
        {"log of one value", {1000}, true, 1000, 1e4, {1000, 1e4}},
        {"log with nothing to show", {0, -1}, true, 1, 10, {1, 10}},
    };
    for (const auto& c : cases) {
        const web_page::Axis axis = MakeAxis(c.Values, c.Log);
        EXPECT_DOUBLE_EQ(axis.Low, c.Low) << c.Name;
        EXPECT_DOUBLE_EQ(axis.High, c.High) << c.Name;
        // Stops the test when the counts differ, since the loop below indexes both lists.
        ASSERT_EQ(axis.Ticks.size(), c.Ticks.size()) << c.Name;
        // The tolerance follows the size of the axis, because ticks such as 0.6 may come out with
        // a rounding error.
        for (std::size_t i = 0; i < c.Ticks.size(); ++i) EXPECT_NEAR(axis.Ticks[i], c.Ticks[i], 1e-9 * c.High) << c.Name;
    }
}

std::string Chart(const web_page::LineChart& chart) {
    web_page::HtmlWriter out;
    web_page::WriteLineChart(out, chart);
    return out.Finish();
}

TEST(Charts, ALogScaleBreaksTheLineWhereAValueHasNoPlace) {
    web_page::LineChart chart;
    chart.Title = "Fuel";
    chart.XValues = {"1", "2", "3", "4", "5"};
    // The zero in the first series is the value a log scale has no place for; the second series
    // has none and stays whole.
    chart.Series = {{"Drive <1>", {10, 0, 40, 90, 160}}, {"Drive 2", {5, 6, 7, 8, 9}}};
    const std::string linear = Chart(chart);
    EXPECT_EQ(page_fixture::Count(linear, "<polyline "), 2);
    EXPECT_EQ(page_fixture::Count(linear, "<circle "), 10);
    chart.LogScale = true;
    const std::string log = Chart(chart);
    // 10 | 0 | 40 90 160: the lone first point stays a dot; the rest is one line.
    EXPECT_EQ(page_fixture::Count(log, "<polyline "), 2);
    // Four dots of the first series and five of the second: only the zero is missing.
    EXPECT_EQ(page_fixture::Count(log, "<circle "), 9);
    // The legend names each series, escaped; the picture has its accessible name.
    EXPECT_NE(log.find(">Drive &lt;1&gt;</text>"), std::string::npos);
    EXPECT_NE(log.find("role=\"img\" aria-label=\"Fuel\""), std::string::npos);
}

}  // namespace
