// The offline demo's answer files as shipped: a language's copy ("<lang>.lproj/<name>.json") is
// its answer in other words, with the same ids, amounts and dates; the answers whose texts a
// customer reads have a copy in the other language; and all answers tell of one customer.
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"
#include "testmain/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace hvk {
namespace {

namespace fs = std::filesystem;

fs::path resources() { return fs::path(testSourceDir()) / "resources"; }

// A file that cannot be opened gives an empty string and no error here, so callers notice it only
// through what they expect of the text. Binary mode keeps the bytes as they are on disk.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Decoding into the generic value instead of an answer model lets the tests compare whole files
// without knowing their shape.
JSONValue readJSON(const fs::path& path) { return JSONDecoder::shared().decode<JSONValue>(readFile(path)); }

// A string without a lower-case letter is a code, an id, an amount or a date: no language's word.
bool isCode(const std::string& text) {
    // Bytes from 0x80 up belong to UTF-8 letters such as "Ü", so a text that holds one counts as
    // words even if it is all capitals. The cast matters where char is signed, since such a byte
    // would be negative there and never reach 0x80. "CHF 100" is a code, and so is the empty
    // string: an empty text must stay empty in a copy.
    return std::none_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
    });
}

// The numbers inside a text, in order of size: a translation keeps every amount and date it tells.
std::vector<std::string> numbersIn(const std::string& text) {
    // Only runs of digits count, so separators may change with the language: "1'250.50" and
    // "1,250.50" both give 1, 250 and 50.
    static const std::regex number("[0-9]+");
    std::vector<std::string> numbers;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        numbers.push_back(it->str());
    // The strings sort by character, not by value ("10" comes before "9"), which is enough because
    // both sides are sorted alike. "31.12.2024" and "12/31/2024" both become 12, 2024, 31.
    // Duplicates stay, so a number told twice must be told twice in the copy, and "01" is not "1".
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Where `copy` departs from `base` in more than the words of its texts.
void differences(const JSONValue& base, const JSONValue& copy, const std::string& path,
                 std::vector<std::string>& found) {
    // Equal kinds are what allows the branches below to dereference the copy's object, array or
    // string after testing only the base's.
    if (base.kind() != copy.kind()) {
        found.push_back(path + ": another kind of value");
        return;
    }
    if (const auto* members = base.objectValue()) {
        const auto& others = *copy.objectValue();
        // Members are compared by position, so the sizes must agree before others[i] is read.
        if (members->size() != others.size()) {
            found.push_back(path + ": other members");
            return;
        }
        for (std::size_t i = 0; i < members->size(); ++i) {
            // The order of the keys counts too: the same members in another order are reported.
            // Where the keys differ the values are not compared, as they do not belong together.
            if ((*members)[i].key != others[i].key)
                found.push_back(path + ": member " + (*members)[i].key + " is " + others[i].key);
            else
                differences((*members)[i].value, others[i].value, path + "." + (*members)[i].key, found);
        }
    } else if (const auto* elements = base.arrayValue()) {
        const auto& others = *copy.arrayValue();
        // Returning here keeps the index below within both arrays and reports one finding instead
        // of one for each shifted element.
        if (elements->size() != others.size()) {
            found.push_back(path + ": other number of elements");
            return;
        }
        for (std::size_t i = 0; i < elements->size(); ++i)
            differences((*elements)[i], others[i], path + "[" + std::to_string(i) + "]", found);
    } else if (const auto* text = base.stringValue()) {
        const auto& other = *copy.stringValue();
        // One side being a code is enough to demand equality, so "OPEN" that became "Offen" is
        // reported. Only when both sides are words may they differ, and then their numbers must
        // still match.
        if (isCode(*text) || isCode(other)) {
            if (*text != other)
                found.push_back(path + ": \"" + *text + "\" became \"" + other + "\"");
        } else if (numbersIn(*text) != numbersIn(other)) {
            found.push_back(path + ": the numbers of \"" + *text + "\" differ in \"" + other + "\"");
        }
    } else if (!(base == copy)) {
        // Values without members, elements or text, such as numbers, booleans and null, have
        // nothing to translate and must be equal.
        found.push_back(path + ": another value");
    }
}

// The folders that hold answers: the app's own and its modules' bundles.
std::vector<fs::path> answerFolders() {
    // Bundles are looked for directly below the resources folder only; one nested deeper would not
    // be visited.
    std::vector<fs::path> folders{resources()};
    for (const auto& entry : fs::directory_iterator(resources()))
        if (entry.is_directory() && entry.path().extension() == ".bundle")
            folders.push_back(entry.path());
    return folders;
}

// Goes from each copy to its answer, not the other way round, so an answer without any copy passes
// here. The next test names the answers that must have one.
TEST(ShippedOfflineAnswers, EachLanguagesCopyIsItsAnswerInOtherWords) {
    std::size_t copies = 0;
    for (const auto& folder : answerFolders())
        for (const auto& language : fs::directory_iterator(folder)) {
            if (!language.is_directory() || language.path().extension() != ".lproj")
                continue;
            for (const auto& file : fs::directory_iterator(language.path())) {
                if (file.path().extension() != ".json")
                    continue;
                const auto name = fs::relative(file.path(), resources()).string();
                const auto base = folder / file.path().filename();
                // Without the answer there is nothing to compare with, so this ends the test,
                // while the expectations below let the loop go on and report every faulty copy in
                // one run.
                ASSERT_TRUE(fs::exists(base)) << "a language's copy without its answer: " << name;
                const auto shipped = readJSON(base);
                const auto translated = readJSON(file.path());
                std::vector<std::string> found;
                differences(shipped, translated, "", found);
                // The text after << is built only when the expectation fails, so the lambda costs
                // nothing for a good copy.
                EXPECT_TRUE(found.empty()) << name << ":\n  " << [&] {
                    std::string all;
                    for (const auto& line : found)
                        all += line + "\n  ";
                    return all;
                }();
                // A copy left untranslated has no differences at all and would pass the check
                // above, hence the separate demand that something did change.
                EXPECT_FALSE(shipped == translated) << "says nothing in its language: " << name;
                ++copies;
            }
        }
    // If the folders were moved or renamed, the loops could find nothing and no expectation would
    // run. The lower bound turns that into a failure; exactly 300 copies are still too few.
    EXPECT_GT(copies, 300u);
}

// The language column names the folder of the copy: cards_response.json with "en" needs
// en.lproj/cards_response.json inside the same bundle.
TEST(ShippedOfflineAnswers, TheAnswersACustomerReadsHaveACopyInTheOtherLanguage) {
    struct Row {
        const char* answer;
        const char* language;
    };
    for (const Row& row : {
             Row{"VestrelSDK_VestrelAccounts.bundle/accounts_response.json", "en"},
             Row{"VestrelSDK_VestrelAccounts.bundle/account_transactions_response.json", "en"},
             Row{"VestrelSDK_VestrelAccounts.bundle/custody_account_positions_response.json", "en"},
             Row{"VestrelSDK_VestrelAccounts.bundle/combined_assets_response.json", "en"},
             Row{"VestrelSDK_VestrelCards.bundle/cards_response.json", "en"},
             Row{"VestrelSDK_VestrelCards.bundle/card_block_reasons_response.json", "en"},
             Row{"VestrelSDK_VestrelCards.bundle/card_regions_response.json", "en"},
             Row{"VestrelSDK_VestrelSecureMail.bundle/mails_IN.json", "en"},
             Row{"VestrelSDK_VestrelSecureMail.bundle/subjects.json", "en"},
             Row{"contract_terms_response.json", "en"},
             Row{"customers_response.json", "en"},
             Row{"VestrelSDK_VestrelTrading.bundle/stock_exchange_orders_response.json", "en"},
             Row{"VestrelSDK_VestrelPayments.bundle/currencies_response.json", "de"},
             Row{"VestrelSDK_VestrelPayments.bundle/payment_execution_state_refused_response.json", "de"},
             Row{"VestrelSDK_VestrelContovista.bundle/insights_response.json", "de"},
             Row{"VestrelSDK_VestrelEBill.bundle/ebill_error_server.json", "de"},
             Row{"VestrelSDK_VestrelAppSettings.bundle/alias_response.json", "de"},
         }) {
        const auto answer = resources() / row.answer;
        ASSERT_TRUE(fs::exists(answer)) << row.answer;
        // Only the existence is checked here. The content is covered by the test above, which
        // walks the same folders.
        EXPECT_TRUE(fs::exists(answer.parent_path() / (std::string(row.language) + ".lproj") / answer.filename()))
            << row.answer << " has no copy in " << row.language;
    }
}

// Follows the keys downwards and gives "" when one is missing or the value at the end is no
// string. A missing text and an empty one therefore look alike, and two missing texts compare
// equal, which is why callers check important reference values for emptiness first.
std::string textAt(const JSONValue& value, std::initializer_list<const char*> keys) {
    const JSONValue* at = &value;
    for (const char* key : keys) {
        at = (*at)[key];
        if (!at)
            return "";
    }
    const auto* text = at->stringValue();
    return text ? *text : "";
}

// Every file of an answer: the shipped one and its language copies.
std::vector<fs::path> allCopies(const fs::path& answer) {
    // The shipped file always comes first, so a caller's loop runs at least once even when no
    // language has a copy.
    std::vector<fs::path> files{answer};
    for (const auto& entry : fs::directory_iterator(answer.parent_path()))
        if (entry.is_directory() && entry.path().extension() == ".lproj" && fs::exists(entry.path() / answer.filename()))
            files.push_back(entry.path() / answer.filename());
    return files;
}

// The first customer in customers_response.json is the reference; names, address, e-mail and id in
// the other files are held against it.
TEST(ShippedOfflineAnswers, TellOfOneCustomer) {
    const auto customers = readJSON(resources() / "customers_response.json");
    // Relies on "customers" being an array with at least one element. The reference points into
    // the decoded value, which has to stay alive for the whole test.
    const auto& customer = (*(*customers["customers"]).arrayValue())[0];
    const auto first = textAt(customer, {"domicileAddress", "firstName"});
    const auto last = textAt(customer, {"domicileAddress", "lastName"});
    const auto name = first + " " + last;
    const auto street = textAt(customer, {"domicileAddress", "street"}) + " " +
                        textAt(customer, {"domicileAddress", "streetNumber"});
    const auto place = textAt(customer, {"domicileAddress", "zipCode"}) + " " +
                       textAt(customer, {"domicileAddress", "city"});
    // The street is joined with a blank, so it is never empty: with both parts missing it is " ".
    // A size of 3 is the blank and two more characters, as in "A 1".
    ASSERT_FALSE(first.empty() || last.empty() || street.size() < 3);

    const auto contract = readJSON(resources() / "contract_response.json");
    EXPECT_EQ(textAt(contract, {"contractOwner"}), textAt(customer, {"fullName"}));
    const auto email = textAt(contract, {"profileParameters", "unotSmsEmail"});
    // Keeps the comparison below from holding between two missing values.
    ASSERT_FALSE(email.empty());

    const auto channels = readJSON(resources() / "VestrelSDK_VestrelAppSettings.bundle/notification_channels_response.json");
    for (const auto& channel : *channels["channelSettings"]->arrayValue())
        if (textAt(channel, {"type"}) == "EMAIL")
            EXPECT_EQ(textAt(channel, {"value"}), email) << "the alerts' e-mail is the contract's";

    // The copies need this check as well: a name is words to the translation test, which would let
    // another name through as long as the numbers agree.
    for (const auto& file : allCopies(resources() / "VestrelSDK_VestrelCards.bundle/card_replace_info_response.json")) {
        const auto info = readJSON(file);
        for (const char* key : {"addressAccountOwner", "addressCardOwner"}) {
            std::vector<std::string> lines;
            for (const auto& line : *info[key]->arrayValue())
                lines.push_back(*line.stringValue());
            // The whole list is compared, so there must be exactly three lines, in the order name,
            // street, place.
            EXPECT_EQ(lines, (std::vector<std::string>{name, street, place})) << file << " " << key;
        }
    }

    // The mails she wrote are signed with her name, and the bank's greet her by it.
    for (const auto& file : allCopies(resources() / "VestrelSDK_VestrelSecureMail.bundle/mails_ALL.json")) {
        const auto mails = readJSON(file);
        std::size_t hers = 0;
        for (const auto& mail : *mails["mailboxItems"]->arrayValue()) {
            const auto body = textAt(mail, {"body"});
            const bool sent = textAt(mail, {"sender", "name"}) == name;
            hers += sent;
            // Whichever side of a mail carries her name must also carry her customer id, so the
            // name cannot stand for someone else.
            for (const char* party : {"sender", "receiver"})
                if (textAt(mail, {party, "name"}) == name)
                    EXPECT_EQ(textAt(mail, {party, "id"}), textAt(customer, {"id"})) << file << " " << party;
            // The name has to be the last line by itself; even a line break after it fails.
            if (sent)
                EXPECT_TRUE(body.ends_with("\n" + name)) << file << ": " << body;
            // The third group takes the rest of the line, so the greeting must end with the bare
            // surname: "Dear Ms Example," would yield "Example," and fail. Mails that open in
            // another way are not checked.
            static const std::regex greeting("^(Guten Tag|Dear) (Frau|Ms) ([^\n]+)\n");
            std::smatch match;
            if (std::regex_search(body, match, greeting))
                EXPECT_EQ(match[3].str(), last) << file << ": " << body;
        }
        // Counted for each file, since without a mail of hers the signature check would never have
        // run for that language.
        EXPECT_GT(hers, 0u) << file;
    }

    // A card named in a booking's notes is one of the demo's cards.
    std::set<std::string> endings;
    const auto cards = readJSON(resources() / "VestrelSDK_VestrelCards.bundle/cards_response.json");
    for (const auto& card : *cards["cards"]->arrayValue()) {
        const auto number = textAt(card, {"number"});
        // Keeps the last four characters, the only part a booking note shows. The number must have
        // at least four, or the unsigned subtraction wraps and substr throws.
        endings.insert(number.substr(number.size() - 4));
    }
    static const std::regex cardNote("XXXX XXXX XXXX ([0-9]{4})");
    // The raw text is searched instead of decoded members, so a note is found wherever it stands
    // in the file.
    const auto bookings = readFile(resources() / "VestrelSDK_VestrelAccounts.bundle/account_transactions_response.json");
    std::size_t notes = 0;
    for (auto it = std::sregex_iterator(bookings.begin(), bookings.end(), cardNote); it != std::sregex_iterator(); ++it, ++notes)
        EXPECT_TRUE(endings.contains((*it)[1].str())) << "no demo card ends in " << (*it)[1].str();
    EXPECT_GT(notes, 0u);

    // A device has one name in every list of devices.
    const auto devices = readJSON(resources() / "devices_response.json");
    const auto pushDevices = readJSON(resources() / "VestrelSDK_VestrelAppSettings.bundle/devices_response.json");
    std::size_t shared = 0;
    for (const auto& device : *devices["pushRegisteredDevices"]->arrayValue())
        for (const auto& other : *pushDevices["pushRegisteredDevices"]->arrayValue())
            if (textAt(device, {"device", "deviceId"}) == textAt(other, {"device", "deviceId"})) {
                EXPECT_EQ(textAt(device, {"device", "alias"}), textAt(other, {"device", "alias"}))
                    << textAt(device, {"device", "deviceId"});
                ++shared;
            }
    // A device in only one list is fine, but the two lists must overlap, or no alias would have
    // been compared.
    EXPECT_GT(shared, 0u);
}

} // namespace
} // namespace hvk
