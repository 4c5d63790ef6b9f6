#pragma once

#include "platform/net/URL.h"
#include "platform/net/URLResult.h"

namespace platform::net {

// A GET of `url` on the calling thread (libcurl's easy interface), for code that must answer
// synchronously: the widget's timeline work. TLS certificates and host names are verified as
// everywhere; a reply of any status gives its body; the whole exchange, connection included,
// ends at `totalTimeout` seconds with URLError::Code::timedOut. The address (which carries
// service keys) is never logged.
URLResult blockingGet(const URL& url, double totalTimeout = 60.0);

}  // namespace platform::net
