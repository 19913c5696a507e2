#pragma once
// zxing-cpp behind one call: the QR codes of a picture, top to bottom.
#include "qrbill/PixelBuffer.h"

#include <string>
#include <vector>

namespace hvk::qrbill_detail {

enum class ReadEffort {
    /// A camera frame: the next frame comes soon, so one quick pass.
    frame,
    /// A picture: every pass that may help, small pictures also enlarged.
    still,
    /// A drawn page: every pass, at the resolution it was drawn (the caller draws it again finer).
    page,
};

struct FoundCode {
    std::string text;
    int top = 0;
    int left = 0;
};

std::vector<FoundCode> readQRCodes(const PixelBufferView& picture, ReadEffort effort);

} // namespace hvk::qrbill_detail
