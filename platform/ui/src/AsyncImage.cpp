#include "ui/AsyncImage.h"

#include "Internal.h"

namespace hvk {

bool isLoadableImageURL(const std::string& url) {
    auto lower = [&](std::size_t n) {
        std::string s = url.substr(0, n);
        for (auto& c : s)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return s;
    };
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == '\x7f')
            return false; // no spaces or control characters anywhere (they hide schemes)
    // A path on the device's own server: it loads from whatever host name the page was opened
    // with, so its cookie goes along. Not "//host" (another site) nor a backslash form of it.
    if (url.size() > 1 && url[0] == '/' && url[1] != '/' && url.find('\\') == std::string::npos)
        return true;
    if (lower(7) == "http://" || lower(8) == "https://")
        return url.size() > (lower(7) == "http://" ? 7u : 8u);
    if (lower(11) == "data:image/") {
        auto comma = url.find(',');
        return comma != std::string::npos && url.rfind(";base64", comma) != std::string::npos &&
               url.compare(comma - 7, 7, ";base64") == 0 && lower(14) != "data:image/svg";
    }
    return false;
}

AnyView AsyncImage(std::string url, std::function<AnyView(AnyView image)> content,
                   std::function<AnyView()> placeholder, std::function<AnyView()> failure) {
    const bool loadable = isLoadableImageURL(url);
    if (!loadable)
        uiDebug("AsyncImage: refused to load " + url.substr(0, 80));
    Element image;
    image.kind = ElementKind::image;
    image.image = ImageSource{ImageSource::Kind::asset, {}, {}, {}};
    image.setAttribute("asyncURL", url);
    AnyView loaded = detail::primitive(std::move(image));
    if (content)
        loaded = content(loaded);
    auto part = [](AnyView view, const char* name) {
        return view.transformElements([name](Element& e) { e.setAttribute("asyncPart", name); });
    };
    Element proto;
    proto.kind = ElementKind::asyncImage;
    proto.changeExtras().value = url;
    proto.setAttribute("phase", loadable ? "empty" : "failure");
    return detail::primitive(std::move(proto),
                             {part(loaded, "content"),
                              part(placeholder ? placeholder() : ProgressView(), "placeholder"),
                              part(failure ? failure() : Image::system("photo"), "failure")});
}

} // namespace hvk
