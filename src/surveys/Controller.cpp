// SPDX-License-Identifier: MIT
#include "surveys/Controller.h"

#include "core/HbClock.h"
#include "core/HbEnvironment.h"
#include "core/HbLinkOpener.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSettingDefaults.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QUrl>
#include <QXmlStreamReader>

namespace surveys {

namespace {
// Reads surveys from an XML file, merges in their saved progress and offers due ones, one at a
// time, through the take signal. A recurring check looks for a survey whose reminder time has
// passed, emits its id and marks the controller busy. The receiver answers with execute, ignore or
// postpone, which free the controller again. Progress is kept as JSON in the data store, so
// answers and reminder times outlast a restart. Opt-out and uninstall surveys get no reminder time
// from initialize and are opened through executeTrigger instead.
const QString kCategory = QStringLiteral("surveys.Controller");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
// Local time without an offset; loadSurveysState reads it back as ISO with milliseconds, so a
// change here has to stay readable there.
const QString kTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
constexpr int kFirstCheckMsecs = 10000;
constexpr int kBusyRetryMsecs = 10000;

// Upper-cased before the lookup, so "date" in the file matches the key DATE. An unknown word gives
// INVALID_VALUE, which isValid later rejects.
SurveyTrigger::Flag triggerFromText(const QString &text)
{
    bool ok = false;
    const int value = QMetaEnum::fromType<SurveyTrigger::Flag>().keyToValue(text.toUpper().toLatin1().constData(), &ok);
    return ok ? SurveyTrigger::Flag(value) : SurveyTrigger::INVALID_VALUE;
}

// Reads one survey element up to its end; null when the document ends inside it.
QSharedPointer<SurveyEntry> readSurvey(QXmlStreamReader &xml)
{
    auto entry = QSharedPointer<SurveyEntry>::create();
    // Taken before the first readNext, because the attributes belong to the start element the
    // reader stands on.
    const QXmlStreamAttributes attributes = xml.attributes();
    entry->id = attributes.value(QLatin1String("id")).toString();
    if (attributes.hasAttribute(QLatin1String("trigger")))
        entry->trigger = triggerFromText(attributes.value(QLatin1String("trigger")).toString());
    // A missing or malformed date becomes an invalid QDate, not an error. Without a valid start a
    // DATE survey gets no reminder time; without a valid expire it is completed at a check.
    entry->start = QDate::fromString(attributes.value(QLatin1String("start")).toString(), kDateFormat);
    entry->expire = QDate::fromString(attributes.value(QLatin1String("expire")).toString(), kDateFormat);
    // Missing or non-numeric text gives 0, which makes an INSTALL survey due at once.
    entry->days = attributes.value(QLatin1String("days")).toInt();
    entry->repeat = attributes.value(QLatin1String("repeat")) == QLatin1String("true");

    while (!xml.atEnd()) {
        xml.readNext();
        // Unknown child elements are skipped whole, so this end tag is the survey's own and not
        // one nested deeper.
        if (xml.isEndElement() && xml.name() == QLatin1String("survey"))
            return entry;
        if (!xml.isStartElement())
            continue;
        // readElementText moves on to the closing tag of the child, so the loop continues with the
        // next sibling. IncludeChildElements keeps the text inside nested markup, which would
        // otherwise raise a parse error.
        if (xml.name() == QLatin1String("title"))
            entry->title = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.name() == QLatin1String("description"))
            entry->description = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.name() == QLatin1String("url"))
            entry->url = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else
            xml.skipCurrentElement();
    }
    return {};
}

// The address comes from a file: only a well-formed web address that the link opener takes.
QUrl surveyUrl(const SurveyEntry &entry)
{
    return QUrl(entry.url, QUrl::StrictMode);
}

// A survey whose address would not open could never be done: it is not offered at all.
bool isValid(const SurveyEntry &entry)
{
    return !entry.id.isEmpty() && entry.trigger != SurveyTrigger::NONE && entry.trigger != SurveyTrigger::INVALID_VALUE
           && !entry.title.isEmpty() && !entry.description.isEmpty() && !entry.url.isEmpty()
           && HbLinkOpener::isAllowedLink(surveyUrl(entry));
}
} // namespace

Controller_ *Controller_::instance()
{
    static Controller_ *controller = new Controller_(HbEnvironment_::instance()->surveysFilePath());
    return controller;
}

Controller_::Controller_(const QString &surveysFilePath, QObject *parent)
    : QObject(parent)
    , m_surveysFilePath(surveysFilePath)
    , m_check(new HbSignal(this))
{
    // Connected before initialize, which already starts the first check.
    m_check->connectTimeout(this, SLOT(onUpdateState()));
    initialize();
}

