// SPDX-License-Identifier: MIT
#include "gui/widget/BreakSettings.h"

#include "core/HbAction.h"
#include "core/HbDuration.h"
#include "core/HbLinkOpener.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "data/presets/HbSettingsStatus.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbLabelHeading.h"
#include "gui/framework/HbLabelRich.h"
#include "gui/framework/HbLabelTextValue.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbSvgWidget.h"
#include "gui/framework/HbWidgetFactory.h"
#include "network/HbSyncController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace gui::widget {

namespace {

// Shows in words what a frequency preset and an enforcement preset mean, and runs the edit and
// refresh cycle for settings kept on the web. The constructor creates ten value rows in a fixed
// order, and the other methods address them by index. showPresets looks both presets up in
// m_presets, so reloadPresets has to run first when the stored ones have changed. Refresh clears a
// stored hash; the sync controller's start and complete signals then take the status area from
// busy to tick or cross, and a timer brings the information picture back.
constexpr int kStatusResetDelay = 1500;   // ms the tick or cross stays
// Sizes the row table in the constructor. An eleventh entry there would not compile, but a missing
// one would, leaving a row without label or value.
constexpr int kRowCount = 10;

const QString kInformationImage = QStringLiteral(":/images/breaks-information.svg");

// Indexed by HbBreakEnforcement::Flag; translated each time one is shown.
const char *const kEnforcementTexts[] = {
    QT_TRANSLATE_NOOP("gui::widget::BreakSettings", "No alerts"),
    QT_TRANSLATE_NOOP("gui::widget::BreakSettings", "Alerts only"),
    QT_TRANSLATE_NOOP("gui::widget::BreakSettings", "Alert and insist, ignore allowed"),
    QT_TRANSLATE_NOOP("gui::widget::BreakSettings", "Only 1 ignore allowed"),
    QT_TRANSLATE_NOOP("gui::widget::BreakSettings", "Postpone only"),
    QT_TRANSLATE_NOOP("gui::widget::BreakSettings", "Ignore and postpone disabled"),
};
// Six texts give the valid levels 0 to 5. The count follows the array, so a new text needs no
// change here, only the right position.
constexpr int kEnforcementTextCount = int(sizeof(kEnforcementTexts) / sizeof(kEnforcementTexts[0]));

// Read from the store at each call, so a changed setting takes effect the next time the controls
// are updated.
bool editingEnabled()
{
    return HbDataStore_::instance()->setting<bool>(HbSetting::EDIT_BREAK_SETTINGS);
}

// An empty address means there is no page to edit on; applyEditState then shows the missing-link
// message.
QString breakSettingsAddress()
{
    return HbDataStore_::instance()->currentState<QString>(HbCurrentState::BREAK_SETTINGS_URL);
}

} // namespace

