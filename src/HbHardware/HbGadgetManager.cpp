// SPDX-License-Identifier: MIT
#include "HbHardware/HbGadgetManager.h"

#include "HbHardware/detail/HbGadget.h"
#include "core/HbLogger.h"
#include "platform/HbSerialPortSource.h"

namespace {
// Merges what the serial, TCP and Bluetooth controllers find into one map of discovered gadgets
// and owns the connections opened from it. Both maps are keyed by address, and connecting moves a
// gadget from the discovered map to the connected one, which receivers see as a loss followed
// later by a connection. When a connection ends its entry is dropped, and the gadget has to be
// discovered again before it can be reconnected. Signals are emitted in the middle of these steps
// and receivers may call back, so the order of map changes and notices matters throughout.
const QString kCategory = QStringLiteral("hardware.GadgetManager");
} // namespace

HbGadgetManager_ *HbGadgetManager_::instance()
{
    // Created on first use and kept until the process ends.
    static HbGadgetManager_ *const manager = new HbGadgetManager_();
    return manager;
}

// The controllers are members and are destroyed with the manager, so they get no parent that could
// delete them too.
HbGadgetManager_::HbGadgetManager_(std::unique_ptr<HbSerialPortSource> serialPorts, quint16 tcpPort)
    : m_serialController(nullptr, std::move(serialPorts))
    , m_tcpController(nullptr, tcpPort)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetManager_::HbGadgetManager_ ()"));
    hbRegisterGadgetInfoTypes();
    qRegisterMetaType<HbGadgetInfo::Address>("HbGadgetInfo::Address");
    // Each controller has its own slot because an update can be empty, and an empty list can't
    // tell merge() which kind of connection it speaks for.
    connect(&m_serialController, &detail::HbHardwareController::discoveryUpdate, this,
            &HbGadgetManager_::onSerialDiscoveryUpdate);
    connect(&m_tcpController, &detail::HbHardwareController::discoveryUpdate, this,
            &HbGadgetManager_::onTcpDiscoveryUpdate);
    connect(&m_bluetoothController, &detail::HbHardwareController::discoveryUpdate, this,
            &HbGadgetManager_::onBluetoothDiscoveryUpdate);
}

HbGadgetManager_::~HbGadgetManager_()
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetManager_::~HbGadgetManager_ ()"));
    // Connections still open go first: a TCP one reads a socket its controller owns, and the
    // controllers go with the members.
    for (detail::HbGadget *gadget : std::as_const(m_connectedGadgets)) {
        // Cut off first, so that a report sent during deletion can't reach onGadgetDisconnected()
        // and change the map while this loop walks it.
        disconnect(gadget, nullptr, this, nullptr);
        delete gadget;
    }
    m_connectedGadgets.clear();
    m_discoveredGadgets.clear();
}

// --- Discovery --------------------------------------------------------------------------

void HbGadgetManager_::startGadgetDiscovery(bool bluetooth, bool tcp)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetManager_::startGadgetDiscovery ()"));
    // A second call changes nothing, even with other arguments; the search must be stopped before
    // it can run with different transports.
    if (m_discovering)
        return;
    m_discovering = true;
    // Remembered for onGadgetDisconnected(), which restarts the TCP search only if it was asked
    // for.
    m_discoveringTcp = tcp;
    // Sent before any controller starts, so receivers hear of the search before its first gadget.
    emit discoveryStarted();
    if (tcp)
        m_tcpController.startGadgetDiscovery();
    m_serialController.startGadgetDiscovery();
    if (bluetooth)
        m_bluetoothController.startGadgetDiscovery();
}

void HbGadgetManager_::stopGadgetDiscovery()
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetManager_::stopGadgetDiscovery ()"));
    if (!m_discovering)
        return;
    // All three are stopped, whether or not this search had started them.
    m_tcpController.stopGadgetDiscovery();
    m_serialController.stopGadgetDiscovery();
    m_bluetoothController.stopGadgetDiscovery();
    m_discovering = false;
    m_discoveringTcp = false;
    // The keys are copied because a receiver of the notices below may change the map.
    const QList<HbGadgetInfo::Address> lost = m_discoveredGadgets.keys();
    // The entries are still stored during these notices, so a receiver can ask getDisplayName()
    // for the gadget it is losing. Connected gadgets aren't touched and stay open.
    for (const HbGadgetInfo::Address address : lost)
        emit gadgetLost(address);
    m_discoveredGadgets.clear();
    emit discoveryFinished();
}

void HbGadgetManager_::onSerialDiscoveryUpdate(const QList<HbGadgetInfo> &gadgets)
{
    merge(gadgets, HbGadgetInfoConnectionType::SERIAL);
}

void HbGadgetManager_::onBluetoothDiscoveryUpdate(const QList<HbGadgetInfo> &gadgets)
{
    merge(gadgets, HbGadgetInfoConnectionType::BLUETOOTH);
}

