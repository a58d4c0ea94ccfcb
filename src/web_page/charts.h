// Charts of the web page as inline SVG, drawn by the HTML writer: a line chart (one line
// per series over the same x values, on a linear or a logarithmic scale) and a scatter
// chart (points of a few series). Each has a title for assistive technology and a legend
// inside the picture, so that it prints as it shows.
#pragma once

#include <string>
#include <vector>

#include "web_page/html_writer.h"

namespace web_page {

struct LineSeries {
    std::string Name;            // UTF-8
    std::vector<double> Values;  // one for each x label
};

struct LineChart {
    std::string Title;                  // UTF-8, also the picture's accessible name
    std::string XLabel, YLabel;
    std::vector<std::string> XValues;   // the labels of the x positions, left to right
    std::vector<LineSeries> Series;
    // Logarithmic y axis: values of 0 or less have no place on it and break their line.
    bool LogScale = false;
};

void WriteLineChart(HtmlWriter& out, const LineChart& chart);

struct ScatterPoint {
    double X = 0, Y = 0;
    std::string Label;  // written beside the point
};

struct ScatterSeries {
    std::string Name;
    bool Squares = false;  // squares, else circles
    std::vector<ScatterPoint> Points;
};

struct ScatterChart {
    std::string Title, XLabel, YLabel;
    std::vector<ScatterSeries> Series;
};

void WriteScatterChart(HtmlWriter& out, const ScatterChart& chart);

// The colour of series n (0-based) of a chart, distinct for ten series.
std::string SeriesColour(std::size_t n);

// A scale from value to pixel: the axis covers [Low, High], ticks at Ticks.
struct Axis {
    double Low = 0, High = 1;
    bool Log = false;
    std::vector<double> Ticks;
};
// The axis of a linear scale from 0 (or the lowest value, when below 0) to a round value
// at or above the highest, with round ticks; of a log scale over whole powers of ten
// around the positive values.
Axis MakeAxis(const std::vector<double>& values, bool logScale);

}  // namespace web_page
