// SPDX-License-Identifier: MIT
#include "HbHardware/HbGadgetParameters.h"

#include <QJsonArray>
#include <QMetaEnum>

HbGadgetModules::Options HbGadgetModules::fromNames(const QJsonArray &names)
{
    const QMetaEnum keys = QMetaEnum::fromType<HbGadgetModules::Options>();
    Options modules;
    for (const QJsonValue &name : names) {
        bool ok = false;
        const int bit = keys.keyToValue(name.toString().toUpper().toLatin1().constData(), &ok);
        if (ok && bit != NONE)
            modules |= Option(bit);
    }
    return modules;
}
