// The loader's default configuration.
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Loading/Provider.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using Configuration = Provider<Void, int>::Configuration;

TEST(ProviderConfiguration, DefaultsTakeTheTimeoutOfTheirMoment) {
    const auto before = defaultTimeout();
    Configuration configuration;
    EXPECT_EQ(configuration.delay, 0ns);
    EXPECT_EQ(configuration.debounce, 0ns);
    EXPECT_EQ(configuration.retries, 0);
    EXPECT_EQ(configuration.scheduler, MainQueue::scheduler());
    EXPECT_EQ(configuration.timeout, before);

    // A configuration holds the time-out it was made with; only one made after the change gets the
    // 7 s on top.
    setDefaultTimeout(before + 7s);
    EXPECT_EQ(configuration.timeout, before);
    EXPECT_EQ(Configuration{}.timeout, before + 7s);
    // The default belongs to the whole process, so it is put back for the tests that follow.
    setDefaultTimeout(before);
}

} // namespace
} // namespace hvk
