/*
 * Turns simulation results into complete SVG documents by joining strings, with no state kept
 * between calls. Each chart function first filters its data and returns an empty string when there
 * is nothing to plot, then fixes the axis range, and only then writes markup through small element
 * helpers. Elements are painted in the order they are appended, so the background and grid come
 * first, the data next and the frame over them. The range must be settled before the first
 * coordinate is computed, because the mapping lambdas read it by reference.
 */
#include "SvgCharts.h"

#include <algorithm>
#include <cmath>

#include "engine/base/NumberText.h"

namespace {

// Rounds to a tenth of an SVG unit; on a plot 650 units wide that is far below what the eye can
// see.
std::string n(double v) {
    return engine::formatFixed(v, 1);
}

// Works in one pass over the input, so the ampersands it writes are not escaped again: "a<b"
// becomes "a&lt;b". Quotes pass through unchanged, which suits element content but not attribute
// values.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Escapes `s` itself, so callers pass raw text. `anchor` and `extra` go in as they are, and
// `extra` has to start with a space because it directly follows a closing quote.
std::string text(double x, double y, const std::string& s, const char* anchor = "middle",
                 const char* extra = "") {
    return "<text x=\"" + n(x) + "\" y=\"" + n(y) + "\" text-anchor=\"" + anchor + "\"" + extra +
           ">" + escape(s) + "</text>\n";
}

// Leaves the svg element open: the caller appends its content and then the closing tag. The title
// is written twice, once as the document's title element and once as the visible heading.
std::string open(const std::string& title) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + n(kChartWidth) + " " +
           n(kChartHeight) + "\" width=\"" + n(kChartWidth) + "\" height=\"" + n(kChartHeight) +
           "\" font-family=\"sans-serif\" font-size=\"13\" role=\"img\">\n<title>" + escape(title) +
           "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n" +
           text(kChartWidth / 2, 28, title, "middle", " font-size=\"16\" font-weight=\"bold\"");
}

std::string frame() {
    return "<rect x=\"" + n(kPlotLeft) + "\" y=\"" + n(kPlotTop) + "\" width=\"" +
           n(kPlotRight - kPlotLeft) + "\" height=\"" + n(kPlotBottom - kPlotTop) +
           "\" fill=\"none\" stroke=\"#334\"/>\n";
}

std::string hline(double y, const char* colour) {
    return "<line x1=\"" + n(kPlotLeft) + "\" y1=\"" + n(y) + "\" x2=\"" + n(kPlotRight) +
           "\" y2=\"" + n(y) + "\" stroke=\"" + colour + "\"/>\n";
}

std::string vline(double x, const char* colour) {
    return "<line x1=\"" + n(x) + "\" y1=\"" + n(kPlotTop) + "\" x2=\"" + n(x) + "\" y2=\"" +
           n(kPlotBottom) + "\" stroke=\"" + colour + "\"/>\n";
}

// Steps of 1, 2 or 5 x 10^k giving about `count` ticks over [lo, hi].
double niceStep(double lo, double hi, int count) {
    // Needs hi > lo, since the logarithm of zero or less gives no usable power. For 0.80 to 0.98
    // and a count of 6, raw is 0.03 and power 0.01; 1 and 2 times power are too small, so the step
    // is 0.05. Rounding up means fewer intervals than asked for, here 3.6 instead of 6.
    const double raw = (hi - lo) / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0}) {
        if (m * power >= raw) {
            return m * power;
        }
    }
    return 10.0 * power;
}

std::string spinsLabel(double v) {
    const char* suffix[] = {"", "K", "M", "B", "T"};
    int s = 0;
    // 10000 is divided once and gets "K", a million twice and gets "M". The bound on s keeps the
    // index inside the suffix array, so larger values stay in "T" with a number of 1000 or more.
    while (v >= 1000 && s < 4) {
        v /= 1000;
        ++s;
    }
    return engine::formatGeneral(v, 6) + suffix[s];
}

}  // namespace

std::string winBucketLabel(int bucket) {
    const auto& edges = slotmath::kWinBucketEdges;
    const auto edge = [](double v) { return engine::formatGeneral(v, 6); };
    // Bucket 0 is no return and bucket 1 lies below the first edge, so a middle bucket b runs from
    // edges[b - 2] to edges[b - 1]: with edges 1, 2, 5, bucket 3 is "2-5". Numbers outside the
    // range fall into the first or last label instead of indexing past the edges.
    if (bucket <= 0) {
        return "0";
    }
    if (bucket == 1) {
        return "<" + edge(edges.front());
    }
    if (bucket >= slotmath::kWinBucketCount - 1) {
        return edge(edges.back()) + "+";
    }
    return edge(edges[static_cast<size_t>(bucket - 2)]) + "-" +
           edge(edges[static_cast<size_t>(bucket - 1)]);
}

