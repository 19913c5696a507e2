/*
 * A test sets the module lists, flags and stored selection on the fixture, calls services(), and
 * gives the result to the code it tests. The closures in those services capture the fixture and
 * read its members when called, so later changes still take effect, and the fixture must outlive
 * whatever holds the services. They also count searches and configuration loads and keep the last
 * search's text and context. Work waits on the test scheduler and the main queue until settle()
 * runs both.
 */
#pragma once
// What the shortcut tests share: a logged-in shared app core (loaders drop their input
// otherwise), an app core of the test's own for flags and defaults, a defaults file of its own,
// module answers for the shortcut context that a test sets per module, a finance-manager
// configuration loader it answers by hand, and services that use all of them on one scheduler.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelDashboard/Shortcuts/Shortcut.h"
#include "VestrelDashboard/Shortcuts/ShortcutsServices.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "foundation/TemporaryDirectory.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::shortcutstest {

// Only for texts that parse as a URL, since the result is dereferenced without a check.
inline URL route(const std::string& text) {
    return *URL::parse(text);
}

/// An entry a module offers for the shortcut strip.
inline SearchModel::Result entry(const std::string& title, const std::string& url,
                                 const std::string& provider = "Payments",
                                 std::optional<std::string> shortcutIcon = std::nullopt) {
    return SearchModel::Result::make({.title = title,
                                      .shortcutIcon = std::move(shortcutIcon),
                                      .provider = provider,
                                      .url = route(url),
                                      .contexts = {SearchModel::Result::Context::shortcut()}});
}

/// A finance-manager entry whose `value` names its configuration entry.
inline SearchModel::Result contovistaEntry(const std::string& title, const std::string& url,
                                           std::optional<std::string> value) {
    auto made = entry(title, url, "Contovista", "Icons/Finance/Budget/Outlined-30");
    made.value = std::move(value);
    // The entry now carries two contexts, shortcut from entry() and this one, so it is still
    // offered for the strip.
    made.contexts.push_back(SearchModel::Result::Context::contovista());
    return made;
}

inline ContovistaConfigurationModule contovistaModule(std::optional<std::string> title,
                                                      std::optional<std::string> action,
                                                      std::optional<std::string> icon = std::nullopt) {
    return {std::move(title), std::move(action), std::move(icon)};
}

/// Every entry filled, with banking links.
inline ContovistaConfigurationResponse fullConfiguration() {
    // The modules are given by position and are all built alike, so a swapped pair would still
    // compile. The order has to follow the fields of the response.
    return {contovistaModule("Budget", "banking://budget", "icons/budget.png"),
            contovistaModule("Transactions", "banking://transactions"),
            contovistaModule("Analytics", "banking://analytics"),
            contovistaModule("Footprint", "banking://carbon"),
            contovistaModule("Settings", "banking://cv-settings"),
            contovistaModule("Multibanking", "banking://multi-banking")};
}

inline std::vector<std::string> linkTextsOf(const std::vector<Shortcut>& shortcuts) {
    // A shortcut without link becomes "-" instead of being skipped, so lengths and positions still
    // match the list.
    std::vector<std::string> out;
    for (const auto& shortcut : shortcuts)
        out.push_back(shortcut.linkText().value_or("-"));
    return out;
}

class ShortcutsFixture {
public:
    using ConfigurationProvider = ShortcutsServices::ConfigurationProvider;

    ShortcutsFixture() {
        fixtures::useDesignFonts();
        core->defaultShortcuts = std::nullopt; // a test that wants configured defaults sets them
        // This state belongs to the shared core and not to the fixture's own. The queue is drained
        // right after, so that work caused by the change does not run in the middle of a test.
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        MainQueue::shared().runUntilIdle();
    }

    ShortcutsServices services() {
        ShortcutsServices made;
        made.search = [this](std::string_view text, const std::optional<SearchModel::Result::Context>& context) {
            ++searches;
            lastSearchText = std::string(text);
            lastContext = context;
            std::vector<SearchPublisher> answers;
            // Each module becomes a publisher that sends its whole list once and finishes.
            for (const auto& module : modules)
                answers.push_back(Just(module).eraseToAnyPublisher());
            // These stay silent until the test sends, and the merged search cannot finish before
            // each of them has finished.
            for (const auto& subject : pendingModules)
                answers.push_back(subject.eraseToAnyPublisher());
            return merge(std::move(answers));
        };
        made.appCore = core;
        made.makeConfigurationProvider = [this] {
            ConfigurationProvider::Configuration configuration;
            configuration.scheduler = scheduler;
            // The newest provider is also kept in the fixture, so a test can reach the one its
            // services made.
            provider = std::make_shared<ConfigurationProvider>(configuration, [this](const Void&) {
                ++configurationLoads;
                // Each load gets a fresh subject, because one that has finished or failed delivers
                // nothing more. Answers sent by the test therefore reach only the latest load.
                configurationSubject = PassthroughSubject<ContovistaConfigurationResponse, Error>();
                return configurationSubject.eraseToAnyPublisher();
            });
            return provider;
        };
        made.isContovistaConfigurationAvailable = [this] { return contovistaAvailable; };
        made.contovistaBaseUrl = [] { return route("https://cv.example.test/static/"); };
        made.scheduler = scheduler;
        made.defaultsStore = store;
        return made;
    }

    // Builds new services on each call; what was written is still found because they all share one
    // defaults store. Storing no value stands for a selection that was never made.
    UnsecureLocalStore<std::vector<std::string>> stored() { return services().selectionStore(contract); }
    void storeSelection(std::optional<std::vector<std::string>> routes) { stored().setValue(routes); }
    void settle() {
        // Scheduled work can post to the main queue and the other way round, so both are run in
        // turn. A chain that changes sides more often than these four rounds allow needs another
        // settle().
        for (int i = 0; i < 4; ++i) {
            scheduler->advance();
            MainQueue::shared().runUntilIdle();
        }
    }
    /// Answers the running configuration load.
    void answerConfiguration(const ContovistaConfigurationResponse& configuration) {
        // The value has to go out before the completion, as a finished subject sends nothing
        // further.
        configurationSubject.send(configuration);
        configurationSubject.send(Completion<Error>::finished());
        settle();
    }
    // Ends the running load with an error and without a value; a later load starts on a new
    // subject.
    void failConfiguration() {
        configurationSubject.send(Completion<Error>::failure(Error(APIError::general())));
        settle();
    }

    // Members are built in this order and destroyed in reverse: the core needs the scheduler, and
    // the store needs the folder's path, so the folder also outlives the fixture's hold on the
    // store.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(scheduler);
    ScopedTemporaryDirectory folder{"shortcuts-defaults"};
    std::shared_ptr<DefaultsStore> store = std::make_shared<DefaultsStore>(folder.path());
    /// One list per module, answered at once.
    std::vector<std::vector<SearchModel::Result>> modules;
    /// Modules that answer when the test sends.
    std::vector<PassthroughSubject<std::vector<SearchModel::Result>, Never>> pendingModules;
    /// The running configuration load.
    PassthroughSubject<ContovistaConfigurationResponse, Error> configurationSubject;
    // Null until the services are asked for a provider.
    std::shared_ptr<ConfigurationProvider> provider;
    bool contovistaAvailable = false;
    int searches = 0;
    int configurationLoads = 0;
    // The starting text is a marker that shows no search has run yet.
    std::string lastSearchText = "unset";
    std::optional<SearchModel::Result::Context> lastContext;
    const std::string contract = "contract-1";
};

} // namespace hvk::shortcutstest
