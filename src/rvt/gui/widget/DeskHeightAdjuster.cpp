// SPDX-License-Identifier: MIT
#include "rvt/gui/widget/DeskHeightAdjuster.h"

#include "core/HbHelpers.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbClickableLabel.h"
#include "gui/framework/HbClickableLabelState.h"
#include "gui/framework/HbLabelSubTitle.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/desk/Controller.h"
#include "rvt/gui/Images.h"
#include "rvt/gui/utility/DeskHelper.h"
#include "rvt/gui/widget/PushButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace rvt::gui::widget {

namespace {
// Written with double colons, unlike the other classes' categories.
const QString kCategory = QStringLiteral("rvt::gui::widget::DeskHeightAdjuster");
constexpr int kMoveIntervalMs = 20;   // the gadget keeps moving while commands arrive
constexpr int kSittingImage = 313;
constexpr int kStandingImage = 314;

void logEntry(const char *method)
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("DeskHeightAdjuster::%1 ()").arg(QLatin1String(method)));
}

// The guidance is plain Latin-1 text that setTexts() decodes with QString::fromLatin1, without
// tr(). A character outside Latin-1, such as a curly quote, would come out as several wrong ones.
const char kSittingConnected[] =
    "Adjust your seat height so your feet rest flat on the floor and your knees are bent 90-110 degrees. Note you "
    "shouldn't need a footrest when using a sit-stand workstation.\n\nMove in so your stomach is touching the desktop "
    "edge.Sit upright or lean back slightly and rest your forearms on the desktop (or on your chair arm rests).\n\nAre "
    "your shoulders raised? Move the workstation lower.\n\nAre you leaning down to reach your keyboard? Move the "
    "workstation higher.\n\n";
const char kSittingSteps[] =
    "Follow the steps below to set your workstation at the correct sitting height.\n\nFirst adjust your seat height so "
    "your feet are resting flat on the floor and your knees are at about right angles.\n\nNow raise or lower your "
    "workstation so your desk surface (or keyboard tray) is about elbow height. Your forearms should be able to rest "
    "on the desk surface when your elbows are bent to a right angle.\n\n";
const char kStandingConnected[] =
    "Stand with your feet about shoulder width apart and your knees relaxed. Rest your forearms on the desktop so your "
    "elbows are bent 90-110 degrees.\n\nEnsure your back is straight and your shoulders are relaxed.\n\nAre your "
    "shoulders raised? Move the workstation lower.\n\nAre you bending over to reach the desktop? Move the workstation "
    "higher.\n\n";
const char kStandingSteps[] =
    "Follow the steps below to set your workstation at the correct standing height.\n\nFirst stand with your feet "
    "about shoulder width apart and your knees relaxed.\n\nNow raise your workstation so your desk surface or keyboard "
    "tray is about elbow height. Once again your forearms should be able to rest on the desk surface when your elbows "
    "are bent to a right angle.\n\n";
const char kNoSave[] = "Current workstation height cannot be saved.\n\nMove your workstation to a valid height.\n\n";
const char kClickToSwap[] = "Click to swap";
const char kMoveToSitting[] = "Move your workstation to a valid sitting height to enable";
const char kMoveToStanding[] = "Move your workstation to a valid standing height to enable";

// The label belongs to the parent given here, so no one deletes it by hand. It gets its state only
// later, from refresh().
HbClickableLabel *picture(int imageId, QWidget *parent)
{
    auto *label = new HbClickableLabel(parent);
    label->setPixmap(QPixmap(rvt::gui::imagePath(quint16(imageId))));
    return label;
}
} // namespace

