/*
 * Hands out one function-local static, so concurrent first calls still build it once.
 */
#include "explorer/RunExchangeToken.h"

namespace explorer {

const ExchangeToken& RunExchangeToken() {
    static const ExchangeToken token = ExchangeToken::MakeRandom();
    return token;
}

}  // namespace explorer
