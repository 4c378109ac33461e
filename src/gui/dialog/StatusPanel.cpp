// SPDX-License-Identifier: MIT
// The status panel's window: construction, layout by orientation and collapse, opacity,
// frame type, pointer and close handling, the welcome balloon. What the bars show is in
// StatusPanelReadouts.cpp.
#include "gui/dialog/StatusPanel.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "core/HbSystemSignals.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingValues.h"
#include "gui/dialog/EasterEgg.h"
#include "gui/easteregg/GameKeySequence.h"
#include "gui/framework/HbBalloonToolTip.h"
#include "gui/framework/HbDoubleProgressBar.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbLabelTitle.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbSvgButton.h"
#include "gui/framework/HbWidgetFactory.h"
#include "gui/widget/ButtonProgressBar.h"
#include "rvt/state/SitStandMachine.h"
#include "state/MachineDailyLimit.h"
#include "state/MachineDoNotDisturb.h"
#include "state/MachineMicropause.h"
#include "state/MachineRestBreak.h"
#include "state/StateMachineDoNotDisturbState.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

namespace gui::dialog {

namespace {
// Builds the frameless status panel and keeps its layout in step with the stored settings. The
// constructor connects the state machines and creates bars and buttons, and frameSetup() nests
// them in layouts. Later changes pass through updateButtonsVisibility(), which decides what shows,
// then updateCollapsedState(), which forces updateOrientation(). The window takes its size from
// the main frame, whose resizes reach eventFilter() and fitToFrame(). The update methods read the
// settings afresh, so a caller stores a new value first and calls them afterwards.
const QString kCategory = QStringLiteral("gui.dialog.StatusPanel");
constexpr int kButtonSize = 27;
// Used both to open the balloon and to move it with the panel, so the two stay the same distance
// apart: with the panel at (100, 50) the balloon goes to (118, 63).
const QPoint kBalloonOffset(18, 13);

// The orientation last laid out, shared by every panel of the process; -1: none yet.
int s_lastOrientation = -1;
// The welcome balloon invites to the tour once per run.
bool s_welcomeOffered = false;

void traceEntry(const char *operation)
{
    HB_TRACE(kCategory, QStringLiteral("StatusPanel::%1 ()").arg(QLatin1String(operation)));
}

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

// An id without an action counts as hidden, so the bar that depends on it stays out of the panel.
bool isActionVisible(int id)
{
    const QAction *action = actionById(id);
    return action && action->isVisible();
}
} // namespace

// The bars, the buttons and m_contentLayout have to exist before frameSetup(), which places them
// and, through updateCollapsedState(), already lays them out for the stored settings. The readouts
// are refreshed at the end, so the panel starts with current values instead of waiting for the
// machines' next signals.
StatusPanel::StatusPanel(QWidget *parent)
    : HbDialog(QStringLiteral("DialogStatusPanel"), false, parent)
{
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setFocusPolicy(Qt::StrongFocus);

    state::MachineMicropause_ *micropause = state::MachineMicropause_::instance();
    state::MachineRestBreak_ *restBreak = state::MachineRestBreak_::instance();
    state::MachineDailyLimit_ *dailyLimit = state::MachineDailyLimit_::instance();
    state::SitStandMachine_ *sitStand = state::SitStandMachine_::instance();
    connect(state::MachineDoNotDisturb_::instance(), &HbStateMachine::updated, this,
            &StatusPanel::onDoNotDisturbUpdated);
    connect(micropause, &HbStateMachine::updated, this, &StatusPanel::onMicropauseUpdated);
    connect(micropause, &HbStateMachine::signal, this, &StatusPanel::onMicropauseSignal);
    connect(restBreak, &HbStateMachine::updated, this, &StatusPanel::onRestBreakUpdated);
    connect(restBreak, &HbStateMachine::signal, this, &StatusPanel::onRestBreakSignal);
    connect(dailyLimit, &HbStateMachine::updated, this, &StatusPanel::onDailyLimitUpdated);
    connect(dailyLimit, &HbStateMachine::stateChanged, this, &StatusPanel::onDailyLimitStateChanged);
    connect(sitStand, &HbStateMachine::updated, this, &StatusPanel::onSitStandUpdated);
    connect(sitStand, &HbStateMachine::stateChanged, this, &StatusPanel::onSitStandUpdated);
    connect(this, &QWidget::customContextMenuRequested, this, &StatusPanel::onCustomContextMenuRequested);
    connect(HbSystemSignals_::instance(), &HbSystemSignals_::compositingChanged, this, &StatusPanel::updateFrameType);

    // Window
    const int opacityPercent = store()->setting<int>(HbSetting::STATUS_PANEL_OPACITY);
    // A setting of 80 gives 0.8. The value is kept because enterEvent() raises the window to 1.0
    // and leaveEvent() needs the chosen one to return to.
    m_opacity = opacityPercent / 100.0;
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    m_frameless = true;
    setStaysOnTop(store()->setting<bool>(HbSetting::STATUS_PANEL_ALWAYS_ON_TOP));
    // updateOpacity() applies the same rule when the setting changes; the two have to stay alike.
    setAttribute(Qt::WA_MouseTracking, opacityPercent < 100);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_MacAlwaysShowToolWindow);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setWindowState(Qt::WindowNoState);
    setPositionPolicy(HbDialogPositionPolicy::RESTORE);
    setFallbackPositionPolicy(HbDialogPositionPolicy::TOP_CENTER);
    setStickyEdgePolicy(HbDialogStickyEdgePolicy::ENABLE);
    hideButtonBox();
    setContextMenuPolicy(Qt::CustomContextMenu);
    setWindowOpacity(m_opacity);

