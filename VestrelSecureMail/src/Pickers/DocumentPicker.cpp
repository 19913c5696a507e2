/*
 * Presents a document picker and carries its results into two bindings. The view's body makes the
 * coordinator and controller once and keeps them in view state. The controller then reports to the
 * coordinator, which adds picked URLs to documentURLs and puts refusals into refusedDocuments.
 */
#include "VestrelSecureMail/Pickers/DocumentPicker.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "ui/Views.h"

namespace hvk {

namespace {
/// The controller and its coordinator, made once per picker view.
struct DocumentPickerParts {
    // Held beside the controller so that it lives as long as the parts do, however the controller
    // keeps its delegate.
    std::shared_ptr<DocumentPicker::Coordinator> coordinator;
    std::shared_ptr<DocumentPickerViewController> controller;
};
} // namespace

void DocumentPicker::Coordinator::documentPicker(DocumentPickerViewController&,
                                                 const std::vector<URL>& urls) {
    // Starts from the current selection, so a second pick adds to the first.
    auto next = documentURLs.get();
    for (const auto& url : urls)
        next.insert(url);
    documentURLs.set(std::move(next)); // one write for the whole batch
}

void DocumentPicker::Coordinator::documentPickerRefused(DocumentPickerViewController&,
                                                        const std::vector<RefusedDocument>& refused) {
    // Replaces the earlier refusals; unlike the picks, they do not add up.
    refusedDocuments.set(refused);
}

std::shared_ptr<DocumentPicker::Coordinator> DocumentPicker::makeCoordinator() const {
    return std::make_shared<Coordinator>(documentURLs, refusedDocuments);
}

std::shared_ptr<DocumentPickerViewController>
DocumentPicker::makeController(const std::shared_ptr<Coordinator>& coordinator) const {
    auto controller = DocumentPickerViewController::make(allowedDocumentTypes);
    controller->allowsMultipleSelection = allowMultipleSelection;
    controller->delegate = coordinator;
    return controller;
}

AnyView DocumentPicker::body(ViewContext& cx) const {
    auto parts =
        cx.state<std::shared_ptr<DocumentPickerParts>>(std::make_shared<DocumentPickerParts>()).get();
    // Later runs find the controller set and reuse it, while onDismiss below is renewed on each
    // run, as it comes from the current context.
    if (!parts->controller) {
        parts->coordinator = makeCoordinator();
        parts->controller = makeController(parts->coordinator);
    }
    // The picker closes itself, and the sheet it is shown in with it.
    parts->controller->onDismiss = [dismiss = cx.dismiss()] { dismiss(); };
    return AnyView(ColorAssets::backgroundDefault())
        .accessibilityIdentifier(std::string(identifier))
        .onAppear([controller = parts->controller] { controller->present(); });
}

} // namespace hvk
