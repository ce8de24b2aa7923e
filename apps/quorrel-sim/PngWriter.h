// PngWriter: writes an RGB picture as a PNG file (8 bits a channel, no alpha), for the report's
// charts. The file is written whole or not at all: a failure leaves no partial file behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// rgb holds width x height pixels, rows top to bottom, three bytes each. False (and no file)
// when the sizes do not match or the file cannot be written.
bool writeRgbPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);