Controller_::~Controller_() = default;

// The surveys must be loaded before their state, since saved progress is attached to entries by
// id. Surveys without a reminder time then get their first one.
void Controller_::initialize()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::initialize ()"));
    loadSurveys();
    loadSurveysState();

    const QDateTime now = HbClock::currentDateTime();
    bool changed = false;
    for (const QSharedPointer<SurveyEntry> &entry : std::as_const(m_surveys)) {
        // A time that was saved earlier is kept. An INSTALL survey with days 14, first seen on 1
        // March, is due on 15 March, and a restart on 5 March doesn't move it to the 19th.
        if (entry->completed || entry->nextReminderTime.isValid())
            continue;
        QDateTime next;
        if (entry->trigger == SurveyTrigger::INSTALL)
            next = now.addDays(entry->days);
        else if (entry->trigger == SurveyTrigger::DATE)
            next = entry->start.startOfDay();
        // Still invalid for the triggers that don't run by time and for a DATE survey without a
        // valid start; the periodic check passes over these.
        if (next.isValid()) {
            entry->nextReminderTime = next;
            changed = true;
        }
    }
    if (changed)
        saveSurveysState();
    startCheck(kFirstCheckMsecs);
}

void Controller_::loadSurveys()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::loadSurveys ()"));
    m_surveys.clear();
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Loading surveys from file."));

    QFile file(m_surveysFilePath);
    // Without a readable file the set stays empty and the checks find nothing to offer.
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;

    const QString version = QCoreApplication::applicationVersion();
    const QString userHash = HbEnvironment_::instance()->userHash();
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("survey"))
            continue;
        const QSharedPointer<SurveyEntry> entry = readSurvey(xml);
        // Null means the reader reached the end or an error inside the survey, so nothing more can
        // be read.
        if (!entry)
            break;
        // Must come before isValid, which judges the address as it will be opened, with the
        // placeholders filled in.
        entry->url.replace(QLatin1String("$user"), userHash).replace(QLatin1String("$softwareVersion"), version);
        if (isValid(*entry)) {
            m_surveys.insert(entry->id, entry);
            HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory, QStringLiteral("Survey loaded from file => %1").arg(entry->id));
        } else {
            HB_LOG(HbLogLevel::ERROR, kCategory, QStringLiteral("Survey load from file failed => %1").arg(entry->id));
        }
    }
    // What was read completely before the error stays loaded.
    if (xml.hasError()) {
        HB_LOG(HbLogLevel::ERROR, kCategory,
               QStringLiteral("Surveys file malformed at line %1 => %2").arg(xml.lineNumber()).arg(xml.errorString()));
    }
    file.close();
}

void Controller_::loadSurveysState()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::loadSurveysState ()"));
    const QByteArray text = HbDataStore_::instance()->currentState<QByteArray>(HbCurrentState::SURVEYS_DATA);
    // Empty or malformed text gives an empty array, so the surveys simply keep the state they were
    // created with.
    const QJsonArray states = QJsonDocument::fromJson(text).array();
    for (const QJsonValue &value : states) {
        const QJsonObject state = value.toObject();
        const QSharedPointer<SurveyEntry> entry = m_surveys.value(state.value(QLatin1String("Id")).toString());
        // Progress of a survey that is no longer loaded is ignored, and the next save drops it,
        // because saving writes just the loaded entries.
        if (!entry)
            continue;
        // The empty string saved for a survey without a time becomes an invalid QDateTime again.
        entry->nextReminderTime =
            QDateTime::fromString(state.value(QLatin1String("NextReminderTime")).toString(), Qt::ISODateWithMs);
        entry->completed = state.value(QLatin1String("IsCompleted")).toBool(false);
    }
}

void Controller_::saveSurveysState()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::saveSurveysState ()"));
    QJsonArray states;
    for (const QSharedPointer<SurveyEntry> &entry : std::as_const(m_surveys)) {
        QJsonObject state;
        state.insert(QLatin1String("Id"), entry->id);
        state.insert(QLatin1String("NextReminderTime"),
                     entry->nextReminderTime.isValid() ? entry->nextReminderTime.toString(kTimeFormat) : QString());
        state.insert(QLatin1String("IsCompleted"), entry->completed);
        states.append(state);
    }
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SURVEYS_DATA,
                                              QJsonDocument(states).toJson(QJsonDocument::Indented));
}

// Null for an unknown id.
QSharedPointer<SurveyEntry> Controller_::survey(const QString &id) const
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::survey ()"));
    return m_surveys.value(id);
}

void Controller_::startCheck(int msecs)
{
    m_check->setInterval(msecs);
    m_check->start();
}

