#pragma once
// Shared by the start-up tests: checks that answer on a test clock, a private defaults store, and the
// container services the checks and screens resolve.
#include "VestrelCore/App/OpenSettingsClient.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelStartup/StartupCheck.h"
#include "defaults/UserDefaults.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "foundation/TemporaryDirectory.h"
#include "reactive/Sources.h"
#include "ui/Views.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hvk::startup_test {

using namespace std::chrono_literals;
using Results = std::vector<NonBlockingStartupCheckResult>;

/// Answers `answer` (or fails with `failure`) `after` on `clock`; counts its runs and keeps the callbacks.
struct ScriptedCheck final : StartupCheck {
    // Held by pointer because `run` is const and the checker builds new check objects, while the
    // test needs one place to read from.
    struct Script {
        std::shared_ptr<TestScheduler> clock;
        std::chrono::nanoseconds after{0};
        Results answer;
        std::optional<StartupCheckErrorCase> failure;
        int runs = 0;
        // Empty until the first run and replaced by each later one; calling an empty one throws
        // `std::bad_function_call`.
        std::function<void()> onRestart, onContinue;
    };
    explicit ScriptedCheck(std::shared_ptr<Script> s)
        : script(std::move(s)) {}
    std::shared_ptr<Script> script;

    StartupCheckResults run(std::function<void()> onRestart, std::function<void()> onContinue) const override {
        // Counted when `run` is called, not when its answer is delivered, so a test sees the run
        // before the clock moves.
        ++script->runs;
        script->onRestart = onRestart;
        script->onContinue = onContinue;
        // A set `failure` wins over `answer`. Both are read on each call, so a test can change the
        // script between two runs.
        StartupCheckResults answer = script->failure
                                         ? Fail<Results>(*script->failure)
                                         : Just(script->answer).setFailureType<StartupCheckErrorCase>();
        return answer.delay(script->after, script->clock);
    }
};

inline std::shared_ptr<ScriptedCheck::Script> script(std::shared_ptr<TestScheduler> clock,
                                                      std::chrono::nanoseconds after, Results answer = {}) {
    // `failure` stays unset; a test that wants one sets it on the returned script.
    auto s = std::make_shared<ScriptedCheck::Script>();
    s->clock = std::move(clock);
    s->after = after;
    s->answer = std::move(answer);
    return s;
}

inline StartupCheckErrorCase blockingFailure(const std::string& text) {
    return StartupCheckErrorCase{StartupCheckErrorCase::check{BlockingStartupCheckResult{Text(text)}}};
}

inline TodoBuilder todo(const std::string& title, const std::string& action, std::string answer = "todo") {
    // `action` must parse as a URL, because the result is dereferenced without a test.
    ToDoItem item{.icon = "", .title = title, .description = std::nullopt, .rank = ToDoItem::Rank::normal,
                  .timestamp = 0, .action = *URL::parse(action), .numUpdates = std::nullopt, .flagged = false,
                  .provider = "test", .dismissible = false};
    // Both closures hold their own copy of `answer`, as the view is built after this function has
    // returned.
    return TodoBuilder{item, [answer] { return ModularResponse::makeView([answer] { return Text(answer); }); }};
}

inline StartupChecker checkerOf(std::vector<std::shared_ptr<ScriptedCheck::Script>> scripts) {
    // Each call makes new checks over the same scripts, in the given order, so counts add up: two
    // lists whose checks each run once leave `runs` at 2.
    return StartupChecker{[scripts] {
        StartupCheckList list;
        for (const auto& s : scripts)
            list.push_back(std::make_shared<ScriptedCheck>(s));
        return list;
    }};
}

inline void ensureFontProvider() {
    if (!Container::shared().optional<FontProvider>())
        registerFontProvider(Container::shared());
}

/// A settings client that counts its runs, registered for the screens to resolve.
inline std::shared_ptr<int> registerCountingSettingsClient() {
    // Both closures share this counter, so runs add up across however many clients the container
    // makes.
    auto runs = std::make_shared<int>(0);
    Container::shared().register_<OpenSettingsClient>([runs] { return OpenSettingsClient{[runs] { ++*runs; }}; });
    return runs;
}

/// A defaults domain of its own, removed with the object.
struct PrivateDefaults {
    // Must stay declared before `defaults`, which is built from its path and is destroyed first,
    // before the directory is removed.
    ScopedTemporaryDirectory folder{"startup-defaults"};
    UserDefaults defaults{std::make_shared<DefaultsStore>(folder.path())};
};

} // namespace hvk::startup_test
