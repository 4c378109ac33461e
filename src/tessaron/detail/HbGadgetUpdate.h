// SPDX-License-Identifier: MIT
#pragma once

#include "tessaron/HbGadgetInformation.h"

#include <QObject>

namespace detail {

// The GadgetInformation rows: one stored document per known gadget, by its address.
class HbGadgetUpdate : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The stored document of the address, defaults where there is none; its address is
    // always the one asked for.
    HbGadgetInformation readGadgetInformation(HbGadgetInfo::Address address) const;
    // Replaces the row of the address, or adds it.
    void writeGadgetInformation(HbGadgetInfo::Address address, const HbGadgetInformation &information) const;

    // DANGER without a valid date; WARNING when it lies more than three days ahead.
    static HbGadgetUpdateStatus::Flag updateStatusForDate(const QDateTime &dateTime);
};

} // namespace detail
