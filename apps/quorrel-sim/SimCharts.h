// The report's two charts, drawn with ChartCanvas and written as PNG files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "math/Simulator.h"

// The simulated RTP after n paid spins for each point of a run's path (spins on a logarithmic
// axis), the exact RTP, and the 95 % band exact +- 1.96 sd / sqrt(n) the path should stay in.
// False when there is nothing to draw or the file cannot be written.
bool writeRtpChart(const std::string& path, const std::vector<std::uint64_t>& spins,
                   const std::vector<double>& rtp, double exactRtp, double sd,
                   const std::string& title);

// The share of paid rounds in each win bucket (a logarithmic axis from 1 down to the smallest
// share seen). False when there is nothing to draw or the file cannot be written.
bool writeWinChart(const std::string& path,
                   const std::array<std::uint64_t, slotmath::kWinBucketCount>& buckets,
                   std::uint64_t paidSpins, const std::string& title);

// "0", "<1", "1-2", "2-5" ... "1000+": a bucket's returns in multiples of the total bet.
std::string winBucketLabel(int bucket);
