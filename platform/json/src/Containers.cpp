/*
 * Steps through a JSONValue tree one container at a time, for code that picks keys and elements
 * itself. A Decoder pairs one value with the options, the root type and the path text leading to
 * it; container() and unkeyedContainer() check the value's kind before wrapping it, which is why
 * the containers use objectValue() and arrayValue() untested. Going down to a member or element
 * makes a new Decoder through child(), with a longer path. Failures are thrown as DecodingError
 * with the root type's name and that path.
 */
#include "json/Containers.h"

#include "KindNames.h"

namespace hvk::json {

namespace {
// The root's path is empty, so a first key gets no dot: "" and "tags" give "tags", while "tags[3]"
// and "name" give "tags[3].name".
std::string appendKey(const std::string& path, std::string_view key) {
    std::string result = path;
    if (!result.empty())
        result += '.';
    result += key;
    return result;
}
std::string appendIndex(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}
} // namespace

// Only the path is owned. The value, options and type info are kept by address and have to outlive
// this Decoder.
Decoder::Decoder(const JSONValue& value, const DecodingOptions& options, const std::type_info& rootType,
                 std::string codingPath)
    : value_(&value)
    , options_(&options)
    , rootType_(&rootType)
    , codingPath_(std::move(codingPath)) {}

Decoder Decoder::child(const JSONValue& value, std::string codingPath) const {
    return Decoder(value, *options_, *rootType_, std::move(codingPath));
}

void Decoder::fail(DecodingError::Kind kind, std::string debugDescription) const {
    throw DecodingError(kind, typeName(*rootType_), codingPath_, std::move(debugDescription));
}

KeyedDecodingContainer Decoder::container() const {
    // Null is tested before the kind, so that it is reported as valueNotFound and not as a
    // typeMismatch.
    if (value_->isNull())
        fail(DecodingError::Kind::valueNotFound,
             "Cannot get keyed decoding container -- found null value instead.");
    if (value_->kind() != JSONValue::Kind::object)
        fail(DecodingError::Kind::typeMismatch, "Expected to decode Dictionary but found " +
                                                    std::string(detail::foundKindName(value_->kind())) +
                                                    " instead.");
    return KeyedDecodingContainer(*this);
}

UnkeyedDecodingContainer Decoder::unkeyedContainer() const {
    if (value_->isNull())
        fail(DecodingError::Kind::valueNotFound,
             "Cannot get unkeyed decoding container -- found null value instead.");
    if (value_->kind() != JSONValue::Kind::array)
        fail(DecodingError::Kind::typeMismatch, "Expected to decode Array but found " +
                                                    std::string(detail::foundKindName(value_->kind())) +
                                                    " instead.");
    return UnkeyedDecodingContainer(*this);
}

// Keys come in document order, a repeated one as often as it occurs, although find() reaches only
// its last value.
std::vector<std::string> KeyedDecodingContainer::allKeys() const {
    std::vector<std::string> keys;
    const bool convert = context_.options_->keyDecodingStrategy == KeyDecodingStrategy::convertFromSnakeCase;
    for (const auto& member : *context_.value_->objectValue()) {
        std::string key;
        if (convert)
            convertFromSnakeCase(member.key, key);
        else
            key = member.key;
        keys.push_back(std::move(key));
    }
    return keys;
}

// Scans the members on each call. The result points into the tree, and null means no such key; a
// member whose value is null is still found.
const JSONValue* KeyedDecodingContainer::find(std::string_view key) const {
    const auto& members = *context_.value_->objectValue();
    const bool convert = context_.options_->keyDecodingStrategy == KeyDecodingStrategy::convertFromSnakeCase;
    std::string converted;
    // From the back: of repeated keys the last one wins, as in the generic decoding.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        std::string_view candidate = it->key;
        // A key without an underscore is compared as it stands, without filling the buffer.
        // `candidate` may view `converted`, so the buffer is declared outside the loop body and
        // cleared before each reuse.
        if (convert && candidate.find('_') != std::string_view::npos) {
            converted.clear();
            convertFromSnakeCase(candidate, converted);
            candidate = converted;
        }
        if (candidate == key)
            return &it->value;
    }
    return nullptr;
}

std::string KeyedDecodingContainer::pathFor(std::string_view key) const {
    return appendKey(context_.codingPath_, key);
}

// The error's path includes the missing key itself: "name" sought under "tags[3]" is reported at
// "tags[3].name".
Decoder KeyedDecodingContainer::decoder(std::string_view key) const {
    const JSONValue* member = find(key);
    if (member == nullptr)
        throw DecodingError(DecodingError::Kind::keyNotFound, typeName(*context_.rootType_), pathFor(key),
                            "No value associated with key \"" + std::string(key) + "\".");
    return context_.child(*member, pathFor(key));
}

UnkeyedDecodingContainer KeyedDecodingContainer::nestedUnkeyedContainer(std::string_view key) const {
    return decoder(key).unkeyedContainer();
}

void KeyedDecodingContainer::fail(DecodingError::Kind kind, std::string_view key,
                                  std::string debugDescription) const {
    throw DecodingError(kind, typeName(*context_.rootType_), pathFor(key), std::move(debugDescription));
}

// `elements_` is read through the member `context_`, so `context_` has to be declared before it in
// the class.
UnkeyedDecodingContainer::UnkeyedDecodingContainer(Decoder context)
    : context_(std::move(context))
    , elements_(context_.value_->arrayValue()) {}

// Does not advance. The path is built before the end test, so reading past three elements of
// "tags" fails at "tags[3]".
Decoder UnkeyedDecodingContainer::current() const {
    std::string path = appendIndex(context_.codingPath_, currentIndex_);
    if (isAtEnd())
        throw DecodingError(DecodingError::Kind::valueNotFound, typeName(*context_.rootType_),
                            std::move(path), "Unkeyed container is at end.");
    return context_.child((*elements_)[currentIndex_], std::move(path));
}

// Steps over the element only when it is null. False leaves the index alone, so current() still
// gives the same element, but it is also the answer at the end.
bool UnkeyedDecodingContainer::decodeNil() {
    if (isAtEnd() || !(*elements_)[currentIndex_].isNull())
        return false;
    ++currentIndex_;
    return true;
}

} // namespace hvk::json
