// SPDX-License-Identifier: MIT
#include "gui/dialog/WeeklyLimit.h"

#include "HbState/HbBreakTimer.h"
#include "HbState/HbLimitStateMachine.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbDuration.h"
#include "data/HbDataStore.h"
#include "gui/dialog/detail/BreakPresets.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbScreenBlackoutEffect.h"
#include "gui/framework/HbWidgetFactory.h"
#include "state/MachineWeeklyLimit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace gui::dialog {

namespace {
// Builds the contents for every look of the weekly-limit prompt at once and lets the show methods
// pick from them. The constructor fills m_limit, the single line for the prewarning and the
// warning, and m_takingContent, the two lines for the insisting look. Each look hides the part it
// does not need, and nothing in the class shows that part again, so an instance serves one look.
HbLabelText *createLabel(const QString &name, const QString &text, QWidget *parent)
{
    HbLabelText *label = HbWidgetFactory::createLabelText(name, text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}
} // namespace

// Without a machine the process-wide one is used. The dialog never deletes the machine, so one
// passed in must outlive it.
WeeklyLimit::WeeklyLimit(QWidget *parent, HbLimitStateMachine *machine)
    : Break(QStringLiteral("DialogWeeklyLimit"), parent)
    , m_limitMachine(machine ? machine : state::MachineWeeklyLimit_::instance())
{
    // Enforcement changes only the wording here: a weekly limit when enforced, otherwise a high
    // usage warning with a threshold.
    const bool enforced = detail::isLimitEnforced(detail::currentEnforcementPreset().weeklyLimitEnforcement);
    const QString weeklyLimit = formatDuration(detail::currentFrequencyPreset().weeklyLimitInterval);
    setTitle(enforced ? tr("Weekly limit") : tr("High usage warning"));
    setPositionPolicy(HbDialogPositionPolicy::BOTTOM_RIGHT);

    HbPushButton *ignore = HbWidgetFactory::createActionButton(QStringLiteral("ButtonIgnore"),
                                                               HbAction::DOVETREL_WEEKLYLIMIT_IGNORE, this);
    connect(ignore, &QAbstractButton::clicked, this, &WeeklyLimit::onButtonClicked);
    addButtonBoxWidget(ignore);
    // The slot is given by name, so renaming it would not be caught at compile time.
    HbStateMachine::connectUpdated(m_limitMachine, this, SLOT(onStateMachineUpdated()));

    // The close button lives in the hidden title bar: the user cannot close this dialog.
    setTitleBarVisible(false);
    setCloseButtonVisible(true);

    m_takingContent = HbWidgetFactory::createFrame(QStringLiteral("FrameTakingContent"), this);
    // The usage is read once, so the figure stays that of the moment the dialog was built.
    m_usage = createLabel(QStringLiteral("LabelWeeklyUsageText"),
                          tr("Usage this week %1")
                              .arg(formatDuration(m_limitMachine->timerTicksSeconds(HbBreakTimer::USAGE))),
                          m_takingContent);
    m_limit = createLabel(QStringLiteral("LabelWeeklyLimit"), tr("%1 exceeded").arg(weeklyLimit), this);
    HbLabelText *limitText = createLabel(QStringLiteral("LabelWeeklyLimitText"),
                                         enforced ? tr("Weekly limit of %1 exceeded").arg(weeklyLimit)
                                                  : tr("High usage threshold of %1 exceeded").arg(weeklyLimit),
                                         m_takingContent);

    QHBoxLayout *limitRow = HbWidgetFactory::createHBoxLayout(0);
    limitRow->addWidget(limitText);
    QHBoxLayout *usageRow = HbWidgetFactory::createHBoxLayout(0);
    usageRow->addWidget(m_usage);
    QVBoxLayout *takingColumn = HbWidgetFactory::createVBoxLayout(0);
    takingColumn->addLayout(limitRow);
    takingColumn->addLayout(usageRow);
    m_takingContent->setLayout(takingColumn);

    QVBoxLayout *column = HbWidgetFactory::createVBoxLayout(0);
    column->addWidget(m_takingContent);
    column->addWidget(m_limit);
    // The empty widget has the only stretch factor and takes the spare height, which keeps the
    // labels together at the top.
    column->addWidget(HbWidgetFactory::createWidgetUnnamed(this), 1);
    setContentLayout(column);
}

WeeklyLimit::~WeeklyLimit() = default;

void WeeklyLimit::onStateMachineUpdated()
{
}

void WeeklyLimit::onButtonClicked()
{
    hide();
}

void WeeklyLimit::showPrewarning()
{
    setPositionPolicy(HbDialogPositionPolicy::BOTTOM_RIGHT);
    hideButtonBox();
    // Uses the machine's own interval, whereas the constructor's texts take the limit from the
    // frequency preset.
    m_limit->setText(tr("Approaching high usage limit of %1").arg(formatDuration(m_limitMachine->interval())));
    m_takingContent->hide();
    Break::showPrewarning();
}

// Sets size, style and visibility itself, unlike showPrewarning() and showInsisting(), which hand
// over to Break at the end.
void WeeklyLimit::showWarning()
{
    hideButtonBox();
    setPositionPolicy(HbDialogPositionPolicy::BOTTOM_RIGHT);
    m_takingContent->hide();
    setFixedSize(385, 120);
    setProperty("state", QStringLiteral("warning"));
    // The style sheet takes up the new "state" only when the dialog is polished again, so this
    // comes before show().
    repolish();
    show();
    raise();
}

// Taking has no look of its own and shares the insisting one.
void WeeklyLimit::showTaking()
{
    showInsisting();
}

void WeeklyLimit::showInsisting()
{
    setPositionPolicy(HbDialogPositionPolicy::CENTER);
    setMinimumSize(500, 250);
    showButtonBox();
    // The stored integer is cast to the effect flag without a range check; the value comes from
    // the rest break's setting.
    showBlackout(HbScreenBlackoutEffect::Flag(HbDataStore_::instance()->setting<int>(HbSetting::SCREEN_EFFECT_RESTBREAK)),
                 false);
    m_limit->hide();
    Break::showInsisting();
}

void WeeklyLimit::closeClickedEvent()
{
    // Closing counts as Ignore: the action is handed on before the base class handles the close.
    triggerActionLater(HbAction::DOVETREL_WEEKLYLIMIT_IGNORE, 1);
    HbDialog::closeClickedEvent();
}

} // namespace gui::dialog
