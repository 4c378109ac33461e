// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetMessages.h"
#include "HbHardware/HbGadgetParameters.h"
#include "HbHardware/detail/HbHardwareProtocol.h"
#include "HbHardware/detail/modules/HbModuleJson.h"

#include <QJsonValue>
#include <QPointer>

#include <functional>

namespace detail::modules {

// One read of an initialisation chain: a refused answer calls failure, a good one hands its
// datum to next; nothing is called once the module is gone, as the chain dies with it.
template<typename Module>
void readInChain(Module *module, HbHardwareProtocol *protocol, HbGadgetParameters::Flag parameter,
                 const std::function<void()> &failure, const std::function<void(const QJsonValue &value)> &next)
{
    const QPointer<Module> self(module);
    protocol->sendCommand(HbGadgetCommands::GET_PARAMETER, parameter, QJsonValue(),
                          [self, failure, next](const HbGadgetResponsePacket &packet) {
                              if (!self)
                                  return;
                              if (packet.status != 0) {
                                  failure();
                                  return;
                              }
                              next(json::valueOf(packet));
                          });
}

} // namespace detail::modules
