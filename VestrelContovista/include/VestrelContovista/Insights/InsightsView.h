#pragma once
// The finance manager's insights on the home screen: a pager of cards (`InsightCard`), each with
// its round icon (`InsightIcon`), a way to dismiss it and an optional action. `InsightsView`
// loads the insights once the user is logged in, shows a placeholder before the first answer and
// an error card with a retry button when loading fails, and shows nothing while loading or when
// there are none. Dismissing sends the dismiss call; its answer, the insights that remain,
// replaces the cards.
#include "VestrelContovista/Models/Insights.h"
#include "VestrelCore/Loading/Provider.h"
#include "dispatch/Scheduler.h"
#include "foundation/URL.h"
#include "ui/View.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

class ServerConfig;
struct VeslApiContovistaProtocol;

/// The round icon of a card, with the alert badge on its top-right edge.
struct InsightIcon {
    URL url;
    std::optional<URL> alertIconUrl;

    AnyView body(ViewContext& cx) const;
};

struct InsightCard {
    std::shared_ptr<const ServerConfig> serverConfig;
    Insight insight;
    std::function<void()> onDismissTapped;
    std::function<void()> onActionTapped;

    /// `serverConfig`: none takes the container's.
    InsightCard(Insight insight, std::function<void()> onDismissTapped, std::function<void()> onActionTapped,
                std::shared_ptr<const ServerConfig> serverConfig = nullptr);

    /// The icon path resolved against the finance manager's address; none when it is no address.
    std::optional<URL> iconUrl() const;
    /// The alert badge's path resolved the same way; none without progress or badge.
    std::optional<URL> alertIconUrl() const;

    static constexpr const char* dismissIdentifier = "insight_dismiss_button";
    static constexpr const char* actionIdentifier = "insight_action_button";

    AnyView body(ViewContext& cx) const;
};

struct InsightsView {
    using InsightsProvider = Provider<Void, std::vector<Insight>>;
    /// Input: the identifier to dismiss and whether it names the insight's whole type.
    using DeletionProvider = Provider<std::pair<std::string, bool>, std::vector<Insight>>;

    /// What tapping a card's dismiss control does. Only identifiers that are not empty are ever
    /// sent: an insight with both gets the choice, one with a single identifier gets that one.
    enum class DismissChoice { none, dismissOne, dismissAll, askWhichOne };
    static DismissChoice dismissChoice(const Insight& insight);
    /// The control shows the "more" symbol when tapping it asks first.
    static bool dismissAsksFirst(const Insight& insight);
    /// The action's address with "opensInModal" = "true"; none without action or address.
    static std::optional<URL> actionUrl(const Insight& insight);
    /// The page selection after a dismissal with `count` insights shown.
    static std::int64_t correctedPageIndex(std::int64_t pageIndex, std::size_t count);
    /// The selection value of an insight's page.
    static std::string pageTag(const Insight& insight);
    /// Changes whenever any field of any insight changes: the pager is built anew then.
    static std::string pagerIdentity(const std::vector<Insight>& insights);

    /// Tests give their own client and scheduler; none: the container's client (resolved once
    /// for the process) and the main queue.
    std::shared_ptr<const VeslApiContovistaProtocol> api = nullptr;
    SchedulerPtr scheduler = nullptr;

    static constexpr const char* identifier = "insights_block";
    static constexpr const char* pagerIdentifier = "insights_pager";
    static constexpr const char* placeholderIdentifier = "insights_placeholder";
    static constexpr const char* errorIdentifier = "insights_error_card";
    static constexpr const char* retryIdentifier = "insights_retry_button";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
