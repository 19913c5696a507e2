#include "Options.h"

#include "foundation/HostName.h"
#include "foundation/PercentEncoding.h"
#include "foundation/URL.h"
#include "security/OwnerOnlyFiles.h"

#include <unicode/uloc.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace hvk {

namespace {

std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The port as written (the URL parser drops one out of range, as if none were written); empty
// when there is none.
std::string_view writtenPort(std::string_view text) {
    const auto start = text.find("://");
    if (start == std::string_view::npos)
        return {};
    std::string_view authority = text.substr(start + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    authority.remove_prefix(std::min(authority.size(), authority.rfind('@') + 1));
    const auto colon = authority.rfind(':');
    const auto closing = authority.rfind(']');
    if (colon == std::string_view::npos || (closing != std::string_view::npos && colon < closing))
        return {};
    return authority.substr(colon + 1);
}

bool isBackEndURL(const std::string& text) {
    // The URL parser accepts relative references too; a back-end needs a scheme and a valid host,
    // and plain http only goes to this machine.
    if (text.empty() ||
        std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; }))
        return false;
    auto url = URL::parse(text);
    if (!url)
        return false;
    auto scheme = url->scheme();
    if (!scheme)
        return false;
    const auto lower = lowercased(*scheme);
    const auto components = URLComponents(*url);
    if (!components.percentEncodedHost)
        return false;
    std::string_view host = *components.percentEncodedHost;
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    if (!isValidHostName(host))
        return false;
    if (const auto port = writtenPort(text); !port.empty()) {
        if (port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
            return false;
        const int number = std::stoi(std::string(port));
        if (number < 1 || number > 65535)
            return false;
    }
    return lower == "https" || (lower == "http" && isLoopbackHost(host));
}

std::optional<std::uint16_t> parsePort(const std::string& text) {
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const int value = std::stoi(text);
    if (value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

bool isLanguageCode(const std::string& text) {
    // A language tag such as "de", "en" or "de-CH"; the texts decide later which they have.
    return !text.empty() && text.size() <= 35 && std::isalpha(static_cast<unsigned char>(text.front())) &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

// A region such as "CH" or "us", or a locale tag that names one ("de-CH"): its region in capitals.
std::optional<std::string> regionCode(const std::string& text) {
    auto letters = [](std::string_view part) {
        return part.size() == 2 &&
               std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isalpha(c); });
    };
    auto digits = [](std::string_view part) {
        return part.size() == 3 &&
               std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    std::string_view region = text;
    if (!letters(region) && !digits(region)) {
        if (!isLanguageCode(text))
            return std::nullopt;
        // The last subtag of a tag is its region when it looks like one ("de-CH", "zh-Hant-TW").
        const auto dash = text.find_last_of("-_");
        if (dash == std::string::npos)
            return std::nullopt;
        region = std::string_view(text).substr(dash + 1);
        if (!letters(region) && !digits(region))
            return std::nullopt;
    }
    std::string upper(region);
    for (auto& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.size() == 2) { // a country the formats know, not a language code given by mistake ("en")
        bool known = false;
        for (const char* const* country = uloc_getISOCountries(); *country && !known; ++country)
            known = upper == *country;
        if (!known)
            return std::nullopt;
    }
    return upper;
}

bool hasScheme(std::string_view text) {
    const auto colon = text.find(':');
    return colon != std::string_view::npos && colon > 0 &&
           std::isalpha(static_cast<unsigned char>(text[0])) &&
           std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon),
                       [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

bool isFileURLText(std::string_view text) {
    return text.size() >= 5 && lowercased(std::string(text.substr(0, 5))) == "file:";
}

// A file URL as a user types it may hold the file name's blanks and letters as they are.
bool keptInFileURL(unsigned char c) {
    return c > ' ' && c < 0x7f;
}

// The value as the app is opened with it; none when it is no URL and no path.
std::optional<std::string> openedValue(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    // Any name of a file is a valid path, one with a line break too: whether the app can use the
    // file is said at start, as for every other file.
    if (isFilePath(text))
        return text;
    if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < ' ' || c == 0x7f; }))
        return std::nullopt;
    const std::string url = isFileURLText(text) ? percentEncoded(text, keptInFileURL) : text;
    if (url.find(' ') != std::string::npos || !URL::parse(url))
        return std::nullopt;
    return url;
}

const char* const valueOptions[] = {"--base-url", "--port", "--data-dir", "--language", "--region", "--open"};

OptionsError badValue(std::string_view option, const std::string& value, std::string_view expected) {
    return {"invalid value '" + value + "' for " + std::string(option) + ": " + std::string(expected)};
}

} // namespace

