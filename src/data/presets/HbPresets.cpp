// SPDX-License-Identifier: MIT
#include "data/presets/HbPresets.h"

#include "core/HbLogger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace {
// Turns the JSON text of the break presets into three lists plus the bounds and defaults that
// address them, and back into text. fromJson() empties the lists, reads each section through the
// element readers, takes the two default indexes and runs isValid(). A rejected element or a
// failed check ends in loadDefaults(), which refills the same lists from the tables here. A break
// preset refers to the other two lists by position, so their order is part of the data.
const QString kCategory = QStringLiteral("data.HbPresets");

// Reading and writing share these keys. Stored text that uses another key for one of the lists
// counts as lacking that section, and fromJson() then ends with the built-in set.
const QString kFrequencyPresets = QStringLiteral("FrequencyPresets");
const QString kEnforcementPresets = QStringLiteral("EnforcementPresets");
const QString kBreaksPresets = QStringLiteral("BreaksPresets");
const QString kDefaultFrequency = QStringLiteral("DefaultFrequency");
const QString kDefaultEnforcement = QStringLiteral("DefaultEnforcement");

// Positions in the built-in tables, valid only together with them. The pair 1, 1 is also the first
// row of the built-in break presets, so the defaults match an offered preset.
constexpr int kBuiltInDefaultFrequency = 1;
constexpr int kBuiltInDefaultEnforcement = 1;

// The built-in presets, in the element format of stored presets so that they go through
// the same readers.
const QList<QJsonObject> &builtInBreakPresets()
{
    static const QList<QJsonObject> presets = [] {
        // The loop below runs over the names, so the index table needs a row for each name, in the
        // same order; an extra name would read past its end.
        const QStringList names = HbBreakPreset().builtInNames;
        const int indexes[][2] = {{1, 1}, {1, 2}, {2, 3}, {4, 4}}; // frequency, enforcement
        QList<QJsonObject> list;
        for (int i = 0; i < names.size(); ++i) {
            list.append(QJsonObject{{QStringLiteral("Name"), names.at(i)},
                                    {QStringLiteral("Frequency"), indexes[i][0]},
                                    {QStringLiteral("Enforcement"), indexes[i][1]}});
        }
        return list;
    }();
    return presets;
}

// The position of a row is the index that break presets and the default refer to, so inserting or
// reordering rows changes what they mean. Row 1, the default, gives a 6 second micropause after
// 360 s, a 300 s rest break after 3300 s and a daily limit of 21600 s, which is 6 hours.
const QList<QJsonObject> &builtInFrequencyPresets()
{
    // Built on the first call and then reused; callers get a reference to the one list.
    static const QList<QJsonObject> presets = [] {
        // MicropauseInterval, MicropauseDuration, RestBreakInterval, RestBreakDuration,
        // DailyLimitInterval, WeeklyLimitInterval
        const int values[][6] = {
            {480, 6, 3600, 240, 28800, 144000},
            {360, 6, 3300, 300, 21600, 144000},
            {360, 8, 3000, 300, 21600, 144000},
            {300, 10, 2400, 300, 21600, 126000},
            {240, 15, 2400, 600, 18000, 108000},
            {180, 30, 1500, 900, 10800, 54000},
        };
        QList<QJsonObject> list;
        for (const auto &v : values) {
            list.append(QJsonObject{{QStringLiteral("MicropauseEnabled"), true},
                                    {QStringLiteral("MicropauseInterval"), v[0]},
                                    {QStringLiteral("MicropauseDuration"), v[1]},
                                    {QStringLiteral("RestBreakEnabled"), true},
                                    {QStringLiteral("RestBreakInterval"), v[2]},
                                    {QStringLiteral("RestBreakDuration"), v[3]},
                                    {QStringLiteral("DailyLimitEnabled"), true},
                                    {QStringLiteral("DailyLimitInterval"), v[4]},
                                    {QStringLiteral("WeeklyLimitEnabled"), false},
                                    {QStringLiteral("WeeklyLimitInterval"), v[5]}});
        }
        return list;
    }();
    return presets;
}