    auto *shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+L")), this);
    connect(shortcut, &QShortcut::activated, this, &StatusPanel::onShortcutTroubleshootActivated);

    // Timers
    const auto makeTimer = [this](int msecs, void (StatusPanel::*slot)()) {
        auto *timer = new HbSignal(this);
        timer->setInterval(msecs);
        // The slot pointer is captured by value, since makeTimer's parameter is gone by the time
        // the timer fires.
        timer->callOnTimeout(this, [this, slot] { (this->*slot)(); });
        return timer;
    };
    m_menuCloseTimer = makeTimer(500, &StatusPanel::onContextMenuButtonMenuClose);
    m_menuOpenTimer = makeTimer(200, &StatusPanel::onContextMenuButtonMenuOpen);
    m_hoverCheckTimer = makeTimer(100, &StatusPanel::onStoppedHoverCheck);

    // Buttons
    m_buttonScore = HbWidgetFactory::createActionButton(QStringLiteral("ButtonWellbeingScore"),
                                                        HbAction::VIEW_WELLBEING_REPORT_ONLINE, this);
    m_buttonScore->setUseActionText(false);
    m_buttonScore->setFixedSize(kButtonSize, kButtonSize);
    m_buttonScore->setCursor(Qt::PointingHandCursor);
    m_buttonClose = HbWidgetFactory::createPushButton(QStringLiteral("ButtonClose"), QString(), this);
    connect(m_buttonClose, &QPushButton::clicked, this, &StatusPanel::onButtonCloseClicked);
    // A hidden widget takes no room in a layout, so the button can sit among the bars until it is
    // shown.
    m_buttonClose->hide();
    m_buttonMenu = HbWidgetFactory::createActionButton(QStringLiteral("ButtonMenu"), 0, this);
    connect(m_buttonMenu, &QPushButton::clicked, this, &StatusPanel::onButtonMenuClicked);
    connect(m_buttonMenu, &HbPushButton::entered, this, &StatusPanel::onButtonMenuEntered);
    connect(m_buttonMenu, &HbPushButton::left, this, &StatusPanel::onButtonMenuLeft);
    m_buttonCollapse = HbWidgetFactory::createActionButton(QStringLiteral("ButtonCollapse"), 0, this);
    connect(m_buttonCollapse, &QPushButton::clicked, this, &StatusPanel::onButtonCollapseClicked);

    // Bars
    const auto makeBar = [this](int actionId, const QString &name, const QString &tip) {
        auto *bar = new widget::ButtonProgressBar(actionId, this);
        bar->setObjectName(name);
        bar->setProgressToolTip(tip);
        return bar;
    };
    m_doNotDisturb = makeBar(HbAction::DO_NOT_DISTURB_RESTORE, QStringLiteral("ProgressDoNotDisturb"),
                             tr("Time left until on-screen reminders resume"));
    m_micropause = makeBar(HbAction::DOVETREL_MICROPAUSE_TAKE, QStringLiteral("ProgressMicropause"),
                           tr("Computer use left until next Micro-break"));
    m_restBreak = makeBar(HbAction::DOVETREL_RESTBREAK_TAKE, QStringLiteral("ProgressRestBreak"),
                          tr("Computer use left until next Wellbeing break"));
    m_dailyLimit = makeBar(0, QStringLiteral("ProgressDailyLimit"), tr("Computer use so far today"));
    // Read before the next bar is made, because sitStandActionId() depends on it.
    m_deskAutoAdjust = store()->setting<int>(HbSetting::DESK_AUTO_ADJUST);
    m_sitStand = makeBar(sitStandActionId(), QStringLiteral("ProgressSitStand"),
                         tr("Computer use left until next position change"));
    m_sitStand->button()->setAction(HbAction::SITSTAND_TAKE);

