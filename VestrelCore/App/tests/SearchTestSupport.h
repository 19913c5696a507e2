#pragma once
// Shared by the search and tab tests: a searchable module whose answers a test sets, and a wait
// for work that crosses the results queue.
#include "VestrelCore/App/AppCore.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace hvk::search_test {

using Context = SearchModel::Result::Context;
using SearchAnswer = std::function<SearchPublisher(std::string_view, const std::optional<Context>&)>;

/// A searchable module type per tag. Without an answer it finishes without a list.
template <int Tag> struct SearchableModule {
    struct Request {
        std::string text;
        std::optional<Context> context;
    };
    static SearchAnswer& answer() {
        static SearchAnswer value;
        return value;
    }
    static std::vector<Request>& requests() {
        static std::vector<Request> list;
        return list;
    }
    static std::optional<ModularResponse> response(const URL&, const std::any&) { return std::nullopt; }
    static bool canHandle(const URL&, const std::any&) { return false; }
    static int& preparedCount() {
        static int count = 0;
        return count;
    }
    static void prepareForSearch() { ++preparedCount(); }
    static SearchPublisher search(std::string_view text, const std::optional<Context>& context) {
        requests().push_back({std::string(text), context});
        if (!answer())
            return Empty<SearchResults, Never>();
        return answer()(text, context);
    }
    /// Registered once per process; every test starts with no answer and no requests.
    static void prepare() {
        static bool registered = [] {
            AppCore::shared().register_<SearchableModule>();
            return true;
        }();
        (void)registered;
        answer() = nullptr;
        requests().clear();
        preparedCount() = 0;
    }
    static void answerWith(std::vector<SearchModel::Result> results) {
        answer() = [results](std::string_view, const std::optional<Context>&) -> SearchPublisher {
            return Just(results);
        };
    }
};

inline SearchModel::Result entry(std::string title, const char* route, float confidence = 0,
                                 std::vector<Context> contexts = {}) {
    return SearchModel::Result::make({.title = std::move(title),
                                      .confidence = confidence,
                                      .provider = "Test",
                                      .url = *URL::parse(route),
                                      .contexts = std::move(contexts)});
}

inline std::vector<std::string> titles(const std::vector<SearchModel::Result>& results) {
    std::vector<std::string> list;
    for (const auto& result : results)
        list.push_back(result.title);
    return list;
}

/// Advances the main scheduler until `done` holds (the results queue is a real worker that waits
/// for the main queue); false after two seconds.
inline bool advanceUntil(TestScheduler& main, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        main.advance();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

/// Lets the results queue finish what it holds: a batch sent after this one has been merged.
inline bool drainResultsQueue(AppCore& core, const std::shared_ptr<TestScheduler>& main) {
    auto drained = std::make_shared<bool>(false);
    core.resultsQueue->async([drained, main] { main->schedule([drained] { *drained = true; }); });
    return advanceUntil(*main, [&] { return *drained; });
}

} // namespace hvk::search_test
