// The rows of a list set the same looks on the same environment; they share the result instead of
// holding a copy each, and sharing never gives a value other than the one put in.
#include "ui/Environment.h"

#include <gtest/gtest.h>

#include <memory>

namespace hvk {
namespace {

struct Model {};

TEST(UiEnvironmentSharing, TheSameValueOnTheSameEnvironmentGivesTheSameEnvironment) {
    const auto parent = EnvironmentValues{}.with<LineLimitKey>(3);
    const auto red = Color::rgba(1, 0, 0);
    // Each look's environment is held, as the records of a row's modifiers hold theirs.
    const auto firstColoured = parent.with<ForegroundColorKey>(red);
    const auto first = firstColoured.with<IsEnabledKey>(false);
    const auto secondColoured = parent.with<ForegroundColorKey>(Color::rgba(1, 0, 0));
    const auto second = secondColoured.with<IsEnabledKey>(false);
    EXPECT_TRUE(secondColoured.sameAs(firstColoured)) << "a row's environment is shared with the row before";
    EXPECT_TRUE(first.sameAs(second)) << "and so is the one made from it";

    struct Case {
        const char* what;
        EnvironmentValues made;
    };
    const Case others[] = {
        {"another value in the same slot", parent.with<ForegroundColorKey>(Color::rgba(0, 0, 1)).with<IsEnabledKey>(false)},
        {"the same value on another environment", EnvironmentValues{}.with<LineLimitKey>(2).with<ForegroundColorKey>(red).with<IsEnabledKey>(false)},
        {"the same value on the empty environment", EnvironmentValues{}.with<ForegroundColorKey>(red).with<IsEnabledKey>(false)},
    };
    for (const auto& other : others) {
        EXPECT_FALSE(other.made.sameAs(first)) << other.what;
        EXPECT_FALSE(other.made.equals(first)) << other.what;
    }
    EXPECT_EQ(others[0].made.get<ForegroundColorKey>(), Color::rgba(0, 0, 1));
    EXPECT_EQ(others[1].made.get<LineLimitKey>(), 2);
    EXPECT_EQ(others[2].made.get<LineLimitKey>(), std::nullopt);
    EXPECT_EQ(second.get<LineLimitKey>(), 3);
    EXPECT_EQ(second.get<ForegroundColorKey>(), red);
    EXPECT_FALSE(second.get<IsEnabledKey>());
}

TEST(UiEnvironmentSharing, ObjectsAreSharedByIdentityAndNotKeptAliveByTheSharing) {
    auto model = std::make_shared<Model>();
    std::weak_ptr<Model> watched = model;
    const EnvironmentValues parent;
    {
        const auto a = parent.withObject(model);
        const auto b = parent.withObject(model);
        EXPECT_TRUE(a.sameAs(b));
        const auto other = parent.withObject(std::make_shared<Model>());
        EXPECT_FALSE(other.sameAs(a));
        EXPECT_NE(other.object<Model>(), model);
    }
    model.reset();
    EXPECT_TRUE(watched.expired()) << "the environments that held it are gone, and with them the model";
    const auto fresh = std::make_shared<Model>();
    EXPECT_EQ(parent.withObject(fresh).object<Model>(), fresh);
}

TEST(UiEnvironmentSharing, AnEnvironmentGoneIsNeverTakenForOneMadeLaterAtItsPlace) {
    const auto red = Color::rgba(1, 0, 0);
    for (int round = 0; round < 50; ++round) {
        // Made and dropped, so the next parent may well stand where this one stood.
        { const auto gone = EnvironmentValues{}.with<LineLimitKey>(round).with<ForegroundColorKey>(red); }
        const auto parent = EnvironmentValues{}.with<LineLimitKey>(round + 1000);
        const auto made = parent.with<ForegroundColorKey>(red);
        ASSERT_EQ(made.get<LineLimitKey>(), round + 1000) << "round " << round;
    }
}

} // namespace
} // namespace hvk
