/*
 * Checks that the builder joins checks of different types into one list in argument order, and
 * that a StartupChecker builds new check objects each time it is asked. Two stub checks supply the
 * entries, and namesOf turns a list into strings so that its order can be compared.
 */
#include "VestrelStartup/StartupCheck.h"

#include "reactive/Sources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

struct NamedCheck final : StartupCheck {
    std::string name;
    explicit NamedCheck(std::string checkName)
        : name(std::move(checkName)) {}
    StartupCheckResults run(std::function<void()>, std::function<void()>) const override {
        return Empty<std::vector<NonBlockingStartupCheckResult>, StartupCheckErrorCase>();
    }
};

struct OtherCheck final : StartupCheck {
    StartupCheckResults run(std::function<void()>, std::function<void()>) const override {
        return Empty<std::vector<NonBlockingStartupCheckResult>, StartupCheckErrorCase>();
    }
};

// A NamedCheck gives its own name, an OtherCheck gives "other" and a different type gives "?", so
// an unexpected entry shows up in the comparison instead of being dropped.
std::vector<std::string> namesOf(const StartupCheckList& list) {
    std::vector<std::string> names;
    for (const auto& check : list) {
        if (auto* named = dynamic_cast<const NamedCheck*>(check.get()))
            names.push_back(named->name);
        else
            names.push_back(dynamic_cast<const OtherCheck*>(check.get()) ? "other" : "?");
    }
    return names;
}

TEST(StartupCheckBuilder, JoinsChecksInTheOrderWritten) {
    auto list = StartupCheckBuilder::build(NamedCheck("first"), OtherCheck{}, NamedCheck("last"));
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"first", "other", "last"}));
    EXPECT_TRUE(StartupCheckBuilder::build().empty());
}

TEST(StartupCheckBuilder, EveryCallMakesNewChecks) {
    StartupChecker checker{[] { return StartupCheckBuilder::build(NamedCheck("a"), NamedCheck("b")); }};
    auto first = checker.startupChecks();
    auto second = checker.startupChecks();
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    // Both lists are still alive here, so two distinct checks cannot share an address and unequal
    // pointers prove new objects.
    EXPECT_NE(first[0].get(), second[0].get());
    EXPECT_NE(first[1].get(), second[1].get());
    EXPECT_EQ(namesOf(second), (std::vector<std::string>{"a", "b"}));
}

} // namespace
} // namespace hvk