// Rows are addressed by position here too. The break preset row {4, 4} combines frequency row 4
// with the last row here, so it gets 3 rest break alerts and rest break enforcement 4.
const QList<QJsonObject> &builtInEnforcementPresets()
{
    static const QList<QJsonObject> presets = [] {
        // MicropauseEnforcement, RestBreakAlertsCount, RestBreakEnforcement,
        // DailyLimitAlertsCount, DailyLimitEnforcement, WeeklyLimitAlertsCount,
        // WeeklyLimitEnforcement
        const int values[][7] = {
            {0, 1, 0, 1, 0, 1, 0},
            {1, 2, 1, 2, 1, 2, 1},
            {2, 2, 2, 3, 2, 3, 2},
            {5, 2, 2, 3, 2, 3, 2},
            {5, 3, 4, 3, 2, 3, 2},
        };
        QList<QJsonObject> list;
        for (const auto &v : values) {
            list.append(QJsonObject{{QStringLiteral("MicropauseEnforcement"), v[0]},
                                    {QStringLiteral("RestBreakAlertsCount"), v[1]},
                                    {QStringLiteral("RestBreakEnforcement"), v[2]},
                                    {QStringLiteral("DailyLimitAlertsCount"), v[3]},
                                    {QStringLiteral("DailyLimitEnforcement"), v[4]},
                                    {QStringLiteral("WeeklyLimitAlertsCount"), v[5]},
                                    {QStringLiteral("WeeklyLimitEnforcement"), v[6]}});
        }
        return list;
    }();
    return presets;
}

// Works for each of the three preset types because all it needs is their toJson(). List order is
// kept, since the indexes in the text depend on it.
template<typename T>
QJsonArray toArray(const QList<T> &list)
{
    QJsonArray array;
    for (const T &item : list)
        array.append(item.toJson());
    return array;
}
} // namespace

// The other methods dereference the three pointers without a null check, so each starts out
// pointing to an empty list.
HbPresets::HbPresets()
    : breakPresets(QSharedPointer<QList<HbBreakPreset>>::create())
    , enforcementPresets(QSharedPointer<QList<HbEnforcementPreset>>::create())
    , frequencyPresets(QSharedPointer<QList<HbFrequencyPreset>>::create())
{
}

bool HbPresets::fromJson(const QByteArray &text)
{
    // Anything that is not a JSON object reads as an object without keys.
    const QJsonObject root = QJsonDocument::fromJson(text).object();

    // Cleared in place: copies share the lists.
    breakPresets->clear();
    enforcementPresets->clear();
    frequencyPresets->clear();

    // A missing section leaves its list empty and its bounds as they were. Such old bounds do not
    // survive: isValid() rejects an empty break list, and any break preset that points into an
    // empty list.
    if (root.contains(kFrequencyPresets)) {
        const QJsonArray array = root.value(kFrequencyPresets).toArray();
        for (const QJsonValue &element : array) {
            HbFrequencyPreset preset;
            // An element that is not an object reads as one without keys and fails here too. One
            // bad element discards the whole set, because loadDefaults() clears what was already
            // appended.
            if (!preset.fromJson(element.toObject())) {
                loadDefaults();
                return false;
            }
            frequencyPresets->append(preset);
        }
        lowestFrequencyIndex = 0;
        // Six elements give the range 0 to 5. An empty array, or a value that is not an array,
        // gives a highest index of -1, so that no index is valid.
        highestFrequencyIndex = int(frequencyPresets->size()) - 1;
    }

    if (root.contains(kEnforcementPresets)) {
        const QJsonArray array = root.value(kEnforcementPresets).toArray();
        for (const QJsonValue &element : array) {
            HbEnforcementPreset preset;
            if (!preset.fromJson(element.toObject())) {
                loadDefaults();
                return false;
            }
            enforcementPresets->append(preset);
        }
        lowestEnforcementIndex = 0;
        highestEnforcementIndex = int(enforcementPresets->size()) - 1;
    }

    // Indexes in these elements are not checked while reading; isValid() does that once all lists
    // are complete.
    if (root.contains(kBreaksPresets)) {
        const QJsonArray array = root.value(kBreaksPresets).toArray();
        for (const QJsonValue &element : array) {
            HbBreakPreset preset;
            if (!preset.fromJson(element.toObject())) {
                loadDefaults();
                return false;
            }
            breakPresets->append(preset);
        }
    }

    // A missing key keeps the index the object already had, which is 0 on a fresh one. A value
    // that is not a whole number, such as the text "2", becomes 0.
    if (root.contains(kDefaultFrequency))
        defaultFrequencyIndex = root.value(kDefaultFrequency).toInt(0);
    if (root.contains(kDefaultEnforcement))
        defaultEnforcementIndex = root.value(kDefaultEnforcement).toInt(0);

    // Text that parses but does not fit together is replaced as well, yet the result stays true,
    // for example when a break preset names frequency 6 in a list of six. Callers cannot tell from
    // the result which set is in place.
    if (!isValid())
        loadDefaults();
    return true;
}

