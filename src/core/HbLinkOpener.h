// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// The one way the client hands an address to the desktop. Addresses come from settings,
// servers and files, so only web pages are opened: https with a host, or http to a
// loopback host (test servers). Local files go through their own entry, so that no
// address from outside can name one. Whatever is refused is logged and not opened.
class HbLinkOpener
{
public:
    // What finally opens an accepted address; tests install a recording one.
    using Backend = std::function<bool(const QUrl &url)>;

    // Parses the text tolerantly, then as openUrl. False when refused or not opened.
    static bool openLink(const QString &address);
    static bool openUrl(const QUrl &url);
    // An existing local file, given by its absolute path, opened with its default handler.
    static bool openLocalFile(const QString &path);

    static bool isAllowedLink(const QUrl &url);

    // A null backend restores the desktop's own handler.
    static void setBackend(Backend backend);
};
