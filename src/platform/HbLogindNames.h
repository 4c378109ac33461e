// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// logind's names on the system bus, for the backends that ask it about our session.
namespace HbLogindNames {
inline const QString kService = QStringLiteral("org.freedesktop.login1");
inline const QString kPath = QStringLiteral("/org/freedesktop/login1");
inline const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
inline const QString kSession = QStringLiteral("org.freedesktop.login1.Session");
// logind resolves "auto" to the caller's session, or the user's display session.
inline const QString kOwnSessionPath = QStringLiteral("/org/freedesktop/login1/session/auto");
inline const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
} // namespace HbLogindNames
