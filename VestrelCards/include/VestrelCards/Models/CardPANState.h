#pragma once
// How the card information shows the card number: not decided yet (or the owner check failed),
// unmasked after the owner check, or the masked number that comes with the card.
namespace hvk {

enum class CardPANState { undefined, unmasked, masked };

} // namespace hvk
