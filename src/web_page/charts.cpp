/*
 * Draws line and scatter charts as SVG elements through an HtmlWriter. Each chart first pools the
 * values of all its series in MakeAxis, so that they share one scale, then opens the picture,
 * writes the frame and draws the series one by one with their legend entries. Position turns a
 * value into a height for grid lines and data alike, which keeps the two aligned. A series' index
 * picks both its colour and its legend row, so the same index must go to both.
 */
#include "web_page/charts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace web_page {

namespace {

// The picture's coordinates: the plot area, and the legend to its right.
constexpr double Width = 760, Height = 380;
// The margins hold text: tick labels left of 76, and below 318 the x ticks at 336 and the axis
// label at 364, inside the height of 380.
constexpr double PlotLeft = 76, PlotRight = 560, PlotTop = 24, PlotBottom = 318;
constexpr double LegendX = 584, LegendY = 36, LegendStep = 20;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A tick value as a person reads it: whole numbers without a fraction.
std::string TickText(double value) {
    char text[32];
    // The tolerance absorbs the drift of ticks made by repeated adding, so 2.9999999999999996
    // prints as 3. Fractions and huge values go through %g, which keeps them short.
    if (std::fabs(value) >= 1e15 || std::fabs(value - std::round(value)) > 1e-9)
        std::snprintf(text, sizeof text, "%g", value);
    else
        std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

// A round step (1, 2 or 5 times a power of ten) for about five ticks over span.
double RoundStep(double span) {
    // span must be above zero for the logarithm; MakeAxis sees to that. A span of 12 gives rough
    // 2.4 and power 1, so the step is 5.
    const double rough = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough) return factor * power;
    // Reached when rough lies between 5 and 10 times power: a span of 37 gives 7.4, hence a step
    // of 10.
    return 10 * power;
}

// The y coordinate of value. On a log axis value and both bounds must be above zero; on one from 1
// to 1000, 10 lies a third of the way up, at 318 - 98 = 220. Nothing is clamped here: the series
// loops do that themselves.
double Position(const Axis& axis, double value) {
    double low = axis.Low, high = axis.High;
    if (axis.Log) {
        value = std::log10(value);
        low = std::log10(low);
        high = std::log10(high);
    }
    const double t = high > low ? (value - low) / (high - low) : 0;
    // SVG's y grows downwards, so larger values are subtracted from the bottom edge.
    return PlotBottom - t * (PlotBottom - PlotTop);
}

// Leaves the svg element open: the chart functions write their content into it and close it last.
void OpenPicture(HtmlWriter& out, const std::string& title) {
    out.Open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                     {"viewBox", "0 0 " + Number(Width) + " " + Number(Height)},
                     {"role", "img"},
                     {"aria-label", title},
                     {"class", "chart"}});
    out.Element("title", title);
}

// Grid lines and labels of the y axis, the frame and the axis labels.
void WriteFrame(HtmlWriter& out, const Axis& axis, const std::string& xLabel, const std::string& yLabel) {
    out.Open("g", {{"class", "grid"}});
    for (const double tick : axis.Ticks) {
        const std::string y = Number(Position(axis, tick));
        out.Empty("line", {{"x1", Number(PlotLeft)}, {"y1", y}, {"x2", Number(PlotRight)}, {"y2", y}});
        out.Element("text", {{"x", Number(PlotLeft - 6)}, {"y", y}, {"class", "tick-y"}}, TickText(tick));
    }
    out.Close("g");
    out.Empty("rect", {{"class", "frame"},
                       {"x", Number(PlotLeft)},
                       {"y", Number(PlotTop)},
                       {"width", Number(PlotRight - PlotLeft)},
                       {"height", Number(PlotBottom - PlotTop)}});
    out.Element("text", {{"x", Number((PlotLeft + PlotRight) / 2)}, {"y", Number(Height - 16)}, {"class", "axis-label"}},
                xLabel);
    // Transforms apply from right to left: the text is turned about its own anchor at 0,0 and only
    // then moved to the middle of the plot's height. Placed by x and y instead, it would swing
    // away with the rotation.
    out.Element("text",
                {{"x", "0"},
                 {"y", "0"},
                 {"class", "axis-label"},
                 {"transform", "translate(16 " + Number((PlotTop + PlotBottom) / 2) + ") rotate(-90)"}},
                yLabel);
}

