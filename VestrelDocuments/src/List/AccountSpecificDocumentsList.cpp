/*
 * Shows an account's documents as list sections by month. body() takes the documents from the list
 * view model in the environment, monthSections() groups and sorts them, and the resulting sections
 * and rows are keyed by document ids.
 */
#include "VestrelDocuments/List/AccountSpecificDocumentsList.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Models/DateGroupable.h"
#include "VestrelDocuments/List/DocumentsListItem.h"
#include "VestrelDocuments/List/DocumentsListViewModel.h"
#include "ui/Views.h"

#include <algorithm>

namespace hvk {

std::vector<AccountSpecificDocumentsList::MonthSection>
AccountSpecificDocumentsList::monthSections(const std::vector<DocumentsResponse::Document>& documents) {
    std::vector<MonthSection> sections;
    // The months come newest first. Empty groups are skipped because front() is read below.
    for (auto& group : groupedByMonth(documents, SortingOrder::descending)) {
        if (group.empty())
            continue;
        // Newest first; a stable sort keeps documents of one instant in the order of the answer.
        std::stable_sort(group.begin(), group.end(),
                         [](const auto& a, const auto& b) { return a.creationDate > b.creationDate; });
        MonthSection section;
        // Id and title are taken before the group is moved into the section. After sorting,
        // front() is the month's newest document, so the section's id changes when a newer one
        // joins that month.
        section.id = group.front().id;
        section.title = monthYearText(group.front().creationDate);
        section.documents = std::move(group);
        sections.push_back(std::move(section));
    }
    return sections;
}

AnyView AccountSpecificDocumentsList::body(ViewContext& cx) const {
    auto& model = cx.environmentObject<DocumentsListViewModel>();
    const auto viewModel = cx.environmentValues().object<DocumentsListViewModel>();
    const auto& documents = model.accountSpecificDocuments.value();
    // Documents not loaded yet and an empty answer look the same here: nothing is shown.
    if (!documents || documents->empty())
        return EmptyView();
    std::vector<std::pair<std::string, AnyView>> sections;
    for (auto& section : monthSections(*documents)) {
        std::vector<std::pair<std::string, AnyView>> rows;
        for (auto& document : section.documents) {
            // The id is copied first because the document is moved into its row on the next line,
            // while the id is still needed as the row's key.
            auto id = document.id;
            rows.emplace_back(id, AnyView(DocumentsListItem{viewModel, std::move(document), 8, 30})
                                      .listRowBackground(ColorAssets::backgroundSurface()));
        }
        sections.emplace_back(section.id, Section({ForEach(
                                                      rows, [](const auto& keyed) { return keyed.first; },
                                                      [](const auto& keyed) { return keyed.second; })},
                                                  Text(section.title))
                                              .accessibilityIdentifier("documents_month_" + section.id));
    }
    return ForEach(
        sections, [](const auto& keyed) { return keyed.first; },
        [](const auto& keyed) { return keyed.second; });
}

} // namespace hvk
