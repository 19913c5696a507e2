#include "WebRoot.h"

#include <gtest/gtest.h>

#include <fstream>

namespace hvk {
namespace {

namespace fs = std::filesystem;

TEST(WebRoot, TakesTheFirstPlaceThatHoldsThePage) {
    const fs::path base = fs::temp_directory_path() / ("hvk-webroot-" + std::to_string(::getpid()));
    fs::remove_all(base);
    auto page = [&](const fs::path& folder) {
        fs::create_directories(base / folder);
        std::ofstream(base / folder / "index.html") << "<!doctype html>";
        return fs::weakly_canonical(base / folder);
    };
    const auto exe = base / "bin";
    fs::create_directories(exe);
    fs::create_directories(base / "empty");
    const auto fallback = page("source/web");

    WebRootPlaces places{
        .environment = base / "empty", .executableDirectory = exe, .fallbacks = {base / "none", fallback}};
    EXPECT_EQ(findWebRoot(places), fallback);
    const auto installed = page("share/hvk/web");
    EXPECT_EQ(findWebRoot(places), installed);
    const auto beside = page("bin/web");
    EXPECT_EQ(findWebRoot(places), beside);
    places.environment = page("mine");
    EXPECT_EQ(findWebRoot(places), places.environment);
    EXPECT_EQ(findWebRoot(WebRootPlaces{
                  .environment = base / "empty", .executableDirectory = std::nullopt, .fallbacks = {}}),
              std::nullopt);
    fs::remove_all(base);
}

} // namespace
} // namespace hvk
