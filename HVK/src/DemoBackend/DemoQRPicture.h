#pragma once
// A QR code as a PNG picture, for the data URI with which the back-end hands out a further
// device's activation.
#include "foundation/Data.h"

#include <string>

namespace hvk {

/// The modules of a QR code of `text`, row by row, "1" dark, and its side. Throws
/// `std::invalid_argument` for a text that does not fit in one.
struct QRModules {
    int size = 0;
    std::string modules;
};
QRModules qrCodeModules(const std::string& text);

/// Black modules on white with a four-module quiet zone, each module `scale` pixels. Throws
/// `std::invalid_argument` for a text that does not fit in a QR code.
Data qrCodePNG(const std::string& text, int scale = 8);

} // namespace hvk