void Controller_::onUpdateState()
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::onUpdateState ()"));
    // The last offered survey is still unanswered. Look again in ten seconds rather than after the
    // full interval, and offer nothing meanwhile.
    if (m_busy) {
        startCheck(kBusyRetryMsecs);
        return;
    }

    const QDateTime now = HbClock::currentDateTime();
    const QDate today = now.date();
    bool expired = false;
    // Expiry is tested before the due time, so a survey that has run out isn't offered. The expire
    // date itself still counts: with expire 10 May it is offered on the 10th and completed by a
    // check on the 11th, even if it was postponed to that day.
    for (const QSharedPointer<SurveyEntry> &entry : std::as_const(m_surveys)) {
        // An invalid expire date counts as before every date.
        if (entry->trigger == SurveyTrigger::DATE && !entry->completed
            && (!entry->expire.isValid() || entry->expire < today)) {
            entry->completed = true;
            expired = true;
        }
        if (!entry->completed && entry->nextReminderTime.isValid() && entry->nextReminderTime <= now) {
            // Set before the signal, since a directly connected receiver may answer during the
            // emit; setting it afterwards would undo that answer and leave the controller busy.
            m_busy = true;
            HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Executing survey => %1").arg(entry->id));
            emit take(entry->id);
            // One survey per check; others that are due wait for a later one.
            break;
        }
    }
    // Saved once after the loop, which also covers expiries found before the loop stopped at a due
    // survey.
    if (expired)
        saveSurveysState();

    // The setting is in minutes: 60 becomes 3600000 ms. The product is formed in 64 bits but
    // passed on as int, so the interval must not exceed 35791 minutes.
    const qint64 minutes =
        boundedByDefault(HbSetting::SURVEYS_INTERVAL, HbDataStore_::instance()->setting<int>(HbSetting::SURVEYS_INTERVAL));
    startCheck(int(minutes * 60000));
}

void Controller_::execute(const QString &id)
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::execute ()"));
    // Every answer frees the controller for the next survey, whatever became of this one.
    m_busy = false;
    // An answer for an unknown or already completed survey opens nothing.
    const QSharedPointer<SurveyEntry> entry = m_surveys.value(id);
    if (!entry || entry->completed)
        return;

    // Checked at load; the log names the survey, never its address (it carries the user's hash).
    if (!HbLinkOpener::openUrl(surveyUrl(*entry))) {
        HB_LOG(HbLogLevel::ERROR, kCategory, QStringLiteral("Survey not opened => %1").arg(id));
        // Not marked completed, so a survey with a reminder time in the past is offered again at a
        // later check.
        return;
    }
    entry->completed = true;
    saveSurveysState();
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Executing survey => %1").arg(id));
}

// Declining for good is stored just like a survey that was opened: completed, and not offered
// again.
void Controller_::ignore(const QString &id)
{
    m_busy = false;
    const QSharedPointer<SurveyEntry> entry = m_surveys.value(id);
    if (!entry)
        return;
    entry->completed = true;
    saveSurveysState();
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Ignore survey => %1").arg(id));
}

void Controller_::postpone(const QString &id, SurveyPostponeTime::Flag time)
{
    HB_TRACE(kCategory, QStringLiteral("Controller_::postpone ()"));
    m_busy = false;
    const QDateTime now = HbClock::currentDateTime();
    // A value outside the listed choices leaves the time at now, so the survey is due again at the
    // next check.
    QDateTime next = now;
    switch (time) {
    case SurveyPostponeTime::ONE_HOUR: next = now.addSecs(3600); break;
    case SurveyPostponeTime::TWO_HOURS: next = now.addSecs(7200); break;
    case SurveyPostponeTime::FOUR_HOURS: next = now.addSecs(14400); break;
    case SurveyPostponeTime::TOMORROW: next = now.addDays(1); break;
    default: break;
    }
    const QSharedPointer<SurveyEntry> entry = m_surveys.value(id);
    if (!entry)
        return;
    // Saved right away so that the delay survives a restart; initialize leaves a valid time alone.
    entry->nextReminderTime = next;
    saveSurveysState();
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("Postpone survey => %1 until %2").arg(id, next.toString(Qt::ISODate)));
}

// Opens the survey directly, without the take signal and a prompt. Just the first entry with the
// trigger is tried, and the other triggers open nothing, as the periodic check serves them.
void Controller_::executeTrigger(SurveyTrigger::Flag trigger)
{
    if (trigger == SurveyTrigger::OPTOUT || trigger == SurveyTrigger::UNINSTALL) {
        for (const QSharedPointer<SurveyEntry> &entry : std::as_const(m_surveys)) {
            if (entry->trigger == trigger) {
                execute(entry->id);
                break;
            }
        }
    }
    m_busy = false;
}

} // namespace surveys
