// SPDX-License-Identifier: MIT
#include "core/HbConfiguration.h"

#include "core/HbEnvironment.h"
#include "core/HbGadgetKeySalt.h"
#include "core/HbHelpers.h"
#include "core/HbLogger.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace {
// Loads the settings file into plain members, so that later reads are simple member access without
// file work. The path comes from the constructor or from the environment object; the file is then
// checked as raw bytes, parsed by QSettings and checked again before a value is taken from it. A
// small reader turns the result into typed values and falls back to the defaults when the file was
// refused. A refused file is therefore not an error for callers: they see defaults, and the log
// has the reason.
const QString kCategory = QStringLiteral("core.Configuration");
// Left to us: where the sit-stand set-up help points by default.
const QString kDefaultSupportUrl = QStringLiteral("https://www.quillmaren.com/support/sit-stand");

// Reads typed values; with no settings (a missing or unreadable file) every value is its default.
class Reader
{
public:
    // The pointer is borrowed and may be null; the settings must outlive the reader.
    explicit Reader(const QSettings *settings)
        : m_settings(settings)
    {
    }

    QVariant raw(const char *key, const QVariant &defaultValue) const
    {
        return m_settings ? m_settings->value(QLatin1String(key), defaultValue) : defaultValue;
    }

    QString text(const char *key, const QString &defaultValue) const
    {
        return m_settings ? iniText(*m_settings, QLatin1String(key), defaultValue) : defaultValue;
    }

    // QVariant turns empty text, "0" and "false" in whatever case into false and other text into
    // true, so "no" reads as true.
    bool boolean(const char *key, bool defaultValue) const { return raw(key, defaultValue).toBool(); }

    // A missing key gives the default, but a value that is present and not a number gives 0.
    int integer(const char *key, int defaultValue) const
    {
        bool ok = false;
        const int value = raw(key, defaultValue).toInt(&ok);
        return ok ? value : 0;
    }

    // Bad text ends at the lower bound and not at the default: with 15 and 480, a missing key
    // gives 15, "999" gives 480, and "abc" becomes 0 and then 1.
    int clamped(const char *key, int defaultValue, int upper) const
    {
        return qBound(1, integer(key, defaultValue), upper);
    }

    // No upper limit is applied here. Text too large for 32 bits, such as "4294967296", fails to
    // convert and reads as 0.
    quint32 unsignedValue(const char *key, quint32 defaultValue) const
    {
        const QVariant value = raw(key, defaultValue);
        // A value from the file arrives as text, while the default arrives as an unsigned number
        // and takes the other branch.
        bool ok = false;
        // From text: QString::toUInt rejects a minus sign, so -1 reads as 0.
        const quint32 number = value.metaType() == QMetaType::fromType<QString>() ? value.toString().toUInt(&ok)
                                                                                   : value.toUInt(&ok);
        return ok ? number : 0;
    }

    // A missing key or text that is not an ISO date such as "2024-03-05" gives an invalid QDate.
    QDate date(const char *key) const { return QDate::fromString(raw(key, QVariant()).toString(), Qt::ISODate); }

private:
    const QSettings *m_settings;
};

// Text, as an INI file is: no control characters other than line ends and tabs. Bytes in
// another encoding than UTF-8 are still text (Qt reads them as it can); binary data, or text
// in UTF-16, is not.
bool isText(const QByteArray &bytes)
{
    // An empty file passes, as there is no byte to object to.
    return std::none_of(bytes.cbegin(), bytes.cend(), [](char byte) {
        // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20;
        // without this cast UTF-8 letters would be refused.
        const auto c = static_cast<unsigned char>(byte);
        return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f;
    });
}

