/*
 * Draws two report charts on a fixed 960 x 540 canvas and saves each as a PNG. Both writers refuse
 * a run without spins, work out the axis range from the data, and define small functions that turn
 * values into pixels. They then paint in layers through Plot: captions and grid first, data next,
 * border after the data, because later strokes cover earlier ones. winBucketLabel supplies the win
 * chart's x labels.
 */
#include "SimCharts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ChartCanvas.h"
#include "engine/base/NumberText.h"

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;
constexpr int kLeft = 120;
constexpr int kRight = 30;
constexpr int kTop = 64;
constexpr int kBottom = 76;
constexpr Rgb kBackground{255, 255, 255};
constexpr Rgb kInk{40, 40, 48};
constexpr Rgb kGrid{222, 222, 230};
constexpr Rgb kPath{28, 94, 200};
constexpr Rgb kExact{200, 40, 40};
constexpr Rgb kBand{255, 170, 60};
constexpr Rgb kBar{60, 140, 90};

std::string spinsLabel(double n) {
    const char* suffix[] = {"", "K", "M", "B", "T"};
    int s = 0;
    while (n >= 1000 && s < 4) {
        n /= 1000;
        ++s;
    }
    return engine::formatGeneral(n, 6) + suffix[s];
}

std::string percentLabel(double fraction, int decimals) {
    return engine::formatFixed(100.0 * fraction, decimals) + "%";
}

// A frame with a title, a grid drawn by the caller, and axis captions.
struct Plot {
    ChartCanvas canvas{kWidth, kHeight, kBackground};
    // x0, y0 is the plot area's top-left corner and x1, y1 its bottom-right; y grows downwards, so
    // the lowest value of an axis sits at y1.
    int x0 = kLeft;
    int y0 = kTop;
    int x1 = kWidth - kRight;
    int y1 = kHeight - kBottom;

    void frame(const std::string& title, const std::string& xCaption, const std::string& yCaption) {
        canvas.text((kWidth - ChartCanvas::textWidth(title, 3)) / 2, 14, title, kInk, 3);
        canvas.text((x0 + x1 - ChartCanvas::textWidth(xCaption)) / 2, kHeight - 26, xCaption, kInk);
        canvas.text(12, y0 - 26, yCaption, kInk);
    }
    void border() {
        canvas.line(x0, y0, x1, y0, kInk);
        canvas.line(x0, y1, x1, y1, kInk);
        canvas.line(x0, y0, x0, y1, kInk);
        canvas.line(x1, y0, x1, y1, kInk);
    }
    // Right-aligns the label to end 8 pixels left of the plot; moving it up by 7 centres text 14
    // pixels high on the grid line.
    void yTick(double y, const std::string& label) {
        canvas.line(x0, y, x1, y, kGrid);
        canvas.text(x0 - 8 - ChartCanvas::textWidth(label), static_cast<int>(y) - 7, label, kInk);
    }
    void xTick(double x, const std::string& label) {
        canvas.line(x, y0, x, y1, kGrid);
        canvas.text(static_cast<int>(x) - ChartCanvas::textWidth(label) / 2, y1 + 10, label, kInk);
    }
    void legend(int row, Rgb colour, const std::string& text) {
        const int y = y0 + 12 + row * 22;
        canvas.fillRect(x1 - 300, y + 3, 24, 8, colour);
        canvas.text(x1 - 268, y, text, kInk);
    }
};

}  // namespace

std::string winBucketLabel(int bucket) {
    const auto& edges = slotmath::kWinBucketEdges;
    const auto edge = [](double v) { return engine::formatGeneral(v, 6); };
    if (bucket <= 0) {
        return "0";
    }
    if (bucket == 1) {
        return "<" + edge(edges.front());
    }
    if (bucket >= slotmath::kWinBucketCount - 1) {
        return edge(edges.back()) + "+";
    }
    // Bucket b from 2 up runs from edge b - 2 to edge b - 1, so bucket 2 spans the first two
    // edges. The table needs kWinBucketCount - 2 edges for the last bucket to start where the one
    // before it ends.
    return edge(edges[static_cast<size_t>(bucket - 2)]) + "-" +
           edge(edges[static_cast<size_t>(bucket - 1)]);
}

