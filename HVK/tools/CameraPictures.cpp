// Writes what the end-to-end tests hold in front of the browser's fake camera: a generated QR
// bill, or a plain QR code, on white at the camera's 1280 x 720, as a Y4M video (the fake capture
// device's own format) and as a JPEG picture.
//
//     hvk_camera_pictures <bill|code> <out.y4m> [out.jpeg]
#include "GeneratedBills.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr int frameWidth = 1280;
constexpr int frameHeight = 720;

bool writeY4M(const hvk::fixtures::GrayPicture& picture, const std::string& path, int frames) {
    std::ofstream out(path, std::ios::binary);
    out << "YUV4MPEG2 W" << picture.width << " H" << picture.height << " F10:1 Ip A1:1 C420jpeg\n";
    const std::string chroma(static_cast<std::size_t>(picture.width / 2) * static_cast<std::size_t>(picture.height / 2),
                             static_cast<char>(128));
    for (int i = 0; i < frames; ++i) {
        out << "FRAME\n";
        out.write(reinterpret_cast<const char*>(picture.pixels.data()), static_cast<std::streamsize>(picture.pixels.size()));
        out.write(chroma.data(), static_cast<std::streamsize>(chroma.size())); // U
        out.write(chroma.data(), static_cast<std::streamsize>(chroma.size())); // V
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (std::string(argv[1]) != "bill" && std::string(argv[1]) != "code")) {
        std::cerr << "usage: hvk_camera_pictures <bill|code> <out.y4m> [out.jpeg]\n";
        return 2;
    }
    const std::string text = std::string(argv[1]) == "bill"
                                 ? hvk::fixtures::payloadWithLines(hvk::fixtures::sampleBillLines())
                                 : std::string("https://example.com/pairing/4711");
    const auto matrix = hvk::fixtures::encodeQR(text);
    const double moduleSize = 6.0;
    const int side = static_cast<int>((matrix.size + 8) * moduleSize);
    const auto picture = hvk::fixtures::drawQR(matrix, moduleSize, 4, frameWidth, frameHeight, (frameWidth - side) / 2,
                                               (frameHeight - side) / 2);
    if (!writeY4M(picture, argv[2], 10)) {
        std::cerr << "could not write " << argv[2] << "\n";
        return 1;
    }
    if (argc > 3) {
        const auto jpeg = hvk::fixtures::encodeJPEG(picture, 90);
        std::ofstream out(argv[3], std::ios::binary);
        out.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
        if (!out) {
            std::cerr << "could not write " << argv[3] << "\n";
            return 1;
        }
    }
    return 0;
}
