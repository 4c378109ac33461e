// SPDX-License-Identifier: MIT
#pragma once

#include "core/HbLogLevel.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

class HbSignal;

struct HbLogEntry
{
    QDateTime time;       // local time of the log call
    QString category;     // "system" when the call gave none
    int level = HbLogLevel::SYSTEM;
    QString message;
};

// The process-wide logger: buffers entries and appends them to "hblog.txt" in batches,
// configured once from "hblog.xml"; other subsystems can escalate its level for a while.
class HbLogger_ : public QObject
{
    Q_OBJECT
public:
    static HbLogger_ *instance();
    ~HbLogger_() override;

    // Logging
    void log(int level, const QString &category, const QString &message);
    // The cheap test that log() applies before it keeps anything.
    bool isEnabled(int level, const QString &category) const;
    bool isCategoryEnabled(const QString &category) const;
    void flush();

    // Level control
    void escalate(int level, int seconds);
    void deescalate();
    void setLevel(int level);
    int level() const { return m_level; }
    int escalatedLevel() const { return m_escalatedLevel; }
    int effectiveLevel() const { return qMax(m_level, m_escalatedLevel); }

    // State inquiry
    QString logFilePath() const { return m_logFilePath; }
    QString configurationFilePath() const { return m_configurationFilePath; }
    int bufferedCount() const { return m_buffer.size(); }
    qint64 sizeLimit() const { return m_sizeLimit; }
    bool autoClear() const { return m_autoClear; }
    QStringList features() const { return m_features; }
    QStringList excludes() const { return m_excludes; }

    static QString formatLine(const HbLogEntry &entry);
    // Reads "hblog.xml" again from scratch (construction does this once; tests re-read).
    void loadConfiguration();

public slots:
    void onEscalationTimeout();

private:
    HbLogger_();
    void rollOverIfNeeded();

    HbSignal *m_escalationTimer = nullptr;   // returns the level when an escalation ends
    QString m_logFilePath;                   // file the lines are appended to
    QString m_configurationFilePath;         // the XML configuration
    QHash<QString, int> m_levelNames;        // configured level names
    int m_level = HbLogLevel::SYSTEM;        // configured level
    int m_escalatedLevel = HbLogLevel::SYSTEM;
    QStringList m_features;                  // category prefixes written (empty: all)
    QStringList m_excludes;                  // category prefixes never written
    QList<HbLogEntry> m_buffer;              // entries not yet written
    quint16 m_bufferedCalls = 0;             // log calls since the last self-started flush
    qint64 m_sizeLimit = 100000000;          // roll over above this many bytes
    bool m_autoClear = false;                // delete the old log when configured
};

// Logs through the singleton; the message is built only when the entry will be kept.
#define HB_LOG(level, category, message)                                              \
    do {                                                                              \
        HbLogger_ *hbLogger_ = HbLogger_::instance();                                 \
        if (hbLogger_->isEnabled((level), (category)))                                \
            hbLogger_->log((level), (category), (message));                           \
    } while (false)

#define HB_TRACE(category, message) HB_LOG(HbLogLevel::TRACE, category, message)