// The file's settings, or null when it cannot be trusted: what and why is logged, and none
// of it is read. A missing file is no fault: every value is its default.
std::unique_ptr<QSettings> openSettings(const QString &path)
{
    const QFileInfo info(path);
    // Checked before opening, so that a missing file does not end in the warning below. The result
    // is not null, just empty of keys.
    if (!info.exists())
        return std::make_unique<QSettings>(path, QSettings::IniFormat);
    QFile file(path);
    // Only a regular file is read: opening a pipe would wait for a writer.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        // A path that is not a regular file was not opened, so the file object has no error text
        // to report for it.
        const QString reason = info.isFile() ? file.errorString() : QStringLiteral("not a regular file");
        HB_LOG(HbLogLevel::WARNING, kCategory,
               QStringLiteral("Configuration file unreadable, ignored => %1: %2.").arg(path, reason));
        return nullptr;
    }
    // Qt's reading finds keys in any bytes at all.
    if (!isText(file.readAll())) {
        HB_LOG(HbLogLevel::WARNING, kCategory, QStringLiteral("Not a configuration file, ignored => %1.").arg(path));
        return nullptr;
    }
    // QSettings is created after the raw bytes have passed; the caller then owns it.
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // Qt reads what it can of a malformed file; none of it is trusted.
    if (isMalformedIniFile(*settings) || settings->status() != QSettings::NoError) {
        HB_LOG(HbLogLevel::WARNING, kCategory, QStringLiteral("Malformed configuration file ignored => %1.").arg(path));
        return nullptr;
    }
    return settings;
}
} // namespace

HbConfiguration_ *HbConfiguration_::instance()
{
    // Created on first use and not deleted, so the pointer stays usable until the process ends.
    static HbConfiguration_ *configuration = new HbConfiguration_();
    return configuration;
}

HbConfiguration_::HbConfiguration_(const QString &filePath)
    : m_filePath(filePath)
{
    load();
}

HbConfiguration_::~HbConfiguration_() = default;