    m_doNotDisturb->button()->setDefaultStateSet(doNotDisturbSet());
    // A break may already be overdue when the panel is created, so the first icon is chosen from
    // the machine and not assumed to be the normal one. The rest break and the daily limit below
    // follow the same rule.
    m_micropause->button()->setDefaultStateSet(micropause->isOverdue() ? micropauseIgnoredSet() : micropauseSet());
    m_restBreak->button()->setDefaultStateSet(restBreak->isOverdue() ? restBreakIgnoredSet() : restBreakSet());
    m_dailyLimit->button()->setDefaultStateSet(dailyLimit->isOverdue() ? dailyLimitOverdueSet() : dailyLimitSet());
    m_sitStand->button()->setDefaultStateSet(sitSet());
    const QAction *doNotDisturb = actionById(HbAction::DO_NOT_DISTURB);
    m_dailyLimit->setToolTip(doNotDisturb && doNotDisturb->isChecked() ? tr("Daily usage (Do not disturb on)")
                                                                        : tr("Daily usage"));
    // This bar was made with action id 0, so its button does not invite a click.
    m_dailyLimit->button()->setHandCursor(false);

    // The keys toward the hidden games are seen before the dialog's own key handling.
    m_gameKeys = new easteregg::GameKeySequence(this);
    installEventFilter(m_gameKeys);
    connect(m_gameKeys, &easteregg::GameKeySequence::completed, this, &StatusPanel::onGameKeySequenceCompleted);

    if (store()->setting<int>(HbSetting::STATUS_PANEL_TYPE) == HbSettingStatusPanelType::BORDERLESS) {
        for (widget::ButtonProgressBar *bar : {m_doNotDisturb, m_micropause, m_restBreak, m_dailyLimit, m_sitStand})
            bar->hideTextBackground();
    }

    m_contentLayout = HbWidgetFactory::createVBoxLayout(0);
    m_contentLayout->setSizeConstraint(QLayout::SetFixedSize);
    setContentLayout(m_contentLayout);
    frameSetup();
    // The panel itself holds the keyboard: a clicked icon taking the focus would eat the Tab
    // that ends the hidden-game sequence.
    for (QWidget *child : findChildren<QWidget *>())
        child->setFocusPolicy(Qt::NoFocus);
    // This may already queue the welcome balloon through shownEvent(). The queued call runs once
    // control is back in the event loop, when the panel is complete.
    show();
    updateButtonsVisibility();
    onDoNotDisturbUpdated();
    onSitStandUpdated();
}

StatusPanel::~StatusPanel()
{
    // Parentless, it would outlive the panel.
    if (m_menu) {
        // Disconnected first, so that deleting the menu calls no slot of a panel that is itself
        // being destroyed.
        m_menu->disconnect(this);
        delete m_menu;
    }
    // Out of the layout in some orientations, where the layout would not delete it.
    if (m_outerLayout && m_outerLayout->indexOf(m_outerSpacer) < 0)
        delete m_outerSpacer;
}

// Picks the action that stands for the sit-stand bar, by priority: an enabled desk reset wins,
// then the auto-adjust variant if the setting is 1, then the plain one. With the reset disabled
// and the setting at 0 the result is SITSTAND_TAKE. The reset action can be enabled or disabled at
// run time, so ask anew instead of storing the answer.
int StatusPanel::sitStandActionId() const
{
    const QAction *reset = actionById(HbAction::SITSTAND_RESET_DESK);
    if (reset && reset->isEnabled())
        return HbAction::SITSTAND_RESET_DESK;
    return m_deskAutoAdjust == 1 ? HbAction::SITSTAND_TAKE_AUTOADJUSTDESK : HbAction::SITSTAND_TAKE;
}

