#pragma once
// `MultipleMessagesAdditionalInfo`: one further message of an error body, with what the back-end
// expects for a signature when it asks for one.
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Networking/OrderTransactionCost.h"
#include "VestrelCore/Networking/UserMessage.h"
#include "json/Coding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct MultipleMessagesAdditionalInfo {
    struct TransactionVerification {
        std::string tokenType;

        static constexpr auto codingKeys =
            json::keys(json::key("tokenType", &TransactionVerification::tokenType));
        friend bool operator==(const TransactionVerification&, const TransactionVerification&) = default;
    };

    struct ChallengeDetails {
        std::optional<std::int64_t> startPos;
        std::optional<std::int64_t> length;
        std::optional<std::string> paymentType;
        std::optional<std::string> beneficiaryId;
        std::optional<std::string> fileName;
        std::optional<Amount> totalAmount;

        static constexpr auto codingKeys =
            json::keys(json::key("startPos", &ChallengeDetails::startPos),
                       json::key("length", &ChallengeDetails::length),
                       json::key("paymentType", &ChallengeDetails::paymentType),
                       json::key("beneficiaryId", &ChallengeDetails::beneficiaryId),
                       json::key("fileName", &ChallengeDetails::fileName),
                       json::key("totalAmount", &ChallengeDetails::totalAmount));
        friend bool operator==(const ChallengeDetails&, const ChallengeDetails&) = default;
    };

    struct SignatureDetails {
        std::string tokenType;
        bool canRememberSignature = false;
        std::optional<TransactionVerification> transactionVerification;
        std::optional<ChallengeDetails> challengeDetails;

        static constexpr auto codingKeys =
            json::keys(json::key("tokenType", &SignatureDetails::tokenType),
                       json::key("canRememberSignature", &SignatureDetails::canRememberSignature),
                       json::key("transactionVerification", &SignatureDetails::transactionVerification),
                       json::key("challengeDetails", &SignatureDetails::challengeDetails));
        friend bool operator==(const SignatureDetails&, const SignatureDetails&) = default;
    };

    std::optional<std::string> text;
    std::optional<std::string> errorId;
    std::optional<std::string> code;
    std::optional<SignatureDetails> signatureDetails;
    std::optional<Amount> amount;
    std::optional<std::vector<UserMessage>> userMessages;
    std::optional<std::string> customerSegment;
    std::optional<std::string> serviceType;
    std::optional<std::string> fieldName;
    std::optional<std::string> correctedValue;
    std::optional<std::vector<OrderTransactionCost>> transactionCosts;

    static constexpr auto codingKeys =
        json::keys(json::key("text", &MultipleMessagesAdditionalInfo::text),
                   json::key("errorId", &MultipleMessagesAdditionalInfo::errorId),
                   json::key("code", &MultipleMessagesAdditionalInfo::code),
                   json::key("signatureDetails", &MultipleMessagesAdditionalInfo::signatureDetails),
                   json::key("amount", &MultipleMessagesAdditionalInfo::amount),
                   json::key("userMessages", &MultipleMessagesAdditionalInfo::userMessages),
                   json::key("customerSegment", &MultipleMessagesAdditionalInfo::customerSegment),
                   json::key("serviceType", &MultipleMessagesAdditionalInfo::serviceType),
                   json::key("fieldName", &MultipleMessagesAdditionalInfo::fieldName),
                   json::key("correctedValue", &MultipleMessagesAdditionalInfo::correctedValue),
                   json::key("transactionCosts", &MultipleMessagesAdditionalInfo::transactionCosts));

    friend bool operator==(const MultipleMessagesAdditionalInfo&,
                           const MultipleMessagesAdditionalInfo&) = default;
};

} // namespace hvk