std::string rtpChartSvg(const std::vector<std::uint64_t>& spins, const std::vector<double>& rtp,
                        double exactRtp, double sd, const std::string& title) {
    std::vector<std::pair<double, double>> points;  // (spins, rtp)
    // A run shorter than kChartFirstSpins still keeps its last point: for 100, 200, 500 the limit
    // becomes 500. The spins are expected in ascending order, as the first and last kept points
    // set the ends of the axis.
    const std::uint64_t first =
        spins.empty() ? 0 : std::min<std::uint64_t>(kChartFirstSpins, spins.back());
    for (std::size_t i = 0; i < spins.size() && i < rtp.size(); ++i) {
        // Zero spins have no logarithm, and a single non-finite RTP could spoil the range and the
        // coordinates.
        if (spins[i] >= first && spins[i] > 0 && std::isfinite(rtp[i])) {
            points.emplace_back(static_cast<double>(spins[i]), rtp[i]);
        }
    }
    if (points.empty() || !std::isfinite(exactRtp)) {
        return {};
    }
    const double xLo = std::log10(points.front().first);
    // At least one decade wide, so that a single point does not make xOf divide by zero.
    const double xHi = std::max(xLo + 1.0, std::log10(points.back().first));
    // The axis holds every point, the exact RTP and the band at the last point.
    const double lastHalf = 1.96 * sd / std::sqrt(points.back().first);
    double yLo = std::min(exactRtp - lastHalf, exactRtp);
    double yHi = std::max(exactRtp + lastHalf, exactRtp);
    for (const auto& p : points) {
        yLo = std::min(yLo, p.second);
        yHi = std::max(yHi, p.second);
    }
    // The minimum padding keeps the range above zero even when the path, the band and the exact
    // RTP coincide; niceStep depends on that.
    const double pad = std::max(1e-4, 0.08 * (yHi - yLo));
    const double step = niceStep(yLo - pad, yHi + pad, 6);
    // Both ends move outwards to multiples of the step, so grid lines fall on the plot's edges:
    // 0.913 with a step of 0.02 goes down to 0.90.
    yLo = std::floor((yLo - pad) / step) * step;
    yHi = std::ceil((yHi + pad) / step) * step;
    const auto xOf = [&](double spinsAt) {
        return kPlotLeft + (std::log10(spinsAt) - xLo) / (xHi - xLo) * (kPlotRight - kPlotLeft);
    };
    const auto yOf = [&](double v) {
        // SVG's y grows downwards, hence the subtraction from the bottom edge.
        return kPlotBottom - (v - yLo) / (yHi - yLo) * (kPlotBottom - kPlotTop);
    };
    // The step is a fraction but the labels are percentages: 0.02 is 2 % and needs no decimals,
    // 0.002 is 0.2 % and needs one.
    const int decimals = step >= 0.01 ? 0 : step >= 0.001 ? 1 : 2;

    std::string svg = open(title);
    svg += "<defs><clipPath id=\"plot\"><rect x=\"" + n(kPlotLeft) + "\" y=\"" + n(kPlotTop) +
           "\" width=\"" + n(kPlotRight - kPlotLeft) + "\" height=\"" + n(kPlotBottom - kPlotTop) +
           "\"/></clipPath></defs>\n";
    // The half step of slack keeps the top line when repeated addition lands slightly above yHi.
    for (double v = yLo; v <= yHi + step / 2; v += step) {
        svg += hline(yOf(v), "#dde");
        svg +=
            text(kPlotLeft - 8, yOf(v) + 4, engine::formatFixed(100.0 * v, decimals) + " %", "end");
    }
    // Whole powers of ten inside the axis: from 1000 to 200000 spins these are 1K, 10K and 100K.
    for (int e = static_cast<int>(std::ceil(xLo)); e <= static_cast<int>(std::floor(xHi)); ++e) {
        const double at = std::pow(10.0, e);
        svg += vline(xOf(at), "#dde");
        svg += text(xOf(at), kPlotBottom + 18, spinsLabel(at));
    }
    // The band, sampled along the axis.
    std::string upper;
    std::string lower;
    constexpr int kBandSteps = 80;
    // Both ends are included, so 81 samples reach from edge to edge. They are evenly spaced in the
    // logarithm, where the band's edges are curves: with sd 5 the half-width is 0.31 at 1000 spins
    // and 0.031 at 100000.
    for (int i = 0; i <= kBandSteps; ++i) {
        const double x = xLo + (xHi - xLo) * i / kBandSteps;
        const double half = 1.96 * sd / std::sqrt(std::pow(10.0, x));
        const double px = kPlotLeft + (x - xLo) / (xHi - xLo) * (kPlotRight - kPlotLeft);
        upper += n(px) + "," + n(yOf(exactRtp + half)) + " ";
        const std::string below = n(px) + "," + n(yOf(exactRtp - half)) + " ";
        lower.insert(0, below);  // the band's lower edge runs back from right to left
    }
    // Upper edge left to right, then lower edge right to left, forms one closed outline that does
    // not cross itself. The clip is needed because the y range was chosen from the band's narrow
    // end.
    svg += "<polygon class=\"band\" clip-path=\"url(#plot)\" points=\"" + upper + lower +
           "\" fill=\"#ffcf8a\" fill-opacity=\"0.6\"/>\n";
    svg += "<line class=\"exact\" x1=\"" + n(kPlotLeft) + "\" y1=\"" + n(yOf(exactRtp)) +
           "\" x2=\"" + n(kPlotRight) + "\" y2=\"" + n(yOf(exactRtp)) +
           "\" stroke=\"#c82828\" stroke-width=\"2\"/>\n";
    svg += "<polyline class=\"path\" fill=\"none\" stroke=\"#1c5ec8\" stroke-width=\"2\" points=\"";
    for (const auto& p : points) {
        svg += n(xOf(p.first)) + "," + n(yOf(p.second)) + " ";
    }
    svg += "\"/>\n" + frame();
    svg += text((kPlotLeft + kPlotRight) / 2, kPlotBottom + 42, "paid spins (logarithmic)");
    svg += text(kPlotLeft, kPlotTop - 10, "RTP", "end");
    svg += text(kPlotRight, kChartHeight - 12,
                "blue: simulated; red: exact " + engine::formatFixed(100.0 * exactRtp, 3) +
                    " %; orange: 95 % band",
                "end");
    return svg + "</svg>\n";
}

