// SPDX-License-Identifier: MIT
#include "common/LogReader.h"

#include "core/HbLogger.h"

#include <QFile>

namespace test {

// Rereads the whole log file for each query instead of keeping its text. A position in the log is
// a count of lines, taken at construction and by mark(), and the queries skip that many lines of a
// fresh read.
LogReader::LogReader()
{
    mark();
}

QStringList LogReader::allLines()
{
    HbLogger_::instance()->flush();
    QFile file(HbLogger_::instance()->logFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The newline that ends the last line makes split() add an empty string: "a\nb\n" gives three
    // parts for two lines. Counted in m_start, it would hide the next line written.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

void LogReader::mark()
{
    m_start = allLines().size();
}

QStringList LogReader::newLines() const
{
    const QStringList lines = allLines();
    // A roll-over or a cleared log starts the file again.
    return lines.mid(m_start > lines.size() ? 0 : m_start);
}

QStringList LogReader::newMessages(const QString &category) const
{
    QStringList messages;
    const QString marker = QStringLiteral("] [%1] ").arg(category);
    for (const QString &line : newLines()) {
        const int at = line.indexOf(marker);
        if (at >= 0)
            messages.append(line.mid(at + marker.size()));
    }
    return messages;
}

bool LogReader::contains(const QString &text) const
{
    for (const QString &line : newLines()) {
        if (line.contains(text))
            return true;
    }
    return false;
}

} // namespace test
