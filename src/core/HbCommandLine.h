// SPDX-License-Identifier: MIT
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The client's command line: one option per launch, each naming an application-message
// code (HbGuiApplicationMessage::Flag).
class HbCommandLine
{
public:
    // Code to option text, lower case with one leading hyphen: the 27 options.
    static QMap<int, QString> optionTable();
    // The code of the first argument that equals an option, ignoring case; for each
    // argument the options are tried in ascending code order. NONE when nothing matches:
    // no prefixes, no trimming, so "--sync" and "-sync=1" match nothing.
    static int matchOption(const QStringList &arguments, const QMap<int, QString> &options);
};
