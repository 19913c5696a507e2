// Where the package finds its resource bundle, and that it looks only once.
#include "ConfigurationPackage/resource_bundle_accessor.h"

#include "VestrelCore/Configuration/FatalError.h"
#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

namespace hvk::ConfigurationPackage {
namespace {

namespace fs = std::filesystem;

// Three empty candidate folders, in search order, under a temporary directory. Which of them holds
// a bundle is up to the test, through placeBundleIn. `temp` is declared before `candidates`
// because the constructor builds the paths from it.
struct Folders {
    ScopedTemporaryDirectory temp{"package-bundle"};
    std::vector<fs::path> candidates;

    Folders() {
        for (const char* name : {"app-resources", "code-resources", "app"}) {
            candidates.push_back(temp.path() / name);
            fs::create_directories(candidates.back());
        }
    }
    // Changes only the disk, hence const. The index is not checked, so it must be 0, 1 or 2.
    fs::path placeBundleIn(std::size_t candidate) const {
        auto bundle = candidates[candidate] / resourceBundleName;
        fs::create_directories(bundle / "en.lproj");
        return bundle;
    }
};

TEST(ResourceBundle, IsTakenFromTheFirstCandidateThatHoldsIt) {
    // New folders each round, so no bundle is left over from the last one. Holder 0 puts bundles
    // in 0 and 2, holder 1 in 1 and 2, holder 2 in 2 alone.
    for (std::size_t holder = 0; holder < 3; ++holder) {
        Folders folders;
        const auto expected = folders.placeBundleIn(holder);
        if (holder < 2)
            folders.placeBundleIn(2); // a later candidate is never preferred
        auto found = findResourceBundle(folders.candidates);
        ASSERT_TRUE(found) << holder;
        EXPECT_EQ(found->resourcePath(), expected) << holder;
    }
}

TEST(ResourceBundle, AFileOfTheBundleNameOrNoCandidateAtAllFindsNothing) {
    Folders folders;
    // The unnamed stream closes at the end of this statement, so the file exists before the
    // search. The other two folders stay empty, so only this file could be mistaken for a bundle.
    std::ofstream(folders.candidates[0] / resourceBundleName) << "not a folder";
    EXPECT_FALSE(findResourceBundle(folders.candidates));
    EXPECT_FALSE(findResourceBundle({}));
}

TEST(ResourceBundle, IsLocatedOnceEvenWhenThreadsAskTogether) {
    Folders folders;
    folders.placeBundleIn(1);
    // Atomic because the callback runs on whichever thread searches, and a second search would
    // have to be counted without a data race.
    std::atomic<int> searches = 0;
    ResourceBundleLocator locator([&] {
        ++searches;
        return folders.candidates;
    });
    EXPECT_EQ(searches, 0) << "nothing is looked for before the first use";
    // Sized up front: each thread writes through a reference to its own slot, which a growing
    // vector would invalidate.
    std::vector<const Bundle*> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen)
        threads.emplace_back([&locator, &slot] { slot = &locator.bundle(); });
    // The slots may be read only after these joins.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(searches, 1);
    for (const Bundle* bundle : seen)
        EXPECT_EQ(bundle, seen.front());
    // Removing the bundle later changes nothing: it was found once and is kept.
    fs::remove_all(folders.candidates[1] / resourceBundleName);
    EXPECT_EQ(&locator.bundle(), seen.front());
    EXPECT_EQ(searches, 1);
}

TEST(ResourceBundle, NoneAtAnyCandidateStopsTheProgramAndIsNotRetried) {
    Folders folders;
    int searches = 0;
    ResourceBundleLocator locator([&] {
        ++searches;
        return folders.candidates;
    });
    ScopedFatalErrorTrap trap;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            locator.bundle();
            ADD_FAILURE() << "the program went on without its bundle";
        } catch (const FatalErrorStop& stop) {
            EXPECT_EQ(stop.report().message,
                      "unable to find bundle named ConfigurationPackage_ConfigurationPackage");
            EXPECT_EQ(stop.report().file, "ConfigurationPackage/resource_bundle_accessor");
            EXPECT_EQ(stop.report().line, 44u);
        }
        // The bundle appears after the first failure, so a second search would succeed. The second
        // attempt must still stop with the same report, and the count must stay at 1.
        if (attempt == 0)
            folders.placeBundleIn(0);
    }
    EXPECT_EQ(searches, 1);
}

TEST(ResourceBundle, TheProcessLooksInTheAppsResourcesThenBesideItsCodeThenInTheAppsFolder) {
    const auto candidates = resourceBundleCandidates();
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], Bundle::main().resourcePath());
    std::error_code error;
    // On Linux this link names the running executable: for /opt/x/tests the candidates are
    // /opt/x/resources and /opt/x.
    const auto program = fs::read_symlink("/proc/self/exe", error);
    ASSERT_FALSE(error);
    EXPECT_EQ(candidates[1], program.parent_path() / "resources");
    EXPECT_EQ(candidates[2], program.parent_path());
    // The app's resources hold the bundle.
    EXPECT_EQ(resourceBundle().resourcePath(), Bundle::main().resourcePath() / resourceBundleName);
    EXPECT_EQ(&resourceBundle(), &resourceBundle());
}

} // namespace
} // namespace hvk::ConfigurationPackage
