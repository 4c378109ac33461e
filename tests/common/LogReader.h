// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

namespace test {

// Reads what the logger wrote: flushes it, then returns the lines of its file.
class LogReader
{
public:
    LogReader();

    // Lines written since construction or the last mark().
    QStringList newLines() const;
    // Only the message parts ("%4") of the new lines in the category.
    QStringList newMessages(const QString &category) const;
    bool contains(const QString &text) const;
    void mark();

    static QStringList allLines();

private:
    int m_start = 0;
};

} // namespace test