void HbGadgetManager_::onTcpDiscoveryUpdate(const QList<HbGadgetInfo> &gadgets)
{
    merge(gadgets, HbGadgetInfoConnectionType::TCP);
}

void HbGadgetManager_::merge(const QList<HbGadgetInfo> &gadgets, HbGadgetInfoConnectionType::Flag type)
{
    // Receivers may call back into the manager (connect from a found notice), so the walk
    // goes over copies, never over the maps themselves.
    const QList<HbGadgetInfo> update = gadgets;
    // Each update is taken as the full list for its type. The stored addresses of that type start
    // out as stale, those seen again are struck off and the rest are reported lost: with 1 and 2
    // stored, an update of 2 and 3 announces 3 and loses 1.
    QList<HbGadgetInfo::Address> stale;
    for (auto it = m_discoveredGadgets.cbegin(); it != m_discoveredGadgets.cend(); ++it) {
        // Entries of other types are left alone, so a gadget now stored as USB isn't lost when a
        // Bluetooth update lacks it.
        if (it.value().connectionType() == type)
            stale.append(it.key());
    }
    for (const HbGadgetInfo &gadget : update) {
        const HbGadgetInfo::Address address = gadget.address();
        stale.removeAll(address);
        // A connected gadget may still be reported by its controller, but it must not return to
        // the discovered map.
        if (m_connectedGadgets.contains(address))
            continue;
        const auto stored = m_discoveredGadgets.constFind(address);
        if (stored == m_discoveredGadgets.cend()) {
            // Stored before the notice, so that a receiver can call connectToGadget() at once and
            // find it.
            m_discoveredGadgets.insert(address, gadget);
            emit gadgetDiscovered(gadget);
            continue;
        }
        // A Bluetooth or TCP sighting of a known address changes nothing; only a serial one may
        // replace the stored entry.
        if (type != HbGadgetInfoConnectionType::SERIAL)
            continue;
        // USB wins, and a USB gadget whose flag changed is announced again.
        if (stored.value().connectionType() == HbGadgetInfoConnectionType::SERIAL
            && stored.value().statusFlag4() == gadget.statusFlag4()) {
            continue;
        }
        // Replacement is shown as a loss and a new find, so receivers drop the old descriptor
        // before they get the new one.
        emit gadgetLost(address);
        m_discoveredGadgets.remove(address);
        m_discoveredGadgets.insert(address, gadget);
        emit gadgetDiscovered(gadget);
    }
    for (const HbGadgetInfo::Address address : std::as_const(stale)) {
        // A receiver may have connected it meanwhile, which already reported it lost.
        if (m_discoveredGadgets.remove(address) > 0)
            emit gadgetLost(address);
    }
}

// --- Connections ------------------------------------------------------------------------

void HbGadgetManager_::connectToGadget(HbGadgetInfo::Address address)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetManager_::connectToGadget (const HbGadgetInfo::Address)"));
    // An address that is unknown or already connected isn't in this map, and the call then does
    // nothing.
    const auto found = m_discoveredGadgets.constFind(address);
    if (found == m_discoveredGadgets.cend())
        return;
    // Copied because removing the entry ends the iterator, while the descriptor is still needed to
    // build the connection.
    const HbGadgetInfo info = found.value();
    m_discoveredGadgets.remove(address);
    emit gadgetLost(address);
    auto *gadget = new detail::HbGadget(info);
    // Entered before open(), so that a failure reported from within that call finds its entry and
    // is cleaned up.
    m_connectedGadgets.insert(address, gadget);
    // Both signals are connected before open() for the same reason: a result emitted during the
    // call would otherwise go unheard.
    connect(gadget, &detail::HbGadget::disconnected, this, &HbGadgetManager_::onGadgetDisconnected);
    connect(gadget, &detail::HbGadget::connected, this, &HbGadgetManager_::onGadgetConnected);
    gadget->open();
}

void HbGadgetManager_::disconnectFromGadget(HbGadgetInfo::Address address)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetManager_::disconnectFromGadget (const HbGadgetInfo::Address)"));
    // Finds connections that aren't initialised yet as well, so an attempt still in progress can
    // be cancelled. It ends the same way as a disconnection reported by the gadget itself.
    const auto found = m_connectedGadgets.constFind(address);
    if (found != m_connectedGadgets.cend())
        onGadgetDisconnected(found.value()->info());
}

void HbGadgetManager_::onGadgetConnected(const HbGadgetInfo &info)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetManager_::onGadgetInitialised (HbGadgetInfo)"));
    emit gadgetConnected(info);
}

