// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// What the user asked to open, opened through HbLinkOpener; where that does nothing (no
// address, one the opener refuses, no program that opened it) the user is told in a
// message box rather than left with a click that did nothing.
class HbLinkNotice
{
public:
    // noAddress: what the box says when the address is empty.
    static bool openLink(QWidget *parent, const QString &address, const QString &noAddress);
    // notOpened: what the box says when nothing opened the file; %1 stands for its path.
    static bool openLocalFile(QWidget *parent, const QString &path, const QString &notOpened);
    // A box with OK that goes once closed. The same text still open is raised instead of
    // shown twice.
    static void show(QWidget *parent, const QString &text);
};
