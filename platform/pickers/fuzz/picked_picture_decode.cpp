// The device hands pictures and file names over from the page: decoding any bytes and encoding what
// they decode to must never crash, a picture decodes to the size its header declares, and a safe name is never a path nor longer than a file
// system's name (255 bytes).
#include "pickers/BitmapImage.h"
#include "pickers/PickedFileStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    hvk::Data data(bytes, bytes + size);
    const auto declared = hvk::BitmapImage::declaredSize(data);
    if (declared && (declared->width <= 0 || declared->height <= 0))
        std::abort();
    if (auto image = hvk::BitmapImage::decode(data)) {
        // What the header declares is what decoding gives.
        if (!declared || declared->width != image->width() || declared->height != image->height())
            std::abort();
        // Small pictures only: the encoders' time grows with the pixels.
        if (static_cast<long long>(image->width()) * image->height() <= 256 * 256) {
            auto png = image->pngData();
            if (!png || !hvk::BitmapImage::decode(*png))
                std::abort();
            if (!image->jpegData(1.0))
                std::abort();
        }
    }
    const std::string_view name(reinterpret_cast<const char*>(bytes), size);
    if (auto safe = hvk::PickedFileStore::safeFileName(name)) {
        if (safe->empty() || safe->size() > 255 || safe->find('/') != std::string::npos ||
            safe->find('\\') != std::string::npos || safe->front() == '.')
            std::abort();
        for (unsigned char c : *safe)
            if (c < 0x20 || c == 0x7F)
                std::abort();
    }
    return 0;
}