// Style sheet rules that test a property or an object name are evaluated when a widget is
// polished. After changing either, this is what makes the new look appear.
void StatusPanel::repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// Nests the layouts: m_contentLayout holds the frame, the frame's m_outerLayout holds m_barsLayout
// and the two buttons beside it, and m_scoreRow is one cell of m_barsLayout. The guard makes it
// run once; a second pass would replace the spacers and layouts that the other methods hold
// pointers to.
void StatusPanel::frameSetup()
{
    traceEntry("frameSetup");
    if (m_mainFrame)
        return;
    m_mainFrame = HbWidgetFactory::createFrame(QStringLiteral("MainFrame"), this);
    // Lets eventFilter() see the frame's resizes, which is how the window learns that its content
    // has changed size.
    m_mainFrame->installEventFilter(this);
    updateFrameType();
    // Created but not yet placed: updateOrientation() adds it just for the expanded horizontal
    // panel. Outside a layout it belongs to the panel, and the destructor deletes it.
    m_outerSpacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_scoreSpacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_outerLayout = HbWidgetFactory::createHBoxLayout(0);
    m_outerLayout->setSpacing(0);
    m_outerLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_barsLayout = new QBoxLayout(QBoxLayout::LeftToRight);
    m_barsLayout->setContentsMargins(0, 0, 0, 0);
    m_barsLayout->setSpacing(0);
    m_barsLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_scoreRow = HbWidgetFactory::createHBoxLayout(0);

    m_barsLayout->addWidget(m_doNotDisturb);
    m_scoreRow->addWidget(m_buttonScore);
    m_scoreRow->addSpacerItem(m_scoreSpacer);
    m_barsLayout->addLayout(m_scoreRow);
    for (QWidget *widget : {static_cast<QWidget *>(m_micropause), static_cast<QWidget *>(m_restBreak),
                            static_cast<QWidget *>(m_dailyLimit), static_cast<QWidget *>(m_sitStand),
                            static_cast<QWidget *>(m_buttonClose)})
        m_barsLayout->addWidget(widget);
    m_outerLayout->addLayout(m_barsLayout);
    m_outerLayout->addWidget(m_buttonCollapse, 0, Qt::AlignTop);
    m_outerLayout->addWidget(m_buttonMenu, 0, Qt::AlignTop);
    // Setting the layout makes the frame the parent of the bars and buttons in it. They are no
    // longer direct children of the panel.
    m_mainFrame->setLayout(m_outerLayout);
    // Needs all the layouts and spacers above. It also moves the collapse and menu buttons from
    // the places just given to those the stored orientation and collapse state call for.
    updateCollapsedState();
    m_contentLayout->addWidget(m_mainFrame);
}

// updateButtonsVisibility() ends in a forced layout that records the orientation. For a visible
// panel the second call therefore returns at once; a hidden one is laid out again.
void StatusPanel::refresh()
{
    traceEntry("refresh");
    updateButtonsVisibility();
    updateOrientation(false);
}