// A choosing adjuster starts with sitting selected (1), which holds while both heights can be
// saved; only the standing form starts at 2. m_frame has to come before the buttons and the height
// label, which take it as their parent. Nothing here calls refresh(), so the title, the guidance
// and the picture states are first filled in by a call to refresh() or by the controller's first
// heightChanged.
DeskHeightAdjuster::DeskHeightAdjuster(int form, bool firstSetup, QWidget *parent)
    : QWidget(parent)
    , m_form(form)
    , m_firstSetup(firstSetup)
    , m_selected(form == Standing ? 2 : 1)
    , m_moveTimer(new HbSignal(this))
    , m_title(HbWidgetFactory::createLabelSubTitle(QStringLiteral("Title"), QString(), this))
    , m_description(HbWidgetFactory::createEmptyLabelText(this))
    , m_frame(HbWidgetFactory::createFrameUnnamed(this))
    , m_up(new PushButton(m_frame))
    , m_down(new PushButton(m_frame))
    , m_height(HbWidgetFactory::createLabel(QStringLiteral("LabelPosition"), QString(), m_frame))
{
    setObjectName(QStringLiteral("SitStandDeskHeightAdjuster"));
    // The arrow keys are handled by this widget itself, so it must be able to take the focus by
    // Tab and by click; its two buttons never take it.
    setFocusPolicy(Qt::StrongFocus);
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           form == Sitting ? QStringLiteral("-> SITTING") : form == Standing ? QStringLiteral("-> STANDING")
                                                                           : QStringLiteral("-> UNKNOWN"));
    m_up->setObjectName(QStringLiteral("ButtonUp"));
    m_down->setObjectName(QStringLiteral("ButtonDown"));
    // A fixed width keeps the row from shifting as the height text grows or shrinks during a move.
    m_height->setFixedWidth(100);
    m_description->setWordWrap(true);
    // Held to the title: should the guidance ever get less height than its lines need, the
    // blank lines at its end go first, never its first line.
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The single-posture forms use only the first picture, so in the standing form it has to carry
    // the standing image; refresh() then sets the state of that one alone.
    m_picture1 = picture(form == Standing ? kStandingImage : kSittingImage, this);
    m_picture2 = picture(kStandingImage, this);
    // Outside the choosing form the second picture is in no layout. Left unhidden, it would appear
    // with its parent at the top left corner, over the title.
    if (form != Choosing)
        m_picture2->hide();
    // The timer has to repeat: each timeout sends one move command, and the desk needs a stream of
    // them for as long as the button is held.
    m_moveTimer->setSingleShot(false);
    m_moveTimer->setInterval(kMoveIntervalMs);

    QVBoxLayout *buttons = HbWidgetFactory::createVBoxLayout(0);
    buttons->addWidget(m_up);
    buttons->addSpacing(10);
    buttons->addWidget(m_down);
    QHBoxLayout *frameLayout = HbWidgetFactory::createHBoxLayout(0);
    frameLayout->addLayout(buttons);
    frameLayout->addWidget(m_height);
    m_frame->setLayout(frameLayout);
    QVBoxLayout *column = HbWidgetFactory::createVBoxLayout(0);
    column->addStretch(1);
    column->addWidget(m_frame);
    column->addStretch(1);
    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    if (form == Choosing) {
        row->addLayout(column);
        row->addWidget(m_picture1);
        row->addWidget(m_picture2);
    } else {
        row->addStretch(1);
        row->addLayout(column);
        row->addSpacing(30);
        row->addWidget(m_picture1);
        row->addStretch(1);
    }
    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->addWidget(m_title);
    layout->addSpacing(15);
    layout->addWidget(m_description);
    layout->addLayout(row);
    setLayout(layout);

    // Press and release are connected rather than clicked, which comes only after the button is
    // let go and so could not drive a move that lasts as long as the hold.
    connect(m_up, &PushButton::mousePressed, this, &DeskHeightAdjuster::onButtonUpPressed);
    connect(m_down, &PushButton::mousePressed, this, &DeskHeightAdjuster::onButtonDownPressed);
    connect(m_up, &PushButton::mouseReleased, this, &DeskHeightAdjuster::onButtonReleased);
    connect(m_down, &PushButton::mouseReleased, this, &DeskHeightAdjuster::onButtonReleased);
    // Each height change leads to a full refresh(), so the pictures and texts switch by themselves
    // as the desk passes into or out of a range that can be saved.
    connect(desk::Controller_::instance(), &desk::Controller_::heightChanged, this,
            &DeskHeightAdjuster::onDeskPositionChanged);
    m_moveTimer->callOnTimeout(this, [this] { onTimerMoveTimeout(); });
    connect(m_picture1, &HbClickableLabel::clicked, this, &DeskHeightAdjuster::onLabelImage1Clicked);
    connect(m_picture2, &HbClickableLabel::clicked, this, &DeskHeightAdjuster::onLabelImage2Clicked);
}

// The check on m_direction means that an adjuster with no move of its own goes away without
// sending the shared controller a stop.
DeskHeightAdjuster::~DeskHeightAdjuster()
{
    // A button held while the page goes is never released here.
    if (m_direction != None)
        stopDesk();
}

int DeskHeightAdjuster::value() const
{
    logEntry("value");
    return desk::Controller_::instance()->height();
}

// No command is sent from here: the first goes out when the timer fires, about 20 ms later, and a
// hold of one second gives about 50. A button let go sooner sends only the stop. Calling this
// during a move just replaces the direction, with no stop in between.
void DeskHeightAdjuster::moveDesk(int direction)
{
    logEntry("moveDesk");
    m_direction = direction;
    m_moveTimer->start();
}

