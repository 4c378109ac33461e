// SPDX-License-Identifier: MIT
#pragma once

class QDBusConnection;

namespace test {

// A call to the bus daemon itself, answered: the bus keeps each connection's order, so what
// that connection sent before has been routed. False when the bus did not answer.
bool roundTrip(const QDBusConnection &connection);

// Returns once what the fakes' connection sent so far has reached this process's system
// and session bus connections, and the posted events that carry it are handled: once the
// fakes' round trip is back their signals are routed, and once ours are back those signals
// reached us ahead of the replies. Link qm_bus_testsupport.
bool drainBuses(const QDBusConnection &fakes);

} // namespace test
