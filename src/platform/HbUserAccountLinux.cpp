// SPDX-License-Identifier: MIT
#include "platform/HbUserAccountLinux.h"

#include "core/HbLogger.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {
const QString kCategory = QStringLiteral("platform.UserAccount");
}

HbUserAccountLinux::HbUserAccountLinux()
{
    const uid_t uid = geteuid();
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (size <= 0)
        size = 16384;
    std::vector<char> buffer(static_cast<size_t>(size));
    passwd entry {};
    passwd *found = nullptr;
    const int error = getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found);
    if (error == 0 && found && found->pw_name && *found->pw_name) {
        m_userName = QString::fromLocal8Bit(found->pw_name);
        return;
    }
    // An account without an entry (containers) still needs a name of its own.
    m_userName = QString::number(uid);
    HB_LOG(HbLogLevel::WARNING, kCategory,
           QStringLiteral("No account entry for user id %1 (error %2); using the id as the user name.")
               .arg(uid)
               .arg(error));
}
