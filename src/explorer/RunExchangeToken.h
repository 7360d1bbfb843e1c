#pragma once

// The exchange token of this run of the program: made once, from the system's random source,
// the first time it is asked for, and the same for every copy, paste, drag and drop after.

#include "explorer/model/ObjectExchange.h"

namespace explorer {

const ExchangeToken& RunExchangeToken();

}  // namespace explorer
