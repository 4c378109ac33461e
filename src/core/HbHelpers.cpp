// SPDX-License-Identifier: MIT
#include "core/HbHelpers.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QTextStream>

#include <cmath>

// Reads text files and INI values and converts desk heights. iniText trusts QSettings until Qt has
// split a value into a list; then rawIniValue searches the file's own lines, read through
// readTextFile. isMalformedIniFile keeps its verdicts in a table shared by the whole process,
// keyed by file path. The height functions are plain arithmetic and differ in how they round.
QString readTextFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    stream.setAutoDetectUnicode(true);
    return stream.readAll();
}

namespace {
// The last "name = value" line of the key's section, trimmed; null when there is none.
QString rawIniValue(const QString &path, const QString &key)
{
    // The section is everything before the last slash: "a/b/size" is "size" in section "a/b". A
    // key without a slash belongs to "General", which is also where lines before the first header
    // count.
    const int slash = key.lastIndexOf(QLatin1Char('/'));
    const QString section = slash < 0 ? QStringLiteral("General") : key.left(slash);
    const QString name = key.mid(slash + 1);
    QString current = QStringLiteral("General");
    QString value;
    const QStringList lines = readTextFile(path).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            current = trimmed.mid(1, trimmed.size() - 2).trimmed();
            continue;
        }
        const int equals = trimmed.indexOf(QLatin1Char('='));
        // A later duplicate overwrites an earlier one. Lines that begin with "=" have no name and
        // are passed over.
        if (equals > 0 && current == section && trimmed.left(equals).trimmed() == name)
            value = trimmed.mid(equals + 1).trimmed();
    }
    return value;
}
} // namespace

QString iniText(const QSettings &settings, const QString &key, const QString &defaultValue)
{
    const QVariant value = settings.value(key, defaultValue);
    if (value.metaType() != QMetaType::fromType<QStringList>())
        return value.toString();
    // With quotes or escapes the line is not the text: Qt's reading stands then.
    const QString raw = rawIniValue(settings.fileName(), key);
    // A null text means the line was not found. In both cases the list is joined again with a
    // comma and one space, so the original spacing may differ.
    if (raw.isNull() || raw.contains(QLatin1Char('"')) || raw.contains(QLatin1Char('\\')))
        return value.toStringList().join(QStringLiteral(", "));
    return raw;
}

bool isMalformedIniFile(const QSettings &settings)
{
    struct Stamp
    {
        QDateTime modified;
        qint64 size = -1;
        bool operator==(const Stamp &other) const { return modified == other.modified && size == other.size; }
    };
    // A file counts as the same version while its modification time and size are both unchanged.
    static QHash<QString, Stamp> malformed;   // file -> the version found malformed

    const QString path = settings.fileName();
    const QFileInfo info(path);
    const Stamp stamp {info.lastModified(), info.size()};
    if (settings.status() == QSettings::FormatError) {
        malformed.insert(path, stamp);
        return true;
    }
    const auto known = malformed.constFind(path);
    if (known == malformed.constEnd())
        return false;
    if (known.value() == stamp)
        return true;
    // The file has changed and Qt reports no format error now, so the old verdict no longer
    // applies.
    malformed.remove(path);
    return false;
}

int cmToInch(quint32 centimetres)
{
    // Rounds to the nearest inch: 105 cm is 41.34, so 41. Converting back with inchToCm gives 104,
    // so a round trip can lose a centimetre.
    return static_cast<int>(std::round(centimetres * 0.393701));
}

int inchToCm(quint32 inches)
{
    return static_cast<int>(inches * 2.54 + 0.5);
}

double mmToCm(qint32 millimetres)
{
    // The division is on integers, before the cast: 1058 gives 105.0, the same whole centimetres
    // that deskHeightText shows.
    return static_cast<double>(millimetres / 10);
}

double mmToInch(qint32 millimetres)
{
    return static_cast<double>(millimetres) * 0.393701 / 10;
}

QString deskHeightText(qint32 millimetres, bool imperial)
{
    // 1054 mm is 41.496 inches and shows as 41.5"; in centimetres the last digit is dropped,
    // giving 105cm.
    if (imperial)
        return QStringLiteral("%1\"").arg(mmToInch(millimetres), 0, 'f', 1);
    return QStringLiteral("%1cm").arg(millimetres / 10);
}