// Lays the panel out for one of four cases, vertical or horizontal, expanded or collapsed. It
// first returns to a neutral state, with the spacers at zero and the two buttons out of the
// layouts, and then adds what the case needs. Anything a new case changes must therefore be reset
// at the top as well, or it lingers after a switch.
void StatusPanel::updateOrientation(bool force)
{
    traceEntry("updateOrientation");
    const int orientation = store()->setting<int>(HbSetting::STATUS_PANEL_ORIENTATION);
    // The remembered orientation is shared between panels, so a new panel can find it already
    // equal to the setting. Being hidden or forced still gets it laid out.
    if (orientation == s_lastOrientation && isVisible() && !force)
        return;
    s_lastOrientation = orientation;
    m_scoreRow->setSpacing(0);
    // removeItem() does not delete the spacer and does nothing if it is not in the layout, so the
    // spacer can be added again below without ever being there twice.
    m_outerLayout->removeItem(m_outerSpacer);
    m_outerSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_scoreSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    const bool collapsed = store()->setting<bool>(HbSetting::STATUS_PANEL_COLLAPSED);
    // The two buttons move between the layouts: out of all of them first.
    for (QWidget *button : {static_cast<QWidget *>(m_buttonCollapse), static_cast<QWidget *>(m_buttonMenu)}) {
        m_outerLayout->removeWidget(button);
        m_barsLayout->removeWidget(button);
        m_scoreRow->removeWidget(button);
    }
    m_barsLayout->removeWidget(m_doNotDisturb);
    // With the bar taken out, the score row is at index 0, so index 1 puts do-not-disturb right
    // after it and before the other bars.
    m_barsLayout->insertWidget(1, m_doNotDisturb);
    if (orientation == HbSettingStatusPanelOrientation::VERTICAL) {
        if (!collapsed) {
            m_scoreRow->setSpacing(8);
            // The stretch and the right alignment push the collapse button to the far end of the
            // score row, with the menu button after it.
            m_scoreRow->addWidget(m_buttonCollapse, 1, Qt::AlignRight);
            m_scoreRow->addWidget(m_buttonMenu);
        } else {
            // Collapsed, the buttons become the last cells of the bars' own layout and follow its
            // direction. The horizontal case below does the same.
            m_barsLayout->addWidget(m_buttonCollapse);
            m_barsLayout->addWidget(m_buttonMenu);
        }
        // Expanded, the right margin narrows from 8 to 3, because there the menu button ends the
        // score row at that edge.
        m_outerLayout->setContentsMargins(8, 8, collapsed ? 8 : 3, 8);
        m_barsLayout->setDirection(QBoxLayout::TopToBottom);
        m_barsLayout->setSpacing(collapsed ? 5 : 8);
        setProperty("orientation", QStringLiteral("vertical"));
    } else {
        m_outerLayout->setContentsMargins(4, 4, 3, 4);
        if (!collapsed) {
            m_outerLayout->addWidget(m_buttonCollapse, 0, Qt::AlignTop);
            // Expanded and horizontal, the order is bars, collapse button, a gap of 10, menu
            // button. The score spacer sets 25 between the score button and what follows it.
            m_outerSpacer->changeSize(10, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
            m_scoreSpacer->changeSize(25, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
            m_outerLayout->addSpacerItem(m_outerSpacer);
            m_outerLayout->addWidget(m_buttonMenu, 0, Qt::AlignTop);
        } else {
            m_barsLayout->addWidget(m_buttonCollapse);
            m_barsLayout->addWidget(m_buttonMenu);
        }
        m_barsLayout->setDirection(QBoxLayout::LeftToRight);
        m_barsLayout->setSpacing(collapsed ? 10 : 0);
        setProperty("orientation", QStringLiteral("horizontal"));
    }
    // The score spacer was resized while inside this row, and a layout takes in a spacer's new
    // size only after being invalidated.
    m_scoreRow->invalidate();
    // Comes last, so that the orientation property set above is in place when the style is
    // evaluated.
    polishStyle();
}

// repolish() reaches just the widget it is given, while style rules may tie the look of the bars
// and buttons to the panel's orientation and collapsed properties. A newly added styled child has
// to be listed here too.
void StatusPanel::polishStyle()
{
    traceEntry("polishStyle");
    repolish(this);
    m_doNotDisturb->repolish();
    repolish(m_buttonScore);
    repolish(m_buttonMenu);
    repolish(m_buttonCollapse);
    for (widget::ButtonProgressBar *bar : {m_dailyLimit, m_micropause, m_restBreak, m_sitStand})
        bar->repolish();
}

// Applies the stored collapse state: first the property that style rules can test, then the bars,
// then the layout, whose final polish picks the property up.
void StatusPanel::updateCollapsedState()
{
    traceEntry("updateCollapsedState");
    setProperty("collapsed", store()->setting<bool>(HbSetting::STATUS_PANEL_COLLAPSED));
    updateProgressBarsVisibility();
    // Forced, because collapsing leaves the orientation unchanged and updateOrientation() would
    // otherwise return early.
    updateOrientation(true);
}

void StatusPanel::updateProgressBarsVisibility()
{
    traceEntry("updateProgressBarsVisibility");
    repolish(m_buttonCollapse);
    const bool collapsed = store()->setting<bool>(HbSetting::STATUS_PANEL_COLLAPSED);
    // Collapsing hides just the progress part of each bar. Whether a bar shows at all is left to
    // updateButtonsVisibility(), which also counts the visible ones.
    for (widget::ButtonProgressBar *bar : {m_doNotDisturb, m_micropause, m_restBreak, m_dailyLimit, m_sitStand})
        bar->setProgressVisible(!collapsed);
}

// Takes effect at once, even under the pointer, where enterEvent() had raised the window to 1.0. A
// setting of 75 gives 0.75.
void StatusPanel::updateOpacity()
{
    traceEntry("updateOpacity");
    const int percent = store()->setting<int>(HbSetting::STATUS_PANEL_OPACITY);
    m_opacity = percent / 100.0;
    setWindowOpacity(m_opacity);
    setAttribute(Qt::WA_MouseTracking, percent < 100);
}

void StatusPanel::updateFrameType()
{
    traceEntry("updateFrameType");
    // Without a compositor the window system shows the translucent window's unpainted parts
    // black, under the readouts' text: the panel keeps its background there.
    const bool background =
        store()->setting<int>(HbSetting::STATUS_PANEL_TYPE) == HbSettingStatusPanelType::TOOLWINDOW
        || !HbSystemSignals_::instance()->isCompositing();
    // The object name serves as the style sheet's selector for the frame, so switching the look
    // means renaming the frame and polishing it again.
    m_mainFrame->setObjectName(background ? QStringLiteral("FrameBackground") : QStringLiteral("FrameNone"));
    repolish(m_mainFrame);
}

// Decides which bars and buttons show, from the display options, the visibility of their actions
// and the do-not-disturb state. It compares the counts before and after to see whether the window
// needs its size and position corrected, then lays the panel out again in any case.
void StatusPanel::updateButtonsVisibility()
{
    traceEntry("updateButtonsVisibility");
    const auto options =
        HbStatusPanelDisplay::Options::fromInt(store()->setting<int>(HbSetting::STATUS_PANEL_DISPLAY_OPTIONS));
    // Counted before anything changes. isVisibleTo() asks whether the button would show with the
    // panel; isVisible() would be false for each of them while the panel itself is hidden.
    const int buttonsBefore = int(m_buttonClose->isVisibleTo(this)) + int(m_buttonScore->isVisibleTo(this));
    const int attributes = store()->currentState<int>(HbCurrentState::MODULE_ATTRIBUTES);
    const QSharedPointer<HbCategoryRatings> ratings = store()->loadCategoryRatings();

    if (!options.testFlag(HbStatusPanelDisplay::DASHBOARD))
        m_buttonScore->hide();
    else if (attributes & HbModuleAttribute::SHOW_BREAKSANDEXERCISEREMINDERS)
        m_buttonScore->show();
    updateWellbeingScore(ratings->overallScore);

    const QList<widget::ButtonProgressBar *> bars{m_doNotDisturb, m_micropause, m_restBreak, m_dailyLimit,
                                                  m_sitStand};
    const auto countVisible = [this, &bars] {
        int count = 0;
        for (const widget::ButtonProgressBar *bar : bars)
            count += bar->isVisibleTo(this) ? 1 : 0;
        return count;
    };
    const int barsBefore = countVisible();

    m_micropause->setVisible(isActionVisible(HbAction::DOVETREL_MICROPAUSE_TAKE)
                             && options.testFlag(HbStatusPanelDisplay::MICROPAUSE));
    m_restBreak->setVisible(isActionVisible(HbAction::DOVETREL_RESTBREAK_TAKE)
                            && options.testFlag(HbStatusPanelDisplay::RESTBREAK));
    // The daily limit has no action of its own, so it follows the visibility of the micropause
    // action together with its own display option.
    m_dailyLimit->setVisible(isActionVisible(HbAction::DOVETREL_MICROPAUSE_TAKE)
                             && options.testFlag(HbStatusPanelDisplay::DAILYLIMIT));
    const bool sitStandWasVisible = m_sitStand->isVisibleTo(this);
    m_sitStand->setVisible(isActionVisible(sitStandActionId()) && options.testFlag(HbStatusPanelDisplay::SITSTAND));
    // A bar that has just appeared is filled at once, or it would show an old readout until the
    // machine's next signal.
    if (!sitStandWasVisible && m_sitStand->isVisibleTo(this))
        onSitStandUpdated();
    const bool doNotDisturb =
        state::MachineDoNotDisturb_::instance()->currentStateId() == StateMachineDoNotDisturbState::DO_NOT_DISTURB;
    // No display option applies here: this bar shows exactly while the machine is in its
    // do-not-disturb state.
    m_doNotDisturb->setVisible(doNotDisturb);
    if (doNotDisturb)
        onDoNotDisturbUpdated();

    const int barsAfter = countVisible();
    // Without bars there is nothing to collapse, so the button goes too.
    m_buttonCollapse->setVisible(barsAfter > 0);
    const int buttonsAfter = int(m_buttonClose->isVisibleTo(this)) + int(m_buttonScore->isVisibleTo(this));
    // With four bars showing and do-not-disturb switched on, the count goes from 4 to 5 and a
    // correction is scheduled. Equal counts schedule none.
    if (barsAfter != barsBefore || buttonsAfter != buttonsBefore)
        scheduleSizeAndPositionCorrection();
    updateCollapsedState();
}

void StatusPanel::onButtonCollapseClicked()
{
    // Stored first, because updateCollapsedState() and the methods it calls read the setting and
    // take no argument.
    store()->setSetting(HbSetting::STATUS_PANEL_COLLAPSED, !store()->setting<bool>(HbSetting::STATUS_PANEL_COLLAPSED));
    updateCollapsedState();
    // The saved position again, for the panel's new size.
    QMetaObject::invokeMethod(this, [this] { restoreWidgetGeometry(); }, Qt::QueuedConnection);
}

void StatusPanel::onButtonCloseClicked()
{
    // The button asks for the panel to be hidden and does not close the window itself.
    triggerActionLater(HbAction::HIDE_STATUSPANEL_REQUEST, 1);
}

void StatusPanel::onShortcutTroubleshootActivated()
{
    triggerActionLater(HbAction::SEND_SUPPORT_EMAIL, 1);
}

void StatusPanel::adjustToScreen()
{
    adjustSize();
    // After adjustSize(), so that the frame's size has the last word before the position is
    // corrected.
    fitToFrame();
    scheduleSizeAndPositionCorrection();
}

// Climbs from the frame's parent up to the panel, redoing each layout on the way, and then fixes
// the window to the frame's minimum size hint.
void StatusPanel::fitToFrame()
{
    // The fixed-size layouts between the frame and the window take the frame's size at once:
    // left to their own requests, one of them kept its last size, and the window with it.
    for (QWidget *widget = m_mainFrame->parentWidget(); widget; widget = widget->parentWidget()) {
        if (QLayout *layout = widget->layout()) {
            // activate() skips a layout that is not marked as changed, so each one is invalidated
            // first.
            layout->invalidate();
            layout->activate();
        }
        // Tested after the layout step, so the panel's own layout is included and nothing above
        // the panel is touched.
        if (widget == this)
            break;
    }
    HbDialog::setFixedSize(m_mainFrame->minimumSizeHint());
}

// The size comparison keeps this from going round in circles: once fitToFrame() has given the
// window the frame's hint, a further resize of the frame finds the two equal and does nothing. The
// event itself is still passed on.
bool StatusPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The window follows its frame as bars come and go: left larger, it would show beside the
    // frame what nothing paints (black where no compositor runs) until something else sized it.
    if (watched == m_mainFrame && event->type() == QEvent::Resize && m_mainFrame->minimumSizeHint() != size())
        fitToFrame();
    return HbDialog::eventFilter(watched, event);
}

void StatusPanel::movedEvent(bool movedByUser)
{
    HbDialog::movedEvent(movedByUser);
    if (HbBalloonToolTip::isToolTipShown())
        HbBalloonToolTip::moveToolTip(pos() + kBalloonOffset);
}

void StatusPanel::resizeEvent(QResizeEvent *event)
{
    HbDialog::resizeEvent(event);
    // The first resize carries no valid old size and is skipped. After that just the width
    // matters: from 200x40 to 200x60 schedules nothing, from 200 to 260 wide does.
    if (isVisible() && event->oldSize().isValid() && event->oldSize().width() != event->size().width())
        scheduleSizeAndPositionCorrection();
}

void StatusPanel::mousePressEvent(QMouseEvent *event)
{
    // A press cancels a pending opening or closing of the menu as well as the menu itself, so that
    // no timer started by hovering brings it up during a drag.
    m_menuCloseTimer->stop();
    m_menuOpenTimer->stop();
    closeMenu();
    HbDialog::mousePressEvent(event);
}

void StatusPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Accepted and not handed to HbDialog, so the double click ends here.
    event->accept();
    triggerActionLater(HbAction::SHOW_DIALOG_MAIN, 1);
}