bool isFilePath(std::string_view openValue) {
    if (openValue.empty() || openValue.starts_with("//"))
        return false;
    std::error_code error;
    // "Rechnung: Mai.pdf" looks like a URL but is the name of a file.
    return !hasScheme(openValue) || std::filesystem::exists(std::filesystem::path(openValue), error);
}

std::variant<Options, OptionsError> parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help") {
            options.help = true;
            return options;
        }
        if (argument.rfind("--", 0) != 0 || argument.size() == 2)
            return OptionsError{"unexpected argument '" + argument + "'"};

        const auto equals = argument.find('=');
        const std::string option = argument.substr(0, equals);
        if (std::find(std::begin(valueOptions), std::end(valueOptions), option) == std::end(valueOptions)) {
            if (option == "--help")
                return OptionsError{"--help takes no value"};
            return OptionsError{"unknown option '" + option + "'"};
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else {
            if (i + 1 == arguments.size() || arguments[i + 1].rfind("--", 0) == 0)
                return OptionsError{option + " needs a value"};
            value = arguments[++i];
        }

        if (option == "--base-url") {
            if (!isBackEndURL(value))
                return badValue(option, value, "expected an https URL, or an http URL of this machine");
            options.baseUrl = value;
        } else if (option == "--port") {
            auto port = parsePort(value);
            if (!port)
                return badValue(option, value, "expected a port number from 0 to 65535");
            options.port = *port;
        } else if (option == "--data-dir") {
            if (value.empty())
                return badValue(option, value, "expected a folder");
            options.dataDir = std::filesystem::path(value);
        } else if (option == "--open") {
            auto opened = openedValue(value);
            if (!opened)
                return badValue(option, value, "expected a URL such as //gallery, or a file");
            options.openURL = std::move(opened);
        } else if (option == "--region") {
            auto region = regionCode(value);
            if (!region)
                return badValue(option, value, "expected a region code such as CH or US");
            options.region = *region;
        } else {
            if (!isLanguageCode(value))
                return badValue(option, value, "expected a language code such as de or en");
            options.language = value;
        }
    }
    return options;
}

std::optional<std::string> prepareDataDir(const std::filesystem::path& dir) {
    std::error_code error;
    if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error))
        return "the data folder '" + dir.string() + "' is not a folder";
    try {
        createOwnerOnlyFolder(dir); // the keychain and the user defaults live here
    } catch (const std::system_error& failure) {
        return "cannot create the data folder '" + dir.string() + "': " + failure.code().message();
    }
    if (::access(dir.c_str(), R_OK | W_OK | X_OK) != 0)
        return "the data folder '" + dir.string() + "' is not writable";
    return std::nullopt;
}

std::string usage() {
    return "Usage: hvk [options]\n"
           "Runs the HVK banking app and serves its screen to a browser on the loopback address.\n"
           "\n"
           "Options:\n"
           "  --help             show this text and exit\n"
           "  --base-url URL     use the live e-banking back-end at URL (https, or http on this machine);\n"
           "                     without it the app runs in offline mode with demo data\n"
           "  --port N           port of the device shell (1-65535; 0 or none: a free port)\n"
           "  --data-dir DIR     folder for the app's data (default: $XDG_DATA_HOME/hvk,\n"
           "                     else ~/.local/share/hvk); created when missing; one hvk at a time\n"
           "                     uses a folder (another start on it exits with status 3)\n"
           "  --language CODE    language of the app's texts, such as de or en (default: the\n"
           "                     browser's languages, else English)\n"
           "  --region CODE      region of the device's number and date formats, such as CH\n"
           "                     or US (default: the browser's, else CH)\n"
           "  --open URL         open the app with URL, as the system does with a link or a file\n"
           "                     (a route such as //gallery, a URL, or the path of a file)\n"
           "\n"
           "Options take their value as --option VALUE or --option=VALUE.\n";
}

} // namespace hvk