void HbGadgetManager_::onGadgetDisconnected(const HbGadgetInfo &info)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetManager_::onGadgetDisconnected (HbGadgetInfo)"));
    // A connection reports its end more than once; only the first report counts.
    const HbGadgetInfo::Address address = info.address();
    // Takes the entry out and returns null when there is none, which is how a repeated report is
    // recognised.
    detail::HbGadget *gadget = m_connectedGadgets.take(address);
    if (!gadget)
        return;
    // Its later reports (its transport closing as it is deleted) would otherwise reach us
    // after a new connection to the same gadget has taken its place.
    disconnect(gadget, nullptr, this, nullptr);
    // Deletion is deferred because this slot may be running inside a signal of that very gadget.
    gadget->deleteLater();
    // The TCP controller ends its search once the virtual gadget answers: sought again, it
    // comes back with the next round, as a USB gadget does with the next poll, and a
    // connection that failed (a key exchange answered too late) can be tried again.
    if (m_discoveringTcp && info.connectionType() == HbGadgetInfoConnectionType::TCP)
        m_tcpController.startGadgetDiscovery();
    // Sent last, when the entry is gone and isConnected() already answers false.
    emit gadgetDisconnected(address);
}

// --- Getters ----------------------------------------------------------------------------

QList<HbGadgetInfo> HbGadgetManager_::getDiscoveredGadgets() const
{
    return m_discoveredGadgets.values();
}

QList<HbGadgetInfo> HbGadgetManager_::getConnectedGadgets() const
{
    QList<HbGadgetInfo> gadgets;
    for (const detail::HbGadget *gadget : m_connectedGadgets) {
        // A gadget still being set up is left out, so between connectToGadget() and its
        // initialisation it appears in neither list.
        if (gadget->isInitialised())
            gadgets.append(gadget->info());
    }
    return gadgets;
}

bool HbGadgetManager_::isDiscovered(HbGadgetInfo::Address address) const
{
    return m_discoveredGadgets.contains(address);
}

bool HbGadgetManager_::isConnected(HbGadgetInfo::Address address) const
{
    return initialised(address) != nullptr;
}

bool HbGadgetManager_::isVirtualGadget(HbGadgetInfo::Address address) const
{
    // Unlike isConnected(), this also answers for a connection that isn't initialised yet; an
    // unknown address gives null and so false.
    const detail::HbGadget *gadget = m_connectedGadgets.value(address);
    return gadget && gadget->info().connectionType() == HbGadgetInfoConnectionType::TCP;
}

QString HbGadgetManager_::getDisplayName(HbGadgetInfo::Address address) const
{
    // Only discovered gadgets are searched, so the name is empty once the gadget has been
    // connected.
    const auto found = m_discoveredGadgets.constFind(address);
    return found == m_discoveredGadgets.cend() ? QString() : found.value().displayName();
}

// The common gate of isConnected() and the module getters below: null both for an unknown address
// and for a connection that isn't ready.
detail::HbGadget *HbGadgetManager_::initialised(HbGadgetInfo::Address address) const
{
    detail::HbGadget *gadget = m_connectedGadgets.value(address);
    return gadget && gadget->isInitialised() ? gadget : nullptr;
}

// Returns a default-constructed module when the gadget isn't ready, so callers get an object in
// either case; the other module getters do the same.
HbGadgetModuleCore HbGadgetManager_::getCoreModule(HbGadgetInfo::Address address) const
{
    const detail::HbGadget *gadget = initialised(address);
    return gadget ? gadget->getCoreModule() : HbGadgetModuleCore();
}

HbGadgetModuleDesk HbGadgetManager_::getDeskModule(HbGadgetInfo::Address address) const
{
    const detail::HbGadget *gadget = initialised(address);
    return gadget ? gadget->getDeskModule() : HbGadgetModuleDesk();
}

HbGadgetModuleLightLevel HbGadgetManager_::getLightModule(HbGadgetInfo::Address address) const
{
    const detail::HbGadget *gadget = initialised(address);
    return gadget ? gadget->getLightModule() : HbGadgetModuleLightLevel();
}

HbGadgetModuleDfu HbGadgetManager_::getDfuModule(HbGadgetInfo::Address address) const
{
    const detail::HbGadget *gadget = initialised(address);
    return gadget ? gadget->getDfuModule() : HbGadgetModuleDfu();
}

HbGadgetModuleRecorder HbGadgetManager_::getRecorderModule(HbGadgetInfo::Address address) const
{
    const detail::HbGadget *gadget = initialised(address);
    return gadget ? gadget->getRecorderModule() : HbGadgetModuleRecorder();
}

HbGadgetModuleTemperatureHumidity HbGadgetManager_::getTemperatureHumidityModule(HbGadgetInfo::Address address) const
{
    // A gadget that has disconnected left the map before its deferred deletion, so it can't be
    // reached here while it waits to be deleted.
    const detail::HbGadget *gadget = initialised(address);
    return gadget ? gadget->getTemperatureHumidityModule() : HbGadgetModuleTemperatureHumidity();
}
