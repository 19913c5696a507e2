#pragma once
// The start-up check framework: every check runs at start-up and either blocks the app with a
// screen of its own, or lets it go on with an optional to-do and an optional screen.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/ToDoItem.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"
#include "reactive/Sources.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace hvk {

/// A check that stops the app: its screen is shown in place of the app.
struct BlockingStartupCheckResult {
    AnyView view;
};

/// How a check failed: technically (the back-end did not answer), or by blocking.
struct StartupCheckErrorCase {
    struct api {
        Error error;
    };
    struct check {
        BlockingStartupCheckResult result;
    };
    std::variant<api, check> value;
};

/// A to-do that a check leaves behind, and what opening it does.
struct TodoBuilder {
    std::optional<ToDoItem> item;
    std::function<ModularResponse()> action;
};

/// A check that lets the app go on, with an optional to-do and an optional screen.
struct NonBlockingStartupCheckResult {
    std::optional<TodoBuilder> todo;
    std::optional<AnyView> view;
};

using StartupCheckResults = AnyPublisher<std::vector<NonBlockingStartupCheckResult>, StartupCheckErrorCase>;

class StartupCheck {
public:
    virtual ~StartupCheck() = default;
    /// `onRestart` runs all checks again; `onContinue` lets the app go on past a shown screen.
    virtual StartupCheckResults run(std::function<void()> onRestart, std::function<void()> onContinue) const = 0;
};

using StartupCheckList = std::vector<std::shared_ptr<const StartupCheck>>;

/// The checks of one start: a new list of new checks on every call.
struct StartupChecker {
    std::function<StartupCheckList()> startupChecks;
};

/// A check made of its `run`, for checks that are not a type of their own.
struct AnyStartupCheck final : StartupCheck {
    std::function<StartupCheckResults(std::function<void()>, std::function<void()>)> _check;

    explicit AnyStartupCheck(
        std::function<StartupCheckResults(std::function<void()>, std::function<void()>)> check)
        : _check(std::move(check)) {}
    StartupCheckResults run(std::function<void()> onRestart, std::function<void()> onContinue) const override {
        return _check(std::move(onRestart), std::move(onContinue));
    }
};

/// The answer of a check that passed with nothing to show: one empty list, at once.
inline StartupCheckResults passingStartupCheckAnswer() {
    return Just(std::vector<NonBlockingStartupCheckResult>{}).setFailureType<StartupCheckErrorCase>();
}

/// The answer of a check that stops the app on `view`, at once.
inline StartupCheckResults blockingStartupCheckAnswer(AnyView view) {
    return Fail<std::vector<NonBlockingStartupCheckResult>>(
        StartupCheckErrorCase{StartupCheckErrorCase::check{BlockingStartupCheckResult{std::move(view)}}});
}

/// Joins checks, in the order written, into one list.
struct StartupCheckBuilder {
    template <class... Checks> static StartupCheckList build(Checks&&... checks) {
        StartupCheckList list;
        list.reserve(sizeof...(checks));
        (list.push_back(std::make_shared<std::decay_t<Checks>>(std::forward<Checks>(checks))), ...);
        return list;
    }
};

/// The to-dos of the last start-up checks that passed; replaced whole by each such run. Main queue.
class TodoStorage {
public:
    static TodoStorage& shared();

    Published<std::vector<TodoBuilder>> todos{std::vector<TodoBuilder>{}};
};

/// The state of a terms screen; no check of this build shows one.
class TermsConditionViewModel : public ObservableObject {
public:
    Published<bool> showTermsCondition{this, false};
    Published<std::optional<Error>> error{this, std::nullopt};
    Published<std::optional<std::vector<std::string>>> changeNotes{this, std::nullopt};
};

} // namespace hvk
