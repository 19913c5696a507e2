// The activation QR code's text from the back-end, turned into the picture the screen draws: any
// text either gives no picture or a PNG or JPEG picture of exactly that text, which decodes.
#include "VestrelDeviceManagement/AddDeviceViewModel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto picture = hvk::AddDeviceViewModel::picture(text);
    if (picture &&
        (picture->base64 != text || (picture->mimeType != "image/png" && picture->mimeType != "image/jpeg")))
        std::abort();
    return 0;
}
