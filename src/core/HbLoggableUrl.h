// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QUrl;

// An address as every log line and error text shows it: scheme, host, port and path, never
// the user info, query or fragment, where tokens and signatures travel. Given as text, an
// address with none of those is shown as it was given.
QString loggableUrl(const QString &url);
QString loggableUrl(const QUrl &url);