// The direction is cleared first, so a timeout arriving before the timer is stopped finds None and
// sends no further move command after the stop.
void DeskHeightAdjuster::stopDesk()
{
    logEntry("stopDesk");
    m_direction = None;
    desk::Controller_::instance()->stop({}, {});
    m_moveTimer->stop();
}

void DeskHeightAdjuster::onButtonUpPressed()
{
    logEntry("onButtonUpPressed");
    moveDesk(Up);
}

void DeskHeightAdjuster::onButtonDownPressed()
{
    logEntry("onButtonDownPressed");
    moveDesk(Down);
}

void DeskHeightAdjuster::onButtonReleased()
{
    logEntry("onButtonReleased");
    stopDesk();
}

// Reads the direction anew at each tick, so a change made by moveDesk() takes effect with the next
// command; with None nothing is sent.
void DeskHeightAdjuster::onTimerMoveTimeout()
{
    logEntry("onTimerMoveTimeout");
    desk::Controller_ *controller = desk::Controller_::instance();
    if (m_direction == Up)
        controller->moveUp({}, {});
    else if (m_direction == Down)
        controller->moveDown({}, {});
}

// The base class ignores the key event, so a first press goes on to the parent widget even when it
// started a move. A repeated press returns early and stays accepted, so it ends here.
void DeskHeightAdjuster::keyPressEvent(QKeyEvent *event)
{
    logEntry("keyPressEvent");
    // Holding a key repeats its press: the move already runs.
    if (event->isAutoRepeat())
        return;
    if (event->key() == Qt::Key_Up)
        moveDesk(Up);
    else if (event->key() == Qt::Key_Down)
        moveDesk(Down);
    QWidget::keyPressEvent(event);
}

// Some platforms send a release with each auto-repeat as well; acting on those would stop the desk
// while the key is still held. The release of either arrow ends the move, whichever key began it:
// with Up held, pressing and releasing Down stops the desk.
void DeskHeightAdjuster::keyReleaseEvent(QKeyEvent *event)
{
    logEntry("keyReleaseEvent");
    const int key = event->key();
    if (!event->isAutoRepeat() && (key == Qt::Key_Space || key == Qt::Key_Up || key == Qt::Key_Down))
        stopDesk();
    QWidget::keyReleaseEvent(event);
}

void DeskHeightAdjuster::focusOutEvent(QFocusEvent *event)
{
    logEntry("focusOutEvent");
    // A key or button released elsewhere would never stop the desk.
    stopDesk();
    QWidget::focusOutEvent(event);
}

void DeskHeightAdjuster::hideEvent(QHideEvent *event)
{
    logEntry("hideEvent");
    // A hidden adjuster hears no release, and not always a focus-out: the held move ends here.
    if (m_direction != None)
        stopDesk();
    QWidget::hideEvent(event);
}

void DeskHeightAdjuster::onDeskPositionChanged()
{
    logEntry("onDeskPositionChanged");
    refresh();
}

// Safe to call at any time and as often as wanted, as it rebuilds everything from the controller,
// the helper and m_selected. In the choosing form it also emits one of the selection signals
// through choose().
void DeskHeightAdjuster::refresh()
{
    logEntry("refresh");
    const desk::Controller_ *controller = desk::Controller_::instance();
    // Without a connection the height and the buttons go together, while the pictures and texts
    // below are still updated.
    m_frame->setVisible(controller->isConnected());
    // A connected desk that lacks this feature still shows its height, but offers no buttons.
    const bool control = controller->hasFeature(desk::HbFeature::POSITION_CONTROL);
    m_up->setVisible(control);
    m_down->setVisible(control);
    updateHeightLabel();
    const utility::DeskHelper_ *helper = utility::DeskHelper_::instance();
    if (m_form == Choosing) {
        choose();
    } else if (m_form == Sitting) {
        const bool savable = helper->sittingHeightSavable();
        // In the single-posture forms SELECTED only says that the present height can be saved; a
        // click on the picture changes nothing there.
        m_picture1->setState(savable ? HbClickableLabelState::SELECTED : HbClickableLabelState::DISABLED);
        setTexts(savable ? SittingTexts : NoSaveTexts);
    } else {
        const bool savable = helper->standingHeightSavable();
        m_picture1->setState(savable ? HbClickableLabelState::SELECTED : HbClickableLabelState::DISABLED);
        setTexts(savable ? StandingTexts : NoSaveTexts);
    }
}

// The unit setting is read at each call, so a changed unit shows from the next refresh() on.
void DeskHeightAdjuster::updateHeightLabel()
{
    m_height->setText(deskHeightText(value(), HbDataStore_::instance()->setting<int>(HbSetting::DISPLAY_UNIT) != 0));
}