// y is the centre line of entry n. The three marks are all centred on LegendX + 11, so they line
// up whatever their shape; any mark other than "line" or "square" gives a circle.
void WriteLegendEntry(HtmlWriter& out, std::size_t n, const std::string& name, const std::string& mark) {
    const double y = LegendY + LegendStep * static_cast<double>(n);
    const std::string colour = SeriesColour(n);
    if (mark == "line") {
        out.Empty("line", {{"x1", Number(LegendX)},
                           {"y1", Number(y)},
                           {"x2", Number(LegendX + 22)},
                           {"y2", Number(y)},
                           {"stroke", colour},
                           {"class", "series"}});
    } else if (mark == "square") {
        out.Empty("rect", {{"x", Number(LegendX + 6)}, {"y", Number(y - 5)}, {"width", "10"}, {"height", "10"}, {"fill", colour}});
    } else {
        out.Empty("circle", {{"cx", Number(LegendX + 11)}, {"cy", Number(y)}, {"r", "5"}, {"fill", colour}});
    }
    out.Element("text", {{"x", Number(LegendX + 30)}, {"y", Number(y)}, {"class", "legend"}}, name);
}

}  // namespace

std::string SeriesColour(std::size_t n) {
    constexpr std::array<const char*, 10> Colours = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd",
                                                     "#8c564b", "#e377c2", "#555555", "#a5a50f", "#17becf"};
    // The colours repeat after ten: series 10 looks like series 0.
    return Colours[n % Colours.size()];
}

