#pragma once

#include "db/Database.h"

namespace sampledata {

// The returns and requests for payment of the sample hospital, written
// after its receiving documents inside the loading transaction: two more
// deliveries of the pharmacy's main supplier posted through the posting, a
// return to supplier waiting to be posted, saved through the return
// entry's save, and two requests for payment saved through their entry's
// save, the older one posted. The newest delivery is on no request, so a
// new request has an invoice to take.
void loadReturnsAndPaymentRequests(db::Database& db);

} // namespace sampledata
