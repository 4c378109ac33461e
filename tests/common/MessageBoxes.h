// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace test {

// The texts of the client's message boxes (HbMessageBox) on screen, each closed once read.
// A box is a window of its own, also one with a parent. Header-only.
inline QStringList takeShownMessageBoxes()
{
    QStringList texts;
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *box : windows) {
        if (box->objectName() != QLatin1String("HbMessageBox") || !box->isVisible())
            continue;
        const auto *message = box->findChild<QLabel *>(QStringLiteral("LabelMessage"));
        texts.append(message ? message->text() : QString());
        box->close();
    }
    return texts;
}

} // namespace test
