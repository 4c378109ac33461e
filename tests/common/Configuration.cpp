// SPDX-License-Identifier: MIT
#include "common/Configuration.h"
#include "core/HbConfiguration.h"
#include "core/HbEnvironment.h"

#include <QFile>

namespace test {

bool writeConfiguration(const QByteArray &text)
{
    QFile file(HbEnvironment_::instance()->configurationFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return false;
    file.close();
    HbConfiguration_::instance()->load();
    return true;
}

bool declineSitStandWizard()
{
    return writeConfiguration("[SitStand]\nForceConfiguration=false\n");
}

} // namespace test
