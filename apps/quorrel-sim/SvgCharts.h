// The report's charts as SVG: vector lines and real text, axes chosen from the data so that
// no value drawn falls outside them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "math/Simulator.h"

// The plotting area of every chart, in SVG user units (the whole chart is kChartWidth x
// kChartHeight). Every point and bar a chart draws lies inside it.
inline constexpr double kChartWidth = 760;
inline constexpr double kChartHeight = 400;
inline constexpr double kPlotLeft = 90;
inline constexpr double kPlotRight = 740;
inline constexpr double kPlotTop = 50;
inline constexpr double kPlotBottom = 330;

// The simulated RTP after n paid spins for each point of a run's path (spins on a logarithmic
// axis, from kChartFirstSpins on: earlier points say little and would stretch the axis), the
// exact RTP, and the 95 % band exact +- 1.96 sd / sqrt(n) the path should stay in (the band
// is cut at the plot's edge; the path and the exact line never are). Empty when there is
// nothing to draw.
inline constexpr std::uint64_t kChartFirstSpins = 1000;
std::string rtpChartSvg(const std::vector<std::uint64_t>& spins, const std::vector<double>& rtp,
                        double exactRtp, double sd, const std::string& title);

// Bars of shares (0-1) on a logarithmic axis from 1 down to the smallest share above 0, one
// per label. Empty when no share is above 0.
std::string shareChartSvg(const std::vector<std::string>& labels, const std::vector<double>& shares,
                          const std::string& title, const std::string& xCaption);

// "0", "<1", "1-2", "2-5" ... "1000+": a bucket's returns in multiples of the total bet.
std::string winBucketLabel(int bucket);
