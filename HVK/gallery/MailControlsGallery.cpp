#include "MailControlsGallery.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelSecureMail/Input/TextView.h"
#include "VestrelSecureMail/Pickers/AttachmentPreview.h"
#include "VestrelSecureMail/Pickers/DocumentPicker.h"
#include "VestrelSecureMail/Pickers/ImagePicker.h"
#include "ui/ListEditing.h"
#include "ui/ListSelection.h"
#include "ui/Views.h"

#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace hvk::gallery {

namespace {

constexpr double unboundedMailControls = std::numeric_limits<double>::infinity();

std::string mailControlsFileSize(const URL& url) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(url.path(), error);
    if (error)
        return "unreadable";
    return std::to_string((bytes + 999) / 1000) + " KB";
}

std::string mailControlsSelectionText(const std::set<std::string>& selected) {
    if (selected.empty())
        return "Selected: none";
    std::string text = "Selected:";
    for (const auto& id : selected)
        text += " " + id;
    return text;
}

} // namespace

AnyView MailControlsGalleryPage::body(ViewContext& cx) const {
    auto& message = cx.state<std::string>();
    auto& attachments = cx.state<URLSet>();
    auto& showDocuments = cx.state<bool>(false);
    auto& showPhotos = cx.state<bool>(false);
    auto& showCamera = cx.state<bool>(false);
    auto& previewed = cx.state<std::optional<URL>>(std::nullopt);
    auto& editMode = cx.state<EditMode>(EditMode::inactive);
    auto& selection = cx.state<std::set<std::string>>();

    auto input =
        AnyView(
            TextView(message.binding(), "Write your message", std::nullopt,
                     {
                         {"Icons/Docs/Image/Outlined-30", [showPhotos] { showPhotos.set(true); }},
                         {"Icons/Contact/Camera/Outlined-30", [showCamera] { showCamera.set(true); }},
                         {"Icons/Docs/Document/Outlined-30", [showDocuments] { showDocuments.set(true); }},
                     }))
            .padding(16);

    std::vector<AnyView> files;
    for (const auto& url : attachments.get())
        files.push_back(Button([previewed, url] { previewed.set(url); },
                               HStack({Text(url.lastPathComponent()).lineLimit(1), Spacer(),
                                       Text(mailControlsFileSize(url))
                                           .foregroundColor(ColorAssets::typographyTextSecondary())}))
                            .padding(Edges::horizontal, 16)
                            .accessibilityIdentifier("gallery_mail_attachment"));
    auto attached = VStack({.alignment = HAlign::leading, .spacing = 8},
                           {Text(std::to_string(attachments.get().size()) + " attached")
                                .padding(Edges::horizontal, 16)
                                .accessibilityIdentifier("gallery_mail_attachment_count"),
                            VStack({.alignment = HAlign::leading, .spacing = 8}, std::move(files))});

    const std::vector<std::pair<std::string, std::string>> mails = {{"m1", "Your new card"},
                                                                    {"m2", "Interest rates"},
                                                                    {"m3", "Mortgage offer"},
                                                                    {"m4", "Kept by the bank"}};
    auto rows = selectableRows(ForEach(
                                   mails, [](const auto& mail) { return mail.first; },
                                   [](const auto& mail) {
                                       return Text(mail.second)
                                           .tag(mail.first)
                                           .disabled(mail.first == "m4")
                                           .accessibilityIdentifier("gallery_mail_row_" + mail.first);
                                   }),
                               selection.binding());
    auto selectable = VStack({.alignment = HAlign::leading, .spacing = 0},
                             {HStack({Text(mailControlsSelectionText(selection.get()))
                                          .accessibilityIdentifier("gallery_mail_selection"),
                                      Spacer(), EditButton()})
                                  .padding(Edges::horizontal, 16),
                              List({rows})})
                          .environment(EditModeKey{}, editMode.binding())
                          .onChange<bool>(isEditing(editMode.get()),
                                          [selection](const bool&, const bool&) { selection.set({}); });

    std::vector<AnyView> lines;
    for (int i = 1; i <= 30; ++i)
        lines.push_back(
            Text("Line " + std::to_string(i)).padding(Edges::vertical, 6).padding(Edges::horizontal, 16));
    auto pinned =
        ScrollView(
            {pinnedSectionHeaders(VStack(
                {.alignment = HAlign::leading, .spacing = 0},
                {Section(std::move(lines),
                         Text("Pinned header").accessibilityIdentifier("gallery_mail_pinned_header"))}))})
            .frame(FrameSpec{.height = 220})
            .accessibilityIdentifier("gallery_mail_pinned_scroll");

    auto page = VStack({.alignment = HAlign::leading, .spacing = 8},
                       {input, Divider(), attached, Divider(), selectable, Divider(), pinned})
                    .frame(FrameSpec{.maxWidth = unboundedMailControls, .maxHeight = unboundedMailControls,
                                     .alignment = Alignment::top})
                    .background(ColorAssets::backgroundDefault(), Edges::all)
                    .navigationTitle("Mail controls")
                    .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                    .sheet(showDocuments.binding(),
                           [attachments] {
                               return AnyView(DocumentPicker{
                                   .allowedDocumentTypes = {UTType::pdf(), UTType::jpeg(), UTType::png(),
                                                            UTType::plainText()},
                                   .allowMultipleSelection = true,
                                   .documentURLs = attachments.binding()});
                           })
                    .sheet(showPhotos.binding(),
                           [attachments] {
                               return AnyView(ImagePicker{.sourceType = ImagePickerSourceType::photoLibrary,
                                                          .exportType = ImageType::jpg,
                                                          .imageURLs = attachments.binding()});
                           })
                    .fullScreenCover(showCamera.binding(), [attachments] {
                        return AnyView(ImagePicker{.sourceType = ImagePickerSourceType::camera,
                                                   .exportType = ImageType::jpeg,
                                                   .imageURLs = attachments.binding()});
                    });
    return NavigationStack(attachmentPreview(page, previewed.binding()));
}

} // namespace hvk::gallery
