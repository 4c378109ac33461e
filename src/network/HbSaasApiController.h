// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The cloud API controller, which runs its request features one at a time from a queue.
// NOTE: stand-in until the network subsystem is built: only the queue signal exists.
class HbSaasApiController_ : public QObject
{
    Q_OBJECT
public:
    static HbSaasApiController_ *instance();

signals:
    void executionQueueUpdated();

private:
    HbSaasApiController_() = default;
};
