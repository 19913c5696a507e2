/*
 * Writes sixteen random bytes as hex digits for the token.
 */
#include "Token.h"

#include "foundation/SystemRandom.h"

namespace hvk::shell {

std::string makeToken() { return randomHex(16); }

} // namespace hvk::shell
