#pragma once
// The one fake of the card-number decryption: answers what the test set for each cipher text
// (nothing for any other) and records what it was asked.
#include "VestrelCards/Api/CardPANDecryptor.h"

#include <map>
#include <string>
#include <vector>

namespace hvk::cardstest {

struct FakeCardPANDecryptor final : CardPANDecryptorProtocol {
    std::map<std::string, std::string> plainNumbers;
    mutable std::vector<std::string> asked;

    std::optional<std::string> secret() const override { return std::nullopt; }
    std::optional<std::string> salt() const override { return std::nullopt; }
    std::optional<std::string> decrypt(std::string_view cardNumber) const override {
        asked.emplace_back(cardNumber);
        auto found = plainNumbers.find(std::string(cardNumber));
        if (found == plainNumbers.end())
            return std::nullopt;
        return found->second;
    }
};

} // namespace hvk::cardstest
