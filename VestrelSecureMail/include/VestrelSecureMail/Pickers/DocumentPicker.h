#pragma once
// `DocumentPicker`: the system's document picker for a sheet of the composer. When it first
// appears it shows the device's file picker (the files of `allowedDocumentTypes`, several at once
// with `allowMultipleSelection`); every chosen file's URL goes into `documentURLs` in one write,
// and the sheet closes when the picker does (also on cancel, when nothing is added). Each pick
// replaces `refusedDocuments` with the chosen files that were not added and why. The picker
// and its coordinator are made once; later changes of the fields do not reach them.
#include "filetypes/UTType.h"
#include "pickers/DocumentPickerViewController.h"
#include "pickers/URLSet.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <memory>
#include <string_view>
#include <vector>

namespace hvk {

struct DocumentPicker {
    /// The picker's delegate: inserts every chosen URL, in order, into the set, and writes what
    /// it refused.
    class Coordinator final : public DocumentPickerDelegate {
    public:
        explicit Coordinator(Binding<URLSet> documentURLs,
                             Binding<std::vector<RefusedDocument>> refusedDocuments =
                                 Binding<std::vector<RefusedDocument>>::constant({}))
            : documentURLs(std::move(documentURLs))
            , refusedDocuments(std::move(refusedDocuments)) {}
        Coordinator() = delete;

        void documentPicker(DocumentPickerViewController& controller, const std::vector<URL>& urls) override;
        void documentPickerRefused(DocumentPickerViewController& controller,
                                   const std::vector<RefusedDocument>& refused) override;

        Binding<URLSet> documentURLs;
        Binding<std::vector<RefusedDocument>> refusedDocuments;
    };

    std::vector<UTType> allowedDocumentTypes;
    bool allowMultipleSelection = false;
    Binding<URLSet> documentURLs;
    /// Written once for every pick (not for a cancel): the chosen files not added, empty when none.
    Binding<std::vector<RefusedDocument>> refusedDocuments =
        Binding<std::vector<RefusedDocument>>::constant({});

    static constexpr std::string_view identifier = "securemail_document_picker";

    /// The controller for these fields, with `coordinator` as its delegate.
    std::shared_ptr<DocumentPickerViewController>
    makeController(const std::shared_ptr<Coordinator>& coordinator) const;
    std::shared_ptr<Coordinator> makeCoordinator() const;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