// Settles m_selected from what the present height allows, then updates the texts and emits the
// matching signal. This happens at every refresh, not just when the selection changes, so
// connected slots must cope with repeats. Forced selections stick: if the user picked standing (2)
// and the desk goes down to where only sitting can be saved, m_selected becomes 1 and stays 1 when
// both are possible again.
void DeskHeightAdjuster::choose()
{
    const utility::DeskHelper_ *helper = utility::DeskHelper_::instance();
    const bool sitting = helper->sittingHeightSavable();
    const bool standing = helper->standingHeightSavable();
    const QString swap = QString::fromLatin1(kClickToSwap);
    // Only here does the user's pick count, as the height suits both postures; the other branches
    // overrule it.
    if (sitting && standing) {
        const bool standingChosen = m_selected == 2;
        m_picture1->setState(standingChosen ? HbClickableLabelState::ENABLED : HbClickableLabelState::SELECTED);
        m_picture1->setToolTip(standingChosen ? swap : QString());
        m_picture2->setState(standingChosen ? HbClickableLabelState::SELECTED : HbClickableLabelState::ENABLED);
        m_picture2->setToolTip(standingChosen ? QString() : swap);
        // Turns a 0, left from a height that suited neither posture, into sitting, the default.
        m_selected = standingChosen ? 2 : 1;
    } else if (sitting) {
        m_picture1->setState(HbClickableLabelState::SELECTED);
        m_picture1->setToolTip(QString());
        m_picture2->setState(HbClickableLabelState::DISABLED);
        m_picture2->setToolTip(QString::fromLatin1(kMoveToStanding));
        m_selected = 1;
    } else if (standing) {
        m_picture1->setState(HbClickableLabelState::DISABLED);
        m_picture1->setToolTip(QString::fromLatin1(kMoveToSitting));
        m_picture2->setState(HbClickableLabelState::SELECTED);
        m_picture2->setToolTip(QString());
        m_selected = 2;
    } else {
        m_picture1->setState(HbClickableLabelState::DISABLED);
        m_picture1->setToolTip(QString::fromLatin1(kMoveToSitting));
        m_picture2->setState(HbClickableLabelState::DISABLED);
        m_picture2->setToolTip(QString::fromLatin1(kMoveToStanding));
        m_selected = 0;
    }
    // The texts go with the selection just made; without one the no-save texts carry the standing title.
    if (m_selected == 1) {
        // The signal comes last, so a slot that reads selectedPosition() or the accessible name
        // finds the new values.
        setTexts(SittingTexts);
        emit sittingSelected();
    } else if (m_selected == 2) {
        setTexts(StandingTexts);
        emit standingSelected();
    } else {
        setTexts(NoSaveTexts);
        emit unknownSelected();
    }
}

// Relies on m_selected being settled already, which is why choose() calls it after picking. In the
// single-posture forms m_selected keeps its value from the constructor.
void DeskHeightAdjuster::setTexts(Texts texts)
{
    const bool connected = desk::Controller_::instance()->isConnected();
    // With a height that cannot be saved, the sitting form still has m_selected at 1 and so keeps
    // its sitting title.
    const bool sittingTitle = texts == SittingTexts || (texts == NoSaveTexts && m_selected == 1);
    if (sittingTitle)
        m_title->setText(m_firstSetup ? QStringLiteral("Set sitting height") : QStringLiteral("Edit sitting height"));
    else
        m_title->setText(m_firstSetup ? QStringLiteral("Set standing height") : QStringLiteral("Edit standing height"));
    const char *description = kNoSave;
    if (texts == SittingTexts)
        description = connected ? kSittingConnected : kSittingSteps;
    else if (texts == StandingTexts)
        description = connected ? kStandingConnected : kStandingSteps;
    m_description->setText(QString::fromLatin1(description));
    // The focus rests on the adjuster and not on the label, so a screen reader gets the guidance
    // through this widget's name.
    setAccessibleName(m_description->text());
}

// The pick is only a request, which choose() may overrule: where only standing can be saved, the 1
// set here is back at 2 once refresh() returns. The log names selectSitting, so search for that
// and not for the slot.
void DeskHeightAdjuster::onLabelImage1Clicked()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("DeskHeightAdjuster::selectSitting ()"));
    if (m_form != Choosing)
        return;
    m_selected = 1;
    refresh();
}

// Mirrors the slot above: the 2 set here lasts only if the standing height can be saved, otherwise
// choose() replaces it with 1 or 0.
void DeskHeightAdjuster::onLabelImage2Clicked()
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("DeskHeightAdjuster::selectStanding ()"));
    if (m_form != Choosing)
        return;
    m_selected = 2;
    refresh();
}

} // namespace rvt::gui::widget