BreakSettings::BreakSettings(QWidget *parent)
    : QFrame(parent)
{
    // Loads the preset lists only. The rows keep the placeholder values below until showPresets is
    // called.
    reloadPresets();

    struct Row
    {
        QString label;
        const char *value;
    };
    // The order is a contract with showPresets: rows 0 to 2 are the micro-break, 3 to 5 the
    // Wellbeing Break, 6 and 7 the daily limit, 8 and 9 the weekly one. A row inserted here shifts
    // every index after it.
    const Row rows[kRowCount] = {
        {tr("After using your computer continuously for"), "0 mins"},
        {tr("You will get a Micro-break for"), "0 secs"},
        {tr("Enforcement level"), "None"},
        {tr("After using your computer continuously for"), "0 mins"},
        {tr("You will get a Wellbeing Break for"), "0 mins"},
        {tr("Enforcement level"), "None"},
        {tr("High daily usage threshold"), "0 hours"},
        {tr("Enforcement level"), "None"},
        {tr("High weekly usage threshold"), "0 hours"},
        {tr("Enforcement level"), "None"},
    };
    for (const Row &row : rows) {
        HbLabelTextValue *widget =
            HbWidgetFactory::createLabelTextValue(row.label, QString::fromLatin1(row.value), this);
        widget->setStretchFactors(1, 1);
        m_rows.append(widget);
    }
    // The weekly limit is never offered.
    m_rows.at(8)->hide();
    // showPresets still writes to both weekly rows, but no method shows them again.
    m_rows.at(9)->hide();

    m_editButton = HbWidgetFactory::createPushButton(QStringLiteral("EditButton"), tr("Edit"), this);
    m_refreshButton = HbWidgetFactory::createActionButton(QStringLiteral("RefreshButton"),
                                                          HbAction::SYNCHRONIZE_SETTINGS, this);
    connect(m_editButton, &QPushButton::clicked, this, &BreakSettings::onEditClicked);
    connect(m_refreshButton, &QPushButton::clicked, this, &BreakSettings::onRefreshClicked);

    // The support address comes from the settings: escaped, it stays one attribute value.
    m_missingLink = HbWidgetFactory::createEmptyLabelRich(this);
    m_missingLink->setObjectName(QStringLiteral("BreakSettingsLabelMissingBreaksURL"));
    m_missingLink->setWordWrap(true);
    m_missingLink->setText(
        QStringLiteral("<br>Edit settings link missing. This appears to be a configuration error. Contact "
                       "<a href=\"%1\">Quillmaren support</a> for further assistance.")
            .arg(HbDataStore_::instance()->setting<QString>(HbSetting::SUPPORT_URL).toHtmlEscaped()));
    m_missingLink->hide();
    connect(m_missingLink, &QLabel::linkActivated, this, [](const QString &link) { HbLinkOpener::openLink(link); });

    m_status = HbWidgetFactory::createWidget(QStringLiteral("Status"), this);
    m_image = HbWidgetFactory::createSvgWidget(QString(), kInformationImage, m_status);
    m_image->setFixedSize(22, 22);
    m_image->renderer()->setFramesPerSecond(30);
    m_image->setToolTip(
        tr("Click Edit to customize your settings through the web interface.\nCustom settings are stored in the "
           "cloud to ensure changes can be synced to all computers you use.\nAfter completing changes in the web "
           "interface click Refresh to ensure the changes are synced."));
    m_statusLabel = HbWidgetFactory::createEmptyLabel(m_status);
    QHBoxLayout *statusRow = HbWidgetFactory::createHBoxLayout(0);
    statusRow->setSpacing(5);
    statusRow->addWidget(m_image);
    statusRow->addWidget(m_statusLabel, 1);
    m_status->setLayout(statusRow);

    m_resetTimer = new HbSignal(this);
    m_resetTimer->setInterval(kStatusResetDelay);
    m_resetTimer->callOnTimeout(this, [this] { onStatusReset(); });

    // The controller is a shared instance, so a synchronisation started elsewhere moves this
    // status area too, not just one started by Refresh.
    HbSyncController_ *sync = HbSyncController_::instance();
    connect(sync, &HbSyncController_::synchronizeStart, this, &BreakSettings::onSynchronizeStart);
    connect(sync, &HbSyncController_::synchronizeComplete, this, &BreakSettings::onSynchronizeComplete);

    QVBoxLayout *column = HbWidgetFactory::createVBoxLayout(0);
    column->addWidget(HbWidgetFactory::createLabelHeadingUnnamed(tr("Micro-break"), this));
    // The bounds here and in the next loop match the first rows 0 and 3 that showPresets passes to
    // showBreak.
    for (int row = 0; row < 3; ++row)
        column->addWidget(m_rows.at(row));
    column->addSpacing(10);
    column->addWidget(HbWidgetFactory::createLabelHeadingUnnamed(tr("Wellbeing Break"), this));
    for (int row = 3; row < 6; ++row)
        column->addWidget(m_rows.at(row));
    column->addSpacing(10);
    column->addWidget(HbWidgetFactory::createLabelHeadingUnnamed(tr("High daily usage"), this));
    column->addWidget(m_rows.at(6));
    column->addWidget(m_rows.at(7));
    column->addSpacing(10);
    // A hidden widget takes no room in a Qt layout, but the two fixed gaps of 10 around these rows
    // stay, so 20 pixels of spacing separate the daily rows from the buttons.
    column->addWidget(m_rows.at(8));
    column->addWidget(m_rows.at(9));
    column->addSpacing(10);
    QHBoxLayout *buttons = HbWidgetFactory::createHBoxLayout(0);
    buttons->setSpacing(10);
    buttons->addWidget(m_editButton);
    buttons->addWidget(m_refreshButton);
    buttons->addWidget(m_status, 1);
    column->addLayout(buttons);
    column->addWidget(m_missingLink);
    setLayout(column);
}

BreakSettings::~BreakSettings() = default;

// Replaces the preset lists without touching the rows, so showPresets must follow for the change
// to be seen. The parse result is dropped: a caller isn't told when the stored JSON can't be read.
void BreakSettings::reloadPresets()
{
    (void)m_presets.fromJson(
        HbDataStore_::instance()->currentState<QByteArray>(HbCurrentState::BREAK_PRESETS));
}

QString BreakSettings::enforcementText(int level)
{
    // The preset readers accept only known levels, but the list must never be read past.
    if (level < 0 || level >= kEnforcementTextCount)
        return QString();
    // The lookup uses this class's translation context, which has to equal the one written out in
    // kEnforcementTexts. Renaming the class or namespace without changing those strings would
    // leave the texts untranslated.
    return tr(kEnforcementTexts[level]);
}

