#pragma once
// Shared by the global search tests: results of each kind, and a screen fixture with its own app
// core (on a virtual-time scheduler), navigation model and picture fetch.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/tests/DesignTestSupport.h"
#include "VestrelCore/UI/RemoteImageLoading.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::global_search_test {

using Result = SearchModel::Result;
using ResultType = Result::ResultType;

inline Result result(std::string title, std::optional<ResultType> type, const char* route = nullptr,
                     std::optional<std::string> value = std::nullopt) {
    const std::string url = route ? std::string(route) : "//test/" + std::to_string(std::hash<std::string>{}(title));
    return Result::make({.title = std::move(title),
                         .resultValue = std::move(value),
                         .confidence = 0.5F,
                         .provider = "Test",
                         .url = *URL::parse(url),
                         .type = type});
}

/// `count` results of one type, titled "<prefix> 1" ... "<prefix> n".
inline std::vector<Result> results(const std::string& prefix, std::optional<ResultType> type, int count) {
    std::vector<Result> list;
    for (int i = 1; i <= count; ++i)
        list.push_back(result(prefix + " " + std::to_string(i), type));
    return list;
}

inline std::vector<std::string> titlesOf(const std::vector<Result>& list) {
    std::vector<std::string> titles;
    for (const auto& entry : list)
        titles.push_back(entry.title);
    return titles;
}

/// A picture fetch that remembers the addresses it is asked for and answers through a subject
/// per address, so that a test decides when and how each load ends.
struct FakeImageFetch {
    std::vector<std::string> asked;
    PassthroughSubject<Data, Error> pending;

    RemoteImageFetch fetch(const std::shared_ptr<FakeImageFetch>& self) const {
        std::weak_ptr<FakeImageFetch> weak = self;
        return [weak](const URL& url) -> AnyPublisher<Data, Error> {
            auto me = weak.lock();
            if (!me)
                return Empty<Data, Error>();
            me->asked.push_back(url.absoluteString());
            return me->pending;
        };
    }
};

struct SearchScreenFixture {
    SearchScreenFixture() { design_test::ensureFontProvider(); }

    std::shared_ptr<TestScheduler> coreScheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(coreScheduler);
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(coreScheduler);
    std::shared_ptr<FakeImageFetch> images = std::make_shared<FakeImageFetch>();

    AnyView withEnvironment(AnyView view) const {
        return view.environmentObject(core)
            .environmentObject(navigation)
            .environment<RemoteImageFetchKey>(images->fetch(images));
    }
    /// A finished search of `text` that found `found` (nothing runs in the core meanwhile).
    void showFinishedSearch(const std::string& text, std::vector<Result> found) const {
        core->searchText = text;
        core->searchResults = std::move(found);
        core->isSearching = false;
    }
};

} // namespace hvk::global_search_test
