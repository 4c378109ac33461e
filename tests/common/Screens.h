// SPDX-License-Identifier: MIT
#pragma once

#include <QGuiApplication>
#include <QScreen>

namespace test {

// A screen of the offscreen platform's configuration file, by its name; null when none.
inline QScreen *screenNamed(const QString &name)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

} // namespace test
