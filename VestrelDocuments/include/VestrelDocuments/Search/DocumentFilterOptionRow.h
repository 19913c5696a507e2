#pragma once
// `DocumentsFilterItem`: one row of the category and document-type lists of the document filter:
// the value with its number of documents and, when it is the chosen one, a check mark. A tap
// hands the value to the list.
#include "VestrelDocuments/Search/DocumentsSearchFormats.h"
#include "ui/Style.h"
#include "ui/View.h"

#include <functional>

namespace hvk {

struct DocumentsFilterItem {
    DocumentsSearchResponse::SearchAggregation documentFilter;
    std::function<void(const DocumentsSearchResponse::SearchAggregation&)> updateSelectedOption;
    bool isSelected = false;
    /// The texts take the accent colour while the row is selected.
    bool changeForegroundColorOnSelect = false;
    /// The colour of the check mark.
    Color onSelectdColor;

    /// The same row while it shows the same; the action is not compared (a list makes it the
    /// same way for every render), so a tap renders only the rows whose mark moved.
    bool operator==(const DocumentsFilterItem& other) const {
        return documentFilter == other.documentFilter && isSelected == other.isSelected &&
               changeForegroundColorOnSelect == other.changeForegroundColorOnSelect &&
               onSelectdColor == other.onSelectdColor;
    }
    AnyView body() const;
};

/// The document count as the rows show it: "(12)".
std::string documentFilterCountText(std::int64_t docCount);

} // namespace hvk
