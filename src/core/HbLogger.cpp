// SPDX-License-Identifier: MIT
#include "core/HbLogger.h"
#include "core/HbClock.h"
#include "core/HbPaths.h"
#include "core/HbSignal.h"
#include "core/detail/HbLogMessage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QTextStream>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
const QString kCategory = QStringLiteral("Logger");
const QString kDefaultLogFile = QStringLiteral("$AppData/hblog.txt");
const QString kConfigurationFile = QStringLiteral("$AppData/hblog.xml");
constexpr qint64 kDefaultSizeLimit = 100000000;

// "yyyy-MM-ddThh:mm:ss" in local time through the C library alone: the last flush runs at
// exit, when Qt's calendar and time-zone data may already be gone.
QString localTimestamp(qint64 msecsSinceEpoch)
{
    const std::time_t seconds = static_cast<std::time_t>(msecsSinceEpoch >= 0 ? msecsSinceEpoch / 1000
                                                                               : (msecsSinceEpoch - 999) / 1000);
    const std::tm *local = std::localtime(&seconds);
    if (!local)
        return QStringLiteral("0000-00-00T00:00:00");
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local->tm_year + 1900, local->tm_mon + 1,
                  local->tm_mday, local->tm_hour, local->tm_min, local->tm_sec);
    return QString::fromLatin1(text);
}

bool matchesPrefix(const QString &category, const QStringList &names)
{
    for (const QString &name : names) {
        if (category.startsWith(name))
            return true;
    }
    return false;
}
} // namespace

QString HbLogLevel::name(int level)
{
    if (level < FATAL || level > TRACE)
        return QStringLiteral("UNKNOWN");
    return QString::fromLatin1(QMetaEnum::fromType<Flag>().valueToKey(level));
}

HbLogger_ *HbLogger_::instance()
{
    // Never destroyed before exit; the destructor still flushes at static teardown.
    static HbLogger_ *logger = [] {
        auto *created = new HbLogger_();
        // Every exit path writes what is buffered, also those without an event loop.
        std::atexit([] { HbLogger_::instance()->flush(); });
        return created;
    }();
    return logger;
}

HbLogger_::HbLogger_()
    : m_escalationTimer(new HbSignal(this))
{
    m_escalationTimer->callOnTimeout(this, [this] { onEscalationTimeout(); });
    for (int level = HbLogLevel::FATAL; level <= HbLogLevel::TRACE; ++level)
        m_levelNames.insert(HbLogLevel::name(level), level);
    m_configurationFilePath = expandFilePath(kConfigurationFile);
    loadConfiguration();
}

HbLogger_::~HbLogger_()
{
    flush();
}

void HbLogger_::loadConfiguration()
{
    m_features.clear();
    m_excludes.clear();
    m_logFilePath = expandFilePath(kDefaultLogFile);
    m_level = HbLogLevel::SYSTEM;
    m_buffer.clear();
    m_autoClear = false;
    m_sizeLimit = kDefaultSizeLimit;

    QFile file(m_configurationFilePath);
    if (file.exists() && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QXmlStreamReader xml(&file);
        while (!xml.atEnd() && !xml.hasError()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            if (xml.name() == QLatin1String("logging")) {
                // Without a file name the previous path stays: an empty one would lose every line.
                const QString fileName = attributes.value(QLatin1String("filename")).toString();
                if (!fileName.isEmpty())
                    m_logFilePath = expandFilePath(fileName);
                const QString levelName = attributes.value(QLatin1String("level")).toString().toUpper();
                if (m_levelNames.contains(levelName))
                    m_level = m_levelNames.value(levelName);
                m_autoClear = attributes.value(QLatin1String("autoclear")).toString().toUpper() == QLatin1String("YES");
                const QString sizeLimit = attributes.value(QLatin1String("sizelimit")).toString();
                if (!sizeLimit.isEmpty()) {
                    // Text that is no number keeps the limit: 0 would roll the log over at every flush.
                    bool ok = false;
                    const qint64 value = sizeLimit.toLongLong(&ok);
                    if (ok)
                        m_sizeLimit = value;
                }
            } else if (xml.name() == QLatin1String("feature")) {
                const QString name = attributes.value(QLatin1String("name")).toString();
                if (!name.isEmpty())
                    m_features.append(name);
            } else if (xml.name() == QLatin1String("exclude")) {
                const QString name = attributes.value(QLatin1String("name")).toString();
                if (!name.isEmpty())
                    m_excludes.append(name);
            }
        }
    }

    if (m_autoClear && QFile::exists(m_logFilePath))
        QFile::remove(m_logFilePath);
    // Logs that an earlier version left readable to others.
    restrictToOwner(m_logFilePath);
    const QFileInfo log(m_logFilePath);
    const QStringList rolled = log.dir().entryList({log.fileName() + QStringLiteral("_*")}, QDir::Files);
    for (const QString &name : rolled)
        restrictToOwner(log.dir().filePath(name));
    m_escalatedLevel = m_level;
}

