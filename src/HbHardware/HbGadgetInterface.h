// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetParameters.h"

#include <QHash>
#include <QObject>
#include <QString>

// The parameter wire names of both interface versions, translated either way. Filled once
// from constant tables; never changed afterwards.
class HbGadgetInterface_ : public QObject
{
    Q_OBJECT
public:
    static HbGadgetInterface_ *instance();

    // -1 when the version has no table or the name is not in it (names compare with case).
    HbGadgetParameters::Flag parameterFromName(int version, const QString &name) const;
    // Empty when the version has no table or no name for the id.
    QString parameterName(int version, int parameter) const;

private:
    HbGadgetInterface_();

    QHash<int, QHash<int, QString>> m_names;   // version -> (id -> wire name)
    QHash<int, QHash<QString, int>> m_ids;     // version -> (wire name -> id)
};
