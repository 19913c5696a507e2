#pragma once
// The module of the host "e-documents", the only way into the documents feature. Routes go by the
// last component of their path: "detail" (query "documentId") one document, "searchFilter" (data:
// the filter's view model) the filter's free-text search, "eDocumentsForAccount" (data: an
// account) that account's documents, "eDocumentsForSearch" (query: a search value) the documents
// it narrows to, "documentDeliverySettings" the delivery settings; any other route, or one whose
// data or query is missing, the list of all documents. While somebody is logged in it answers
// only while the contract's documents switch is on (the settings switch for the delivery
// settings); logged out it answers every route, the login first where the screen needs it.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/Searchable.h"

#include <any>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace hvk {

struct VeslApiDocumentsProtocol;
class DocumentsGlobalSearchManager;

struct DocumentsModule {
    static constexpr std::string_view host = "e-documents";

    /// The screens the routes open.
    enum class Screen {
        documentDetail,
        filterSearch,
        accountDocuments,
        searchDocuments,
        deliverySettings,
        allDocuments
    };
    /// The screen a handled route opens: by its last path component when that route's data or
    /// query is there, else the list of all documents.
    static Screen screen(const URL& url, const std::any& data);
    /// One document and the list of all documents show the login first while nobody is logged in.
    static bool showsLoginFirst(Screen screen) {
        return screen == Screen::documentDetail || screen == Screen::allDocuments;
    }

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    /// Prepares the document search while the documents switch is on.
    static void prepareForSearch();
    static SearchPublisher search(std::string_view text,
                                  const std::optional<SearchModel::Result::Context>& context);

    /// The documents client of the dependency container, resolved on first use.
    static std::shared_ptr<VeslApiDocumentsProtocol> api();
    static DocumentsGlobalSearchManager& searchManager();
    /// The documents entry (tab, shortcut, menu), its texts taken on first use.
    static const std::vector<SearchModel::Result>& searchEntries();
};

} // namespace hvk