// Can be called again: each value is assigned anew, so nothing from an earlier file remains. The
// getters take no lock, so a reload must not run while another thread reads.
void HbConfiguration_::load()
{
    HB_TRACE(kCategory, QStringLiteral("HbConfiguration_::load ()"));
    HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Loading configuration."));

    // Without a path of its own, the first load also creates the environment object, which must
    // know its configuration folder before this line can continue.
    const QString path = m_filePath.isEmpty() ? HbEnvironment_::instance()->configurationFilePath() : m_filePath;
    // Declared before the reader, which keeps a raw pointer to it. It is released when load()
    // returns, so later changes to the file go unseen until the next load.
    const std::unique_ptr<const QSettings> settings = openSettings(path);
    const Reader read(settings.get());
    // Translated at load time and used as the default for two keys; a translator installed
    // afterwards does not change the stored text.
    const QString productName = QCoreApplication::translate("HbConfiguration_", "Quillmaren");

    m_appDisplayName = read.text("AppDisplayName", productName);
    m_synchronizeInterval = read.clamped("SynchronizeInterval", 15, 480);
    m_surveysInterval = read.clamped("SurveysInterval", 5, 60);
    m_useCustomTitleBar = read.boolean("UseCustomTitleBar", false);
    m_allowExit = read.boolean("AllowExit", true);
    m_skipStartupChecks = read.boolean("SkipStartupChecks", false);
    m_fullAnalysisEnabled = read.boolean("FullAnalysisEnabled", true);
    m_autoDeleteDataEnabled = read.boolean("AutoDeleteDataEnabled", true);
    m_requestTimeout = read.clamped("RequestTimeout", 10, 60);
    m_monitorOnly = read.boolean("MonitorOnly", false);
    m_allowVirtualGadget = read.boolean("AllowVirtualGadget", false);
    m_supportEmail = read.text("SupportEmail", QString());
    m_helpSiteURL = read.text("HelpSiteURL", QString());

    // The part before the slash is the section: this is ClientExecutable under [Components]. Keys
    // without a slash belong to [General].
    m_clientExecutable = read.text("Components/ClientExecutable", QStringLiteral("quillmaren"));
    m_dovetrelExecutable = read.text("Components/DovetrelExecutable", QStringLiteral("dovetrel.exe"));

    m_connectedDesk = read.boolean("SitStand/ConnectedDesk", false);
    m_startPosition = read.unsignedValue("SitStand/StartPosition", 0);
    m_sittingDuration = read.unsignedValue("SitStand/SittingDuration", 40);
    m_standingDuration = read.unsignedValue("SitStand/StandingDuration", 20);
    m_timerMode = read.unsignedValue("SitStand/TimerMode", 1);
    m_allowTimerMode = read.boolean("SitStand/AllowTimerMode", false);
    m_reminderLevel = read.unsignedValue("SitStand/ReminderLevel", 1);
    m_postpones = read.unsignedValue("SitStand/Postpones", 1);
    m_postponeDuration = read.unsignedValue("SitStand/PostponeDuration", 5);
    m_displayUnit = read.unsignedValue("SitStand/DisplayUnit", 1);
    m_settingsLocked = read.boolean("SitStand/SettingsLocked", false);
    // The three heights are taken as they are; nothing here checks that the minimum lies below the
    // maximum.
    m_deskBaseHeight = read.unsignedValue("SitStand/DeskBaseHeight", 6400);
    m_minimumDeskHeight = read.unsignedValue("SitStand/MinimumDeskHeight", 4000);
    m_maximumDeskHeight = read.unsignedValue("SitStand/MaximumDeskHeight", 20000);
    m_supportContact = read.text("SitStand/SupportContact", productName);
    m_supportURL = read.text("SitStand/SupportURL", kDefaultSupportUrl);
    m_monitorOnlyEndDate = read.date("SitStand/MonitorOnlyEndDate");
    m_forceConfiguration = read.boolean("SitStand/ForceConfiguration", true);
    m_allowDeskCalibration = read.boolean("SitStand/AllowDeskCalibration", false);
    m_deskAutoAdjust = read.unsignedValue("SitStand/DeskAutoAdjust", 1);
    m_allowDeskAutoAdjust = read.boolean("SitStand/AllowDeskAutoAdjust", true);
    m_deskAdjustDuration = read.unsignedValue("SitStand/DeskAdjustDuration", 5);
    m_reminderOverdue1Duration = read.unsignedValue("SitStand/ReminderOverdue1Duration", 3);
    m_reminderOverdue2Duration = read.unsignedValue("SitStand/ReminderOverdue2Duration", 3);
    m_reminderOverdue3Duration = read.unsignedValue("SitStand/ReminderOverdue3Duration", 3);
    m_reminderBounceInterval = read.unsignedValue("SitStand/ReminderBounceInterval", 30);
    m_alwaysIgnoreDeskError = read.boolean("SitStand/AlwaysIgnoreDeskError", false);

    m_syncDirectoryURL = read.text("SyncDirectoryURL", QString());
    // "sync/data" becomes "sync/data/", while a value that already ends in a slash or backslash is
    // kept. An empty value stays empty, so that "not set" does not turn into the path "/".
    if (!m_syncDirectoryURL.isEmpty() && !m_syncDirectoryURL.endsWith(QLatin1Char('/'))
        && !m_syncDirectoryURL.endsWith(QLatin1Char('\\'))) {
        m_syncDirectoryURL.append(QLatin1Char('/'));
    }
    m_syncDirectoryToken = read.text("SyncDirectoryToken", QString());

    // A key shared with the gadget: its value is never logged.
    const QString salt = read.text("GadgetKeySalt", QString()).trimmed();
    // Set first, so that a missing or refused key leaves the default in place.
    m_gadgetKeySalt = QByteArray::fromHex(kDefaultGadgetKeySalt);
    if (!salt.isEmpty()) {
        // QByteArray::fromHex skips characters that are not hexadecimal, so a mistyped value would
        // silently give a shorter salt. Checking for 32 digits first guarantees 16 bytes.
        static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]{32}$"));
        if (hexDigits.match(salt).hasMatch())
            m_gadgetKeySalt = QByteArray::fromHex(salt.toLatin1());
        else
            HB_LOG(HbLogLevel::WARNING, kCategory,
                   QStringLiteral("GadgetKeySalt is not 32 hexadecimal digits; the default is used."));
    }
}