bool HbLogger_::isCategoryEnabled(const QString &category) const
{
    if (matchesPrefix(category, m_excludes))
        return false;
    if (m_features.isEmpty())
        return true;
    return matchesPrefix(category, m_features);
}

bool HbLogger_::isEnabled(int level, const QString &category) const
{
    if (category.isEmpty())
        return true;
    return level <= effectiveLevel() && isCategoryEnabled(category);
}

void HbLogger_::log(int level, const QString &category, const QString &message)
{
    const int effective = effectiveLevel();
    if (!category.isEmpty() && (level > effective || !isCategoryEnabled(category)))
        return;

    HbLogEntry entry;
    entry.time = HbClock::currentDateTime();
    entry.category = category.isEmpty() ? QStringLiteral("system") : category;
    entry.level = level;
    entry.message = detail::boundedLogMessage(message);

    if (level == HbLogLevel::FATAL || level >= HbLogLevel::DEBUG) {
        const QByteArray line = formatLine(entry).toLocal8Bit();
        qDebug("%s", line.constData());
    }

    m_buffer.append(entry);
    ++m_bufferedCalls;
    // "At least": lowering the level below the counter must not leave entries unflushed.
    if (m_bufferedCalls >= 2 * effective + 2 || level <= HbLogLevel::ERROR) {
        m_bufferedCalls = 0;
        flush();
    }
}

QString HbLogger_::formatLine(const HbLogEntry &entry)
{
    return QStringLiteral("%1 [%2] [%3] %4")
        .arg(localTimestamp(entry.time.toMSecsSinceEpoch()), HbLogLevel::name(entry.level), entry.category,
             entry.message);
}

void HbLogger_::rollOverIfNeeded()
{
    const QFileInfo info(m_logFilePath);
    if (!info.exists() || info.size() <= m_sizeLimit)
        return;
    QString stamp = localTimestamp(HbClock::currentMSecsSinceEpoch());
    stamp.remove(QLatin1Char('-')).remove(QLatin1Char(':')).remove(QLatin1Char('T'));
    QString target = QStringLiteral("%1_%2").arg(m_logFilePath, stamp);
    // Two roll-overs in one second must not overwrite or lose the first copy.
    for (int n = 1; QFile::exists(target); ++n)
        target = QStringLiteral("%1_%2_%3").arg(m_logFilePath, stamp).arg(n);
    if (QFile::copy(m_logFilePath, target)) {
        restrictToOwner(target);
        QFile::remove(m_logFilePath);
    }
    // If the copy failed the log is kept and grows on; losing it would be worse.
}

void HbLogger_::flush()
{
    if (m_buffer.isEmpty())
        return;
    rollOverIfNeeded();
    QFile file(m_logFilePath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text, kOwnerOnlyFile)) {
        QTextStream stream(&file);
        stream.setEncoding(QStringConverter::Utf8);
        for (const HbLogEntry &entry : std::as_const(m_buffer)) {
            if (!entry.message.isEmpty())
                stream << formatLine(entry);
            stream << '\n';
            stream.flush();
        }
        file.close();
    }
    m_buffer.clear();
}

void HbLogger_::escalate(int level, int seconds)
{
    if (seconds <= 0) {
        log(HbLogLevel::WARNING, kCategory,
            QStringLiteral("Log escalation to %1 was ignored because the timeout provided was invalid (%2).")
                .arg(HbLogLevel::name(level))
                .arg(seconds));
        return;
    }
    if (level > m_escalatedLevel) {
        m_escalatedLevel = level;
        log(HbLogLevel::SYSTEM, kCategory,
            QStringLiteral("Escalating log level to %1").arg(HbLogLevel::name(level)));
    }
    if (level < m_escalatedLevel)
        return;
    m_escalationTimer->stop();
    m_escalationTimer->setInterval(static_cast<int>(qMin<qint64>(qint64(seconds) * 1000, INT_MAX)));
    m_escalationTimer->start();
}

void HbLogger_::onEscalationTimeout()
{
    log(HbLogLevel::SYSTEM, kCategory,
        QStringLiteral("Returning log level to %1").arg(HbLogLevel::name(m_level)));
    m_escalatedLevel = m_level;
}

void HbLogger_::deescalate()
{
    if (m_level >= m_escalatedLevel)
        return;
    m_escalationTimer->stop();
    log(HbLogLevel::SYSTEM, kCategory,
        QStringLiteral("Returning log level to %1").arg(HbLogLevel::name(m_level)));
    m_escalatedLevel = m_level;
}

void HbLogger_::setLevel(int level)
{
    m_level = level;
}