void StatusPanel::enterEvent(QEnterEvent *event)
{
    HbDialog::enterEvent(event);
    // Fully opaque while the pointer is over the panel; leaveEvent() goes back to m_opacity.
    setWindowOpacity(1.0);
}

void StatusPanel::leaveEvent(QEvent *event)
{
    HbDialog::leaveEvent(event);
    setWindowOpacity(m_opacity);
}

// spontaneous() is true for a close that comes from the window system and false for close() called
// by the program, which goes through to HbDialog.
void StatusPanel::closeEvent(QCloseEvent *event)
{
    // Only the controller ends the panel; the window system's close is refused.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    HbDialog::closeEvent(event);
}

// Follows whether a modal window blocks the panel. A welcome balloon that is open at that moment
// is taken down and marked as waiting, then offered again when the block ends.
bool StatusPanel::event(QEvent *event)
{
    if (event->type() == QEvent::WindowBlocked) {
        m_blocked = true;
        const HbBalloonToolTip *balloon = HbBalloonToolTip::current();
        // The welcome balloon is recognised by the object name of its tour button, which must
        // match the one given in onShowTooltip(). Other balloons are left alone.
        if (balloon && balloon->findChild<QPushButton *>(QStringLiteral("StatusPanelTooltipButtonTour"))) {
            HbBalloonToolTip::hideToolTip();
            m_welcomeWaiting = true;
        }
    } else if (event->type() == QEvent::WindowUnblocked) {
        m_blocked = false;
        // The waiting flag is not cleared here. onShowTooltip() sets it anew from m_blocked, so if
        // another modal window opens before the queued call runs, the balloon simply waits once
        // more.
        if (m_welcomeWaiting)
            QMetaObject::invokeMethod(this, &StatusPanel::onShowTooltip, Qt::QueuedConnection);
    }
    return HbDialog::event(event);
}