Axis MakeAxis(const std::vector<double>& values, bool logScale) {
    Axis axis;
    axis.Log = logScale;
    if (logScale) {
        // Zero in low means that no value has been taken yet, which works because only values
        // above zero get past the test below.
        double low = 0, high = 0;
        for (const double v : values) {
            if (!(v > 0) || !std::isfinite(v)) continue;
            low = low == 0 ? v : std::min(low, v);
            high = std::max(high, v);
        }
        // With no usable value the axis runs from 1 to 10.
        if (high == 0) low = high = 1;
        // The bounds widen to whole decades: values from 3 to 250 give 1 to 1000, with ticks at 1,
        // 10, 100 and 1000.
        int first = static_cast<int>(std::floor(std::log10(low)));
        int last = static_cast<int>(std::ceil(std::log10(high)));
        // Happens when low and high are the same power of ten; without a second decade the axis
        // would have no length.
        if (last == first) ++last;
        axis.Low = std::pow(10.0, first);
        axis.High = std::pow(10.0, last);
        for (int p = first; p <= last; ++p) axis.Ticks.push_back(std::pow(10.0, p));
        return axis;
    }
    // Starting from zero keeps zero on every linear axis: values from 40 to 50 give an axis from 0
    // to 50.
    double low = 0, high = 0;
    for (const double v : values) {
        if (!std::isfinite(v)) continue;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // Only when nothing but zeros, or nothing finite, was given; RoundStep needs a span above
    // zero.
    if (high == low) high = low + 1;
    const double step = RoundStep(high - low);
    // Both ends move outwards to multiples of the step: -3 to 12 gives step 5 and an axis from -5
    // to 15.
    axis.Low = std::floor(low / step) * step;
    axis.High = std::ceil(high / step) * step;
    // The half step of slack keeps the last tick when the added steps drift slightly past High.
    for (double tick = axis.Low; tick <= axis.High + step / 2; tick += step) axis.Ticks.push_back(tick);
    return axis;
}

void WriteLineChart(HtmlWriter& out, const LineChart& chart) {
    std::vector<double> all;
    for (const LineSeries& series : chart.Series) all.insert(all.end(), series.Values.begin(), series.Values.end());
    const Axis axis = MakeAxis(all, chart.LogScale);
    OpenPicture(out, chart.Title);
    WriteFrame(out, axis, chart.XLabel, chart.YLabel);

    const std::size_t count = chart.XValues.size();
    // The x values are labels, spread evenly by index whatever they say: three stand at 76, 318
    // and 560. A single one goes in the middle, which also avoids dividing by zero.
    const auto x = [&](std::size_t i) {
        return count > 1 ? PlotLeft + (PlotRight - PlotLeft) * static_cast<double>(i) / static_cast<double>(count - 1)
                         : (PlotLeft + PlotRight) / 2;
    };
    for (std::size_t i = 0; i < count; ++i)
        out.Element("text", {{"x", Number(x(i))}, {"y", Number(PlotBottom + 18)}, {"class", "tick-x"}}, chart.XValues[i]);

    for (std::size_t n = 0; n < chart.Series.size(); ++n) {
        const LineSeries& series = chart.Series[n];
        const std::string colour = SeriesColour(n);
        out.Open("g", {{"class", "series"}, {"stroke", colour}, {"fill", colour}});
        // A line through the values that the scale can show; a value it cannot (0 or
        // less on a log scale, a non-number) breaks it.
        std::string points;
        // Points are separated by blanks, so a text without one holds at most one point and needs
        // no line; its circle is already drawn.
        const auto flush = [&] {
            if (points.find(' ') != std::string::npos) out.Empty("polyline", {{"points", points}, {"fill", "none"}});
            points.clear();
        };
        // Values without an x label, and labels without a value, are passed over.
        for (std::size_t i = 0; i < std::min(count, series.Values.size()); ++i) {
            const double v = series.Values[i];
            if (!std::isfinite(v) || (chart.LogScale && v <= 0)) {
                flush();
                continue;
            }
            const double y = std::clamp(Position(axis, v), PlotTop, PlotBottom);
            points += (points.empty() ? "" : " ") + Number(x(i)) + "," + Number(y);
            out.Empty("circle", {{"cx", Number(x(i))}, {"cy", Number(y)}, {"r", "2.5"}});
        }
        flush();
        out.Close("g");
        // Written after the group is closed, so that the legend text does not inherit the series'
        // stroke and fill.
        WriteLegendEntry(out, n, series.Name, "line");
    }
    out.Close("svg");
}

void WriteScatterChart(HtmlWriter& out, const ScatterChart& chart) {
    std::vector<double> xs, ys;
    for (const ScatterSeries& series : chart.Series)
        for (const ScatterPoint& point : series.Points) {
            xs.push_back(point.X);
            ys.push_back(point.Y);
        }
    const Axis xAxis = MakeAxis(xs, false);
    const Axis yAxis = MakeAxis(ys, false);
    OpenPicture(out, chart.Title);
    WriteFrame(out, yAxis, chart.XLabel, chart.YLabel);
    // The horizontal counterpart of Position, always linear; x grows to the right, so the share is
    // added to the left edge.
    const auto x = [&](double value) {
        const double t = xAxis.High > xAxis.Low ? (value - xAxis.Low) / (xAxis.High - xAxis.Low) : 0;
        return std::clamp(PlotLeft + t * (PlotRight - PlotLeft), PlotLeft, PlotRight);
    };
    // WriteFrame labels only the y axis, so the x ticks are written here, without grid lines.
    for (const double tick : xAxis.Ticks)
        out.Element("text", {{"x", Number(x(tick))}, {"y", Number(PlotBottom + 18)}, {"class", "tick-x"}}, TickText(tick));

    for (std::size_t n = 0; n < chart.Series.size(); ++n) {
        const ScatterSeries& series = chart.Series[n];
        const std::string colour = SeriesColour(n);
        out.Open("g", {{"class", "points"}, {"fill", colour}});
        for (const ScatterPoint& point : series.Points) {
            // One bad coordinate drops the whole point, though its finite one has still counted
            // towards the range of its axis.
            if (!std::isfinite(point.X) || !std::isfinite(point.Y)) continue;
            const double px = x(point.X);
            const double py = std::clamp(Position(yAxis, point.Y), PlotTop, PlotBottom);
            if (series.Squares)
                out.Empty("rect", {{"x", Number(px - 4.5)}, {"y", Number(py - 4.5)}, {"width", "9"}, {"height", "9"}});
            else
                out.Empty("circle", {{"cx", Number(px)}, {"cy", Number(py)}, {"r", "5"}});
            out.Element("text", {{"x", Number(px + 7)}, {"y", Number(py - 7)}, {"class", "point-label"}}, point.Label);
        }
        out.Close("g");
        WriteLegendEntry(out, n, series.Name, series.Squares ? "square" : "circle");
    }
    out.Close("svg");
}

}  // namespace web_page