std::string shareChartSvg(const std::vector<std::string>& labels, const std::vector<double>& shares,
                          const std::string& title, const std::string& xCaption) {
    double smallest = 1.0;
    bool any = false;
    for (double s : shares) {
        if (s > 0.0) {
            smallest = std::min(smallest, s);
            any = true;
        }
    }
    // A label count that differs from the share count also gives an empty result, as labels[i] is
    // read for each share below.
    if (!any || labels.size() != shares.size()) {
        return {};
    }
    // Rounds down to a whole decade: a smallest share of 0.0003 gives -4, so the axis starts at
    // 0.01 %. The cap at -1 keeps the height above zero when the only positive share is 1.
    const int lowestPower = static_cast<int>(std::floor(std::log10(smallest)));
    const double yLo = std::min(-1, lowestPower);
    const auto yOf = [&](double share) {
        return kPlotBottom - (std::log10(share) - yLo) / (0.0 - yLo) * (kPlotBottom - kPlotTop);
    };
    std::string svg = open(title);
    for (int e = static_cast<int>(yLo); e <= 0; ++e) {
        const double at = std::pow(10.0, e);
        svg += hline(yOf(at), "#dde");
        svg += text(kPlotLeft - 8, yOf(at) + 4, engine::formatGeneral(100.0 * at, 6) + " %", "end");
    }
    const double slot = (kPlotRight - kPlotLeft) / static_cast<double>(shares.size());
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const double left = kPlotLeft + slot * static_cast<double>(i);
        svg += text(left + slot / 2, kPlotBottom + 18, labels[i]);
        // Skipped after its label is drawn, so a zero share keeps its place on the axis while yOf
        // never sees a logarithm of zero.
        if (shares[i] <= 0.0) {
            continue;
        }
        const double top = yOf(shares[i]);
        // The bar fills the middle 70 % of its slot: with ten shares a slot is 65 units and the
        // bar 45.5, starting 9.75 in. The nested title holds the exact share, which viewers
        // commonly show as a tooltip.
        svg += "<rect class=\"bar\" x=\"" + n(left + slot * 0.15) + "\" y=\"" + n(top) +
               "\" width=\"" + n(slot * 0.7) + "\" height=\"" + n(kPlotBottom - top) +
               "\" fill=\"#3c8c5a\"><title>" + escape(labels[i]) + ": " +
               engine::formatGeneral(100.0 * shares[i], 4) + " %</title></rect>\n";
    }
    svg += frame();
    svg += text((kPlotLeft + kPlotRight) / 2, kPlotBottom + 42, xCaption);
    svg += text(kPlotLeft, kPlotTop - 10, "share (logarithmic)", "start");
    return svg + "</svg>\n";
}