// Fills three consecutive rows, so firstRow 3 writes rows 3, 4 and 5. A disabled break says so in
// the first and blanks the other two, which would otherwise keep the values of the preset shown
// before.
void BreakSettings::showBreak(int firstRow, bool enabled, int interval, int duration, int enforcement)
{
    m_rows.at(firstRow)->setValue(enabled ? formatDuration(interval) : tr("Disabled"));
    m_rows.at(firstRow + 1)->setValue(enabled ? formatDuration(duration) : QString());
    m_rows.at(firstRow + 2)->setValue(enabled ? enforcementText(enforcement) : QString());
}

// The two-row form of showBreak, for limits, which have no duration: firstRow 6 writes rows 6 and
// 7.
void BreakSettings::showLimit(int firstRow, bool enabled, int interval, int enforcement)
{
    m_rows.at(firstRow)->setValue(enabled ? formatDuration(interval) : tr("Disabled"));
    m_rows.at(firstRow + 1)->setValue(enabled ? enforcementText(enforcement) : QString());
}

// Combines two independent choices: the frequency preset decides whether a break is on and its
// times, the enforcement preset only how strictly it is applied. A level is therefore not shown
// for a break the frequency preset turns off.
void BreakSettings::showPresets(int frequency, int enforcement)
{
    const HbFrequencyPreset times = m_presets.frequencyPreset(frequency);
    const HbEnforcementPreset levels = m_presets.enforcementPreset(enforcement);
    showBreak(0, times.micropauseEnabled, times.micropauseInterval, times.micropauseDuration,
              levels.micropauseEnforcement);
    showBreak(3, times.restBreakEnabled, times.restBreakInterval, times.restBreakDuration,
              levels.restBreakEnforcement);
    showLimit(6, times.dailyLimitEnabled, times.dailyLimitInterval, levels.dailyLimitEnforcement);
    showLimit(8, times.weeklyLimitEnabled, times.weeklyLimitInterval, levels.weeklyLimitEnforcement);

    const bool editable = editingEnabled();
    m_refreshButton->setVisible(editable);
    m_image->setVisible(editable);
    applyEditState();
}

// With editing off, both the button and the message are hidden. With editing on, the button is
// shown, enabled if there is an address, and otherwise disabled with the message below it. It runs
// again after each synchronisation, which may have changed the address.
void BreakSettings::applyEditState()
{
    const bool editable = editingEnabled();
    const bool missing = breakSettingsAddress().isEmpty();
    m_editButton->setEnabled(!missing);
    m_editButton->setVisible(editable);
    m_missingLink->setVisible(missing && editable);
}

void BreakSettings::onEditClicked()
{
    // The address comes from the server: the opener takes web pages only.
    HbLinkOpener::openLink(breakSettingsAddress());
}

void BreakSettings::onRefreshClicked()
{
    // The button has queued the settings synchronisation already; it runs after this, and
    // the cleared hash makes it fetch the break settings again.
    HbDataStore_ *store = HbDataStore_::instance();
    // The whole status record is read, one hash is cleared and the record is written back, so the
    // rest of it is not lost.
    HbSettingsStatus status;
    status.fromJson(store->currentState<QByteArray>(HbCurrentState::SETTINGS_STATUS_DATA));
    status.setBreaksHash(QStringLiteral(""));
    store->setCurrentState(HbCurrentState::SETTINGS_STATUS_DATA, status.toJson());
}

void BreakSettings::onSynchronizeStart()
{
    // With editing off the controls are hidden, so there is no progress to show.
    if (!editingEnabled())
        return;
    setCursor(Qt::WaitCursor);
    // Both buttons stay disabled beyond the end of the run, until onStatusReset, so no second
    // refresh can be clicked while the result is showing.
    m_editButton->setEnabled(false);
    m_refreshButton->setEnabled(false);
    m_statusLabel->setText(tr("Refreshing..."));
    m_image->load(QStringLiteral(":/images/loading.svg"));
    m_status->show();
}

// Doesn't test the editing setting as onSynchronizeStart does: if the run itself turned editing
// off, the wait cursor and busy picture must still go.
void BreakSettings::onSynchronizeComplete()
{
    setCursor(Qt::ArrowCursor);
    m_statusLabel->clear();
    const HbSyncController_ *sync = HbSyncController_::instance();
    // A cancelled run is no success, whatever its error code says.
    m_image->load(sync->hasErrors() || sync->wasCancelled() ? QStringLiteral(":/images/no.svg")
                                                            : QStringLiteral(":/images/yes.svg"));
    m_resetTimer->start();
}

// Ends the cycle 1500 ms after completion. Refresh is simply enabled again, while Edit goes
// through applyEditState because it must stay disabled without an address.
void BreakSettings::onStatusReset()
{
    m_refreshButton->setEnabled(true);
    applyEditState();
    m_image->load(kInformationImage);
}

} // namespace gui::widget
