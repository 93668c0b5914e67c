#pragma once
// The transfer library (libcurl) is opened when the first HTTP session starts, not when the
// program starts; see curl_on_demand.cpp. When it cannot be opened, one log line says so and every
// transfer fails with "libcurl is not available".

namespace QX2 {

// Tests only: the library's file name for the next session's start (nullptr: libcurl's own), as if
// no session had started yet. Only while no session or transfer is alive.
void UseTransferLibraryForTests(const char* name);

}  // namespace QX2
