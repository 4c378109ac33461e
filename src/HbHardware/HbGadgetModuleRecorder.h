// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QWeakPointer>

#include <functional>

namespace detail::modules {
class HbGadgetModuleRecorder_;
}

class HbGadgetModuleRecorderType
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, SENSORS_DAILY = 0, DIAGNOSTICS = 1, RAW_TEMPERATURE = 2 };
    Q_ENUM(Flag)
};

// Why a recorder command failed; DISCONNECTED only from a facade whose module is gone.
class HbGadgetModuleRecorderError
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, DISCONNECTED = 0, COMMAND_ERROR = 1, NO_RECORDS = 2, TIME_NOT_SET = 3, WRONG_KEY = 4 };
    Q_ENUM(Flag)
};

// The records a gadget keeps until they are acknowledged, as code outside the gadget
// library reaches them; a facade whose module is gone fails with DISCONNECTED at once.
class HbGadgetModuleRecorder
{
public:
    struct Record
    {
        HbGadgetModuleRecorderType::Flag type = HbGadgetModuleRecorderType::INVALID_VALUE;
        QDate date;
        QString dateText;   // the date as the gadget gave it, even when it names no day
        qint32 key = 0;
        QJsonObject record;
    };

    using RecordSuccess = std::function<void(const Record &)>;
    using Success = std::function<void()>;
    using Failure = std::function<void(HbGadgetModuleRecorderError::Flag)>;

    HbGadgetModuleRecorder();
    explicit HbGadgetModuleRecorder(QWeakPointer<detail::modules::HbGadgetModuleRecorder_> module);

    bool isValid() const;
    void getRecord(const RecordSuccess &success, const Failure &failure) const;
    void acknowledgeRecord(int key, const Success &success, const Failure &failure) const;

private:
    QWeakPointer<detail::modules::HbGadgetModuleRecorder_> m_module;
};

Q_DECLARE_METATYPE(HbGadgetModuleRecorder::Record)
