// SPDX-License-Identifier: MIT
#include "tessaron/detail/HbGadgetUpdate.h"

#include "core/HbClock.h"
#include "data/HbDataStore.h"
#include "data/HbGadgetRecord.h"

namespace detail {

HbGadgetInformation HbGadgetUpdate::readGadgetInformation(HbGadgetInfo::Address address) const
{
    HbGadgetInformation information;
    const auto row = HbDataStore_::instance()->selectRecord<HbGadgetRecord>(
        QStringLiteral("MacAddress = :MacAddress"),
        {{QStringLiteral(":MacAddress"), HbGadgetInfo::addressToString(address)}});
    information.fromJson(row ? row->data() : QString());
    information.address = address;
    return information;
}

void HbGadgetUpdate::writeGadgetInformation(HbGadgetInfo::Address address, const HbGadgetInformation &information) const
{
    auto row = HbDataStore_::createRecord<HbGadgetRecord>();
    row->setMacAddress(HbGadgetInfo::addressToString(address));
    row->setData(information.toJson());
    HbDataStore_::instance()->upsertRecord(row);
}

HbGadgetUpdateStatus::Flag HbGadgetUpdate::updateStatusForDate(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return HbGadgetUpdateStatus::DANGER;
    return HbClock::currentDateTime().daysTo(dateTime) > 3 ? HbGadgetUpdateStatus::WARNING : HbGadgetUpdateStatus::OK;
}

} // namespace detail