// The lowest and highest indexes are not written, because fromJson() derives them from the list
// sizes.
QByteArray HbPresets::toJson() const
{
    const QJsonObject root{
        {kFrequencyPresets, toArray(*frequencyPresets)},
        {kEnforcementPresets, toArray(*enforcementPresets)},
        {kBreaksPresets, toArray(*breakPresets)},
        {kDefaultFrequency, defaultFrequencyIndex},
        {kDefaultEnforcement, defaultEnforcementIndex},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

HbFrequencyPreset HbPresets::frequencyPreset(int index) const
{
    // With the built-in set, index 5 is returned as asked, while 9 or -1 becomes the default 1.
    if (!isValidFrequency(index))
        index = defaultFrequencyIndex;
    // Never-loaded objects, and copies whose shared lists another copy reloaded, may hold
    // indexes the list does not: give a zero-filled preset rather than read past the end.
    if (index < 0 || index >= frequencyPresets->size())
        return HbFrequencyPreset();
    return frequencyPresets->at(index);
}

// Falls back in the same two steps as frequencyPreset(): first to the default index, then to a
// default-constructed preset when the list does not reach that far.
HbEnforcementPreset HbPresets::enforcementPreset(int index) const
{
    if (!isValidEnforcement(index))
        index = defaultEnforcementIndex;
    if (index < 0 || index >= enforcementPresets->size())
        return HbEnforcementPreset();
    return enforcementPresets->at(index);
}

// Looks for the exact pair, not for two valid indexes: in the built-in set 2, 3 is found, but 3, 2
// is not, although both numbers are in range.
bool HbPresets::containsBreakPreset(int frequency, int enforcement) const
{
    // as_const keeps the loop from detaching the list, which a range-for over a non-const QList
    // can do.
    for (const HbBreakPreset &preset : std::as_const(*breakPresets)) {
        if (preset.frequencyIndex == frequency && preset.enforcementIndex == enforcement)
            return true;
    }
    return false;
}

// Compares with the stored bounds, not with the list. A fresh object has the range 0 to 0 and
// accepts 0 although its list is empty, so the lookups check the size again.
bool HbPresets::isValidFrequency(int index) const
{
    return lowestFrequencyIndex <= index && index <= highestFrequencyIndex;
}

bool HbPresets::isValidEnforcement(int index) const
{
    return lowestEnforcementIndex <= index && index <= highestEnforcementIndex;
}

// Stops at the first problem. An empty break list fails without an error in the log, as happens
// with text that holds no presets.
bool HbPresets::isValid() const
{
    if (breakPresets->isEmpty())
        return false;

    for (const HbBreakPreset &preset : std::as_const(*breakPresets)) {
        // Checked against the list sizes rather than the bounds, which may stem from an earlier
        // load. Once this loop has passed, both lists are known to have elements, and the defaults
        // can be tested against the bounds.
        if (preset.enforcementIndex < 0 || preset.enforcementIndex >= enforcementPresets->size()) {
            HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                       QStringLiteral("Enforcement Preset ID out of range."));
            return false;
        }
        if (preset.frequencyIndex < 0 || preset.frequencyIndex >= frequencyPresets->size()) {
            HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                       QStringLiteral("Frequency Preset ID out of range."));
            return false;
        }
    }

    if (!isValidFrequency(defaultFrequencyIndex)) {
        HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                   QStringLiteral("Default frequency index is out of range."));
        return false;
    }
    if (!isValidEnforcement(defaultEnforcementIndex)) {
        HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                   QStringLiteral("Default enforcement index is out of range."));
        return false;
    }
    return true;
}

void HbPresets::loadDefaults()
{
    HbLogger_::instance()->log(HbLogLevel::INFO, kCategory, QStringLiteral("Using default presets"));

    // fromJson() can get here with lists partly or completely filled. They are emptied rather than
    // replaced by new ones, so copies go on sharing them.
    breakPresets->clear();
    enforcementPresets->clear();
    frequencyPresets->clear();

    // The built-in objects carry every key, so the readers cannot fail here.
    for (const QJsonObject &object : builtInBreakPresets()) {
        HbBreakPreset preset;
        (void)preset.fromJson(object);
        breakPresets->append(preset);
    }
    for (const QJsonObject &object : builtInFrequencyPresets()) {
        HbFrequencyPreset preset;
        (void)preset.fromJson(object);
        frequencyPresets->append(preset);
    }
    for (const QJsonObject &object : builtInEnforcementPresets()) {
        HbEnforcementPreset preset;
        (void)preset.fromJson(object);
        enforcementPresets->append(preset);
    }

    // All six indexes are set again, since the defaults may come from the rejected text and the
    // bounds from lists that are now gone.
    lowestEnforcementIndex = 0;
    highestEnforcementIndex = int(enforcementPresets->size()) - 1;
    defaultEnforcementIndex = kBuiltInDefaultEnforcement;
    lowestFrequencyIndex = 0;
    highestFrequencyIndex = int(frequencyPresets->size()) - 1;
    defaultFrequencyIndex = kBuiltInDefaultFrequency;
}