bool writeRtpChart(const std::string& path, const std::vector<std::uint64_t>& spins,
                   const std::vector<double>& rtp, double exactRtp, double sd,
                   const std::string& title) {
    if (spins.empty() || spins.size() != rtp.size() || spins.back() < 2) {
        return false;
    }
    Plot p;
    const double nMin = std::max<double>(1, static_cast<double>(spins.front()));
    const double nMax = static_cast<double>(spins.back());
    // The axis runs over whole powers of ten: 50 to 200000 spins gives 1 to 6. At least one decade
    // is kept, so xOf does not divide by zero.
    const double lx0 = std::floor(std::log10(nMin));
    const double lx1 = std::max(lx0 + 1, std::ceil(std::log10(nMax)));
    const auto xOf = [&](double n) {
        return p.x0 + (std::log10(n) - lx0) / (lx1 - lx0) * (p.x1 - p.x0);
    };
    // Half the width of a 95 % interval around the mean of n spins; it falls with the square root,
    // so 100 times the spins give a tenth of it.
    const auto halfBand = [&](double n) { return 1.96 * sd / std::sqrt(n); };
    // The vertical range: the path and the band after the first hundred spins (earlier points
    // swing too far to share a scale with the rest), never narrower than the band at the end.
    double spread = 3 * halfBand(nMax);
    const double settled = std::min(nMax, std::max(nMin, 100.0));
    spread = std::max(spread, halfBand(settled));
    for (size_t i = 0; i < spins.size(); ++i) {
        if (static_cast<double>(spins[i]) >= settled) {
            spread = std::max(spread, std::abs(rtp[i] - exactRtp));
        }
    }
    spread *= 1.1;
    const double lo = exactRtp - spread;
    const double hi = exactRtp + spread;
    const auto yOf = [&](double v) { return p.y1 - (v - lo) / (hi - lo) * (p.y1 - p.y0); };

    p.frame(title, "PAID SPINS (LOG SCALE)", "RTP");
    for (double k = lx0; k <= lx1; k += 1) {
        p.xTick(xOf(std::pow(10.0, k)), spinsLabel(std::pow(10.0, k)));
    }
    const double step = spread / 2;
    // The step is a fraction, so 0.005 is half a percentage point and gets 2 decimals; smaller
    // steps need more digits to keep neighbouring labels apart.
    const int decimals = step >= 0.01 ? 1 : step >= 0.001 ? 2 : 3;
    for (int i = -2; i <= 2; ++i) {
        p.yTick(yOf(exactRtp + i * step), percentLabel(exactRtp + i * step, decimals));
    }
    for (int x = static_cast<int>(std::ceil(xOf(nMin))); x <= p.x1; ++x) {
        // The inverse of xOf: each pixel column is turned back into a spin count, so the band
        // follows its curve and runs on to the right edge, even beyond the last point.
        const double n = std::pow(10.0, lx0 + (x - p.x0) / double(p.x1 - p.x0) * (lx1 - lx0));
        const double h = halfBand(n);
        p.canvas.blendSpan(x, std::max<double>(p.y0, yOf(exactRtp + h)),
                           std::min<double>(p.y1, yOf(exactRtp - h)), kBand, 0.35);
    }
    p.canvas.line(p.x0, yOf(exactRtp), p.x1, yOf(exactRtp), kExact, 2, 8);
    for (size_t i = 1; i < spins.size(); ++i) {
        // Points before settled did not widen the range, so they may lie outside it and are held
        // at the edge.
        const double ya = std::clamp(yOf(rtp[i - 1]), double(p.y0), double(p.y1));
        const double yb = std::clamp(yOf(rtp[i]), double(p.y0), double(p.y1));
        p.canvas.line(xOf(static_cast<double>(spins[i - 1])), ya,
                      xOf(static_cast<double>(spins[i])), yb, kPath, 3);
    }
    p.border();
    p.legend(0, kPath, "SIMULATED RTP");
    p.legend(1, kExact, "EXACT RTP " + percentLabel(exactRtp, 3));
    p.legend(2, kBand, "95% BAND");
    return p.canvas.savePng(path);
}

bool writeWinChart(const std::string& path,
                   const std::array<std::uint64_t, slotmath::kWinBucketCount>& buckets,
                   std::uint64_t paidSpins, const std::string& title) {
    if (paidSpins == 0) {
        return false;
    }
    Plot p;
    double smallest = 1.0;
    for (std::uint64_t count : buckets) {
        if (count > 0) {
            smallest = std::min(smallest, static_cast<double>(count) / paidSpins);
        }
    }
    // Rounds up to whole decades: a smallest share of 0.0003 has a -log10 of about 3.52 and gives
    // 4, so the axis ends at 0.0001.
    const double decades = std::max(1.0, std::ceil(-std::log10(smallest)));
    const auto yOf = [&](double share) {
        return p.y0 + (-std::log10(share)) / decades * (p.y1 - p.y0);
    };
    p.frame(title, "WIN OF THE PAID ROUND, IN TOTAL BETS", "SHARE OF PAID ROUNDS (LOG SCALE)");
    for (int k = 0; k <= static_cast<int>(decades); ++k) {
        const double share = std::pow(10.0, -k);
        // k counts decades of the share, and a percentage is two decades larger: k = 4 reads 0.01%
        // and k = 5 reads 1E-3%.
        p.yTick(yOf(share), k <= 4 ? percentLabel(share, std::max(0, k - 2))
                                   : "1E-" + std::to_string(k - 2) + "%");
    }
    const int slots = slotmath::kWinBucketCount;
    const double slot = static_cast<double>(p.x1 - p.x0) / slots;
    for (int b = 0; b < slots; ++b) {
        const double left = p.x0 + b * slot;
        // Every other label a row lower, so wide ones never run into their neighbours.
        const std::string label = winBucketLabel(b);
        p.canvas.text(static_cast<int>(left + slot / 2) - ChartCanvas::textWidth(label) / 2,
                      p.y1 + 8 + (b % 2) * 18, label, kInk);
        const std::uint64_t count = buckets[static_cast<size_t>(b)];
        // An empty bucket keeps its label but gets no bar, as the logarithm of zero has no place
        // on the axis.
        if (count == 0) {
            continue;
        }
        const double top = yOf(static_cast<double>(count) / paidSpins);
        p.canvas.fillRect(static_cast<int>(left + slot * 0.15), static_cast<int>(top),
                          static_cast<int>(slot * 0.7), static_cast<int>(p.y1 - top), kBar);
    }
    p.border();
    return p.canvas.savePng(path);
}
