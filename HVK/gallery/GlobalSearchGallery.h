#pragma once
// The gallery page "//gallery/global-search" of the test build: the global search screen over
// the app's shared app core, so that a query finds the offline demo bank's accounts and
// transactions, plus fixed results of every type (found by "demo"): fifteen documents, a result
// without type and remote icons that fail to load. A button closes and reopens the screen.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/Searchable.h"
#include "ui/View.h"

#include <any>
#include <optional>
#include <string_view>

namespace hvk::gallery {

struct GlobalSearchGalleryPage {
    AnyView body(ViewContext& cx) const;
};

/// The fixed results, registered once the page first shows and answered only while it shows.
struct GlobalSearchGalleryEntries {
    static std::optional<ModularResponse> response(const URL&, const std::any&) { return std::nullopt; }
    static bool canHandle(const URL&, const std::any&) { return false; }
    static void registerDependencies() {}
    static void prepareForSearch() {}
    static SearchPublisher search(std::string_view text, const std::optional<SearchModel::Result::Context>& context);
};

} // namespace hvk::gallery