void StatusPanel::shownEvent()
{
    HbDialog::shownEvent();
    // The only invitation to the tour: once per run, at the first showing before it was taken.
    if (s_welcomeOffered || store()->setting<bool>(HbSetting::ONBOARDING_COMPLETED))
        return;
    // Set now and not when the balloon opens, so that a second showing before the queued call does
    // not offer it again.
    s_welcomeOffered = true;
    // Queued: the panel has its place on screen by then.
    QMetaObject::invokeMethod(this, &StatusPanel::onShowTooltip, Qt::QueuedConnection);
}

void StatusPanel::onGameKeySequenceCompleted()
{
    const int orientation = store()->setting<int>(HbSetting::STATUS_PANEL_ORIENTATION);
    auto *game = new EasterEgg(EasterEgg::isWormFor(orientation), this);
    // Modal without a loop of its own: this runs inside the panel's key filter, and the
    // panel may be removed while the game is open (the game then goes with it).
    game->setWindowModality(Qt::ApplicationModal);
    game->show();
}

void StatusPanel::onShowTooltip()
{
    // Checked here as well as in shownEvent(), because this runs queued: another balloon may have
    // opened or the tour may have been completed in the meantime.
    if (HbBalloonToolTip::isToolTipShown() || store()->setting<bool>(HbSetting::ONBOARDING_COMPLETED))
        return;
    // Blocked (by the sit-stand set-up wizard at a first start), its buttons would take no
    // click; it comes when the panel is unblocked.
    m_welcomeWaiting = m_blocked;
    if (m_welcomeWaiting) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Welcome balloon waits for a modal window."));
        return;
    }
    QVBoxLayout *content = HbWidgetFactory::createVBoxLayout(0);
    // The labels and buttons are made without a parent; they get one when the balloon takes over
    // the content layout.
    content->addWidget(HbWidgetFactory::createLabelTitleUnnamed(tr("Welcome to Quillmaren"), nullptr));
    content->addSpacing(15);
    HbLabelText *text = HbWidgetFactory::createLabelTextUnnamed(
        tr("The Quillmaren app works with you to safeguard your health and wellbeing while working at a "
           "computer.\n\nClick below to take the tour and see how it works."),
        nullptr);
    text->setWordWrap(true);
    text->setFixedWidth(300);
    content->addWidget(text);
    content->addSpacing(20);
    QHBoxLayout *buttons = HbWidgetFactory::createHBoxLayout(0);
    HbPushButton *tour =
        HbWidgetFactory::createActionButton(QStringLiteral("StatusPanelTooltipButtonTour"), 0, nullptr);
    tour->setText(tr("Take tour"));
    HbPushButton *later =
        HbWidgetFactory::createActionButton(QStringLiteral("StatusPanelTooltipButtonLater"), 0, nullptr);
    later->setText(tr("Later"));
    connect(tour, &QPushButton::clicked, this, &StatusPanel::onStatusPanelTooltipButtonTourClicked);
    connect(later, &QPushButton::clicked, this, &StatusPanel::onStatusPanelTooltipButtonLaterClicked);
    buttons->addWidget(tour);
    buttons->addWidget(later);
    content->addLayout(buttons);
    HbBalloonToolTip::showToolTip(pos() + kBalloonOffset, content, this);
}

void StatusPanel::onDontShowTooltip()
{
    HbBalloonToolTip::hideToolTip();
}

// Leaves ONBOARDING_COMPLETED as it is. s_welcomeOffered keeps the invitation away for the rest of
// this run, and the next run can offer it again.
void StatusPanel::onStatusPanelTooltipButtonLaterClicked()
{
    HbBalloonToolTip::hideToolTip();
}

// Starting the tour does not mark it as completed here, so unless that setting is written
// elsewhere, the invitation returns in the next run.
void StatusPanel::onStatusPanelTooltipButtonTourClicked()
{
    triggerActionLater(HbAction::SHOW_ONBOARDING, 1);
    HbBalloonToolTip::hideToolTip();
}

} // namespace gui::dialog
