// SPDX-License-Identifier: MIT
#include "gui/framework/HbDialog.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "core/HbSystemSignals.h"
#include "gui/framework/HbButtonBox.h"
#include "gui/framework/HbLabelTitle.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbScreenBlackout.h"
#include "gui/framework/HbSvgButton.h"
#include "gui/framework/HbWidgetFactory.h"
#include "gui/framework/detail/HbWindowShape.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QWindow>

#include <utility>

namespace {
// Runs the window side of a dialog: its frame and title bar, dragging, screen changes, closing,
// and its hold on the shared screen blackout. Handlers often only set a flag or start a timer, and
// the work follows from the event loop, as with the size and position correction after a show or a
// drag. Whether m_titleBar is null decides between buttons of its own and window flags.
// m_blackoutShown means that this dialog holds the blackout; it is cleared before each hide call,
// so one show is given back once.
const QString kCategory = QStringLiteral("gui.Dialog");
constexpr int kBlackoutRefreshDelay = 100;     // ms after the last screen change
constexpr int kBlackoutRefreshHidden = 1500;   // ms the dialog stays hidden meanwhile
constexpr int kCorrectionDelay = 50;
constexpr int kDragInterval = 10;
constexpr int kScreenChangeQuiet = 250;
constexpr int kDragFallbackDelay = 250;
constexpr int kNativeTitleHeight = 30;         // where a non-client press starts a drag

// The slot is a SLOT() string looked up by name at run time, so renaming a slot still compiles but
// breaks its timer. A null slot gives a timer that is only asked whether it is running, as
// m_screenChangeTimer is.
HbSignal *makeTimer(QObject *owner, int msecs, const char *slot)
{
    auto *timer = new HbSignal(owner);
    timer->setInterval(msecs);
    if (slot)
        timer->connectTimeout(owner, slot);
    return timer;
}
} // namespace

HbDialog::HbDialog(const QString &objectName, QWidget *parent)
    : HbDialog(objectName, false, parent)
{
}

HbDialog::HbDialog(const QString &objectName, bool customTitleBar, QWidget *parent)
    : QDialog(parent)
{
    m_blackoutTimer = makeTimer(this, kBlackoutRefreshDelay, SLOT(onBlackoutUpdate()));
    m_correctionTimer = makeTimer(this, kCorrectionDelay, SLOT(onCorrectSizeAndPosition()));
    m_dragTimer = makeTimer(this, kDragInterval, SLOT(onDragMove()));
    m_screenChangeTimer = makeTimer(this, kScreenChangeQuiet, nullptr);
    m_dragFallbackTimer = makeTimer(this, kDragFallbackDelay, SLOT(onNonCustomDragFallbackCorrection()));
    m_refreshFinishTimer = makeTimer(this, kBlackoutRefreshHidden, SLOT(onBlackoutUpdateFinished()));

    HbLogger_::instance()->log(HbLogLevel::INFO, kCategory, QStringLiteral("Initializing dialog => %1.").arg(objectName));
    setMinimumSize(100, 100);
    setObjectName(objectName);
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setWindowState(Qt::WindowNoState);

    if (customTitleBar) {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
        buildTitleBar();
        m_closeButton->setVisible(true);
    } else {
        setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
        setWindowTitle(QString());
    }
    // Must follow the branch above: with a custom title bar these calls hide its buttons, which
    // have to exist by now; otherwise they take the window flags back.
    setMinimizeButtonVisible(false);
    setMaximizeButtonVisible(false);

    m_content = HbWidgetFactory::createFrame(QStringLiteral("Content"), this);
    m_buttonBox = HbWidgetFactory::createButtonBox(QStringLiteral("ButtonBox"), this);
    // Stays hidden while empty; addButtonBoxWidget shows it with the first widget.
    m_buttonBox->hide();
    m_frame = HbWidgetFactory::createFrame(QStringLiteral("Frame"), this);

    QVBoxLayout *frameLayout = HbWidgetFactory::createVBoxLayout(0);
    if (m_titleBar)
        frameLayout->addWidget(m_titleBar);
    frameLayout->addWidget(m_content, 1);
    frameLayout->addWidget(m_buttonBox);
    m_frame->setLayout(frameLayout);

    QVBoxLayout *dialogLayout = HbWidgetFactory::createVBoxLayout(0);
    dialogLayout->addWidget(m_frame);
    setLayout(dialogLayout);
}

HbDialog::~HbDialog()
{
    HB_TRACE(kCategory, QStringLiteral("HbDialog::~HbDialog () => %1").arg(objectName()));
    // The hide handler no longer runs once the dialog is gone: give the show back here,
    // or the screens would stay covered.
    if (m_blackoutShown) {
        m_blackoutShown = false;
        HbScreenBlackout_::instance()->hide(false);
    }
}

void HbDialog::buildTitleBar()
{
    m_titleBar = HbWidgetFactory::createFrame(QStringLiteral("TitleBar"), this);
    QHBoxLayout *bar = HbWidgetFactory::createHBoxLayout(0);
    bar->setSpacing(12);

    m_titleLeftSpacer = new QSpacerItem(19, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    bar->addSpacerItem(m_titleLeftSpacer);

    QVBoxLayout *titleColumn = HbWidgetFactory::createVBoxLayout(0);
    m_titleTopSpacer = new QSpacerItem(0, 14, QSizePolicy::Minimum, QSizePolicy::Minimum);
    titleColumn->addSpacerItem(m_titleTopSpacer);
    m_titleText = HbWidgetFactory::createLabelTitle(QStringLiteral("TitleBarText"), QString(), m_titleBar);
    m_titleText->hide();
    titleColumn->addWidget(m_titleText);
    bar->addLayout(titleColumn, 1);

    m_titleMiddleSpacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    bar->addSpacerItem(m_titleMiddleSpacer);

    m_minimizeButton = HbWidgetFactory::createActionButton(QStringLiteral("windowsos-minimize"), 0, m_titleBar);
    m_maximizeButton = HbWidgetFactory::createActionButton(QStringLiteral("windowsos-maximize"), 0, m_titleBar);
    m_closeButton = HbWidgetFactory::createActionButton(QStringLiteral("windowsos-close"), 0, m_titleBar);
    // Without focus, a click on a title-bar button or the Tab key leaves the focus in the dialog's
    // content.
    for (HbPushButton *button : {m_minimizeButton, m_maximizeButton, m_closeButton})
        button->setFocusPolicy(Qt::NoFocus);
    m_minimizeButton->setCheckable(true);
    m_maximizeButton->setCheckable(true);
    // Qt makes push buttons in a dialog auto-default, so Enter could press one; the close button
    // is kept out of that.
    m_closeButton->setDefault(false);
    m_closeButton->setAutoDefault(false);
    connect(m_minimizeButton, &QPushButton::clicked, this, &HbDialog::onTitleBarButtonMinimizeClicked);
    connect(m_maximizeButton, &QPushButton::clicked, this, &HbDialog::onTitleBarButtonMaximizeClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &HbDialog::onTitleBarButtonCloseClicked);

    QVBoxLayout *buttonColumn = HbWidgetFactory::createVBoxLayout(0);
    QHBoxLayout *buttons = HbWidgetFactory::createHBoxLayout(0);
    buttons->setAlignment(Qt::AlignRight);
    buttons->addWidget(m_minimizeButton);
    buttons->addWidget(m_maximizeButton);
    buttons->addWidget(m_closeButton);
    m_titleButtonsSpacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    buttons->addSpacerItem(m_titleButtonsSpacer);
    buttonColumn->addLayout(buttons);
    // The stretching filler below the row keeps the buttons at the top edge of the title bar.
    buttonColumn->addWidget(HbWidgetFactory::createWidgetUnnamed(m_titleBar), 1);
    bar->addLayout(buttonColumn);
    m_titleBar->setLayout(bar);

    // A child of the dialog, not of the title bar, and added to no layout here, so the title bar's
    // layout neither places it nor makes room for it.
    m_titleIcon = HbWidgetFactory::createSvgButton(QStringLiteral("TitleBarIcon"), this);
    m_titleIcon->hide();
}

void HbDialog::trace(const char *operation, const QString &arguments) const
{
    HB_TRACE(kCategory, QStringLiteral("HbDialog::%1 (%2) => %3")
                            .arg(QLatin1String(operation), arguments, objectName()));
}

// Overridable behaviour

void HbDialog::scheduleSizeAndPositionCorrection()
{
    trace("scheduleSizeAndPositionCorrection");
    // The correction runs from the event loop, after the handler that asked for it has returned.
    m_correctionTimer->start();
}

void HbDialog::setContentLayout(QLayout *layout)
{
    trace("setContentLayout");
    m_content->setLayout(layout);
}

void HbDialog::movedEvent(bool movedByUser)
{
    trace("movedEvent", movedByUser ? QStringLiteral("true") : QStringLiteral("false"));
}

void HbDialog::minimizeClickedEvent()
{
    trace("minimizeClickedEvent");
    setWindowState(Qt::WindowMinimized);
}

void HbDialog::maximizeClickedEvent()
{
    trace("maximizeClickedEvent");
    setWindowState(windowState() == Qt::WindowMaximized ? Qt::WindowNoState : Qt::WindowMaximized);
}

void HbDialog::closeClickedEvent()
{
    trace("closeClickedEvent");
    // Letting the blackout go before close() and clearing the flag keeps hideEvent from giving it
    // back a second time.
    if (m_blackoutShown) {
        m_blackoutShown = false;
        HbScreenBlackout_::instance()->hide(false);
    }
    close();
}

void HbDialog::shownEvent()
{
    trace("shownEvent");
}

bool HbDialog::hidingEvent()
{
    trace("hidingEvent");
    return true;
}

void HbDialog::setFixedSize(int w, int h)
{
    trace("setFixedSize", QStringLiteral("%1, %2").arg(w).arg(h));
    m_adjustSizePolicy = HbDialogAdjustSizePolicy::NONE;
    // Qualified on purpose: the plain name would call this method again without end.
    QDialog::setFixedSize(w, h);
}

void HbDialog::setFixedSize(const QSize &size)
{
    // Goes through the overload above so that the adjust policy is reset here too.
    setFixedSize(size.width(), size.height());
}

void HbDialog::setFixedWidth(int w)
{
    trace("setFixedWidth", QString::number(w));
    QDialog::setFixedWidth(w);
    // The policy names the dimension left free: a fixed width leaves HEIGHT to adjust, a fixed
    // height leaves WIDTH, and a fixed size leaves NONE.
    m_adjustSizePolicy = HbDialogAdjustSizePolicy::HEIGHT;
}

void HbDialog::setFixedHeight(int h)
{
    trace("setFixedHeight", QString::number(h));
    QDialog::setFixedHeight(h);
    m_adjustSizePolicy = HbDialogAdjustSizePolicy::WIDTH;
}

// Hook for subclasses, called on every show and after a change of the screen's geometry or
// orientation; here it only traces.
void HbDialog::adjustToScreen()
{
    trace("adjustToScreen");
}

// Button box and title bar

void HbDialog::addButtonBoxWidget(QWidget *widget)
{
    m_buttonBox->addWidget(widget);
    m_buttonBox->show();
}

void HbDialog::showButtonBox()
{
    m_buttonBox->show();
}

void HbDialog::hideButtonBox()
{
    m_buttonBox->hide();
}

void HbDialog::setButtonBoxSpacing(int spacing)
{
    m_buttonBox->setSpacing(spacing);
}

void HbDialog::setButtonBoxContentsMargins(int left, int top, int right, int bottom)
{
    m_buttonBox->setContentsMargins(left, top, right, bottom);
}

// With a custom title bar this touches only the button. Otherwise it changes a window flag, and Qt
// hides a visible window when its flags change, so call it before the show or show the dialog
// again. The minimize and maximize variants work the same way.
void HbDialog::setCloseButtonVisible(bool visible)
{
    if (m_closeButton)
        m_closeButton->setVisible(visible);
    else
        setWindowFlag(Qt::WindowCloseButtonHint, visible);
}

void HbDialog::setMinimizeButtonVisible(bool visible)
{
    if (m_minimizeButton)
        m_minimizeButton->setVisible(visible);
    else
        setWindowFlag(Qt::WindowMinimizeButtonHint, visible);
}

void HbDialog::setMaximizeButtonVisible(bool visible)
{
    if (m_maximizeButton)
        m_maximizeButton->setVisible(visible);
    else
        setWindowFlag(Qt::WindowMaximizeButtonHint, visible);
}

void HbDialog::setMaximizeButtonChecked(bool checked)
{
    if (m_maximizeButton)
        m_maximizeButton->setChecked(checked);
}

void HbDialog::setTitle(const QString &title)
{
    if (m_titleText)
        m_titleText->setText(title);
    setWindowTitle(title);
}

void HbDialog::setTitleBarVisible(bool visible)
{
    if (m_titleBar)
        m_titleBar->setVisible(visible);
}

void HbDialog::setTitleTextVisible(bool visible)
{
    if (m_titleText)
        m_titleText->setVisible(visible);
}

void HbDialog::setTitleIconVisible(bool visible)
{
    if (m_titleIcon)
        m_titleIcon->setVisible(visible);
}

void HbDialog::setTitleLeftSpacing(int w)
{
    // The title text, the spacers and the bar are created together in buildTitleBar, so testing
    // one of them covers the others.
    if (!m_titleText)
        return;
    m_titleLeftSpacer->changeSize(w, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_titleBar->layout()->invalidate();
}

void HbDialog::setTitleTopSpacing(int h)
{
    if (!m_titleTopSpacer)
        return;
    m_titleTopSpacer->changeSize(0, h, QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_titleBar->layout()->invalidate();
}

// Changes a window flag for either kind of title bar, so a dialog that is already visible has to
// be shown again afterwards.
void HbDialog::setStaysOnTop(bool onTop)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

void HbDialog::repolishFrames()
{
    for (QWidget *widget : {static_cast<QWidget *>(m_frame), static_cast<QWidget *>(m_content)}) {
        // Style-sheet rules that depend on dynamic properties are matched again only when the
        // widget is polished anew.
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
}

// Screen blackout

void HbDialog::showBlackout(HbScreenBlackoutEffect::Flag effect, bool immediate)
{
    HB_TRACE(kCategory, QStringLiteral("HbDialog::showBlackout ()"));
    // Remembered even when the call returns below, because a refresh takes the blackout again with
    // this effect. A second call while the blackout is held therefore changes only what the next
    // refresh will show.
    m_blackoutEffect = effect;
    if (effect == HbScreenBlackoutEffect::NONE || effect == HbScreenBlackoutEffect::INVALID_VALUE || m_blackoutShown)
        return;
    // Held before showing: the show processes events, and a hide meanwhile must give it back.
    m_blackoutShown = true;
    HbScreenBlackout_::instance()->show(effect, immediate);
}

void HbDialog::hideBlackout(bool immediate)
{
    trace("hideBlackout", immediate ? QStringLiteral("true") : QStringLiteral("false"));
    // Let go during a refresh: the refresh must not take the blackout again.
    m_refreshRestoresBlackout = false;
    if (!m_blackoutShown)
        return;
    m_blackoutShown = false;
    HbScreenBlackout_::instance()->hide(immediate);
}

// First half of a refresh after a screen change: drops the blackout, hides the dialog and leaves
// notes for onBlackoutUpdateFinished, which brings both back 1500 ms later unless the owner has
// hidden or closed the dialog meanwhile.
void HbDialog::onBlackoutUpdate()
{
    HB_TRACE(kCategory, QStringLiteral("HbDialog::onBlackoutUpdate ()"));
    // Noted before the flag is cleared below; afterwards it would read false and the blackout
    // would not return.
    m_refreshRestoresBlackout = m_blackoutShown;
    if (m_blackoutShown) {
        m_blackoutShown = false;
        HbScreenBlackout_::instance()->hide(true);
    }
    // Has to be read before hide(). A dialog that was already hidden gives false and is not shown
    // by the refresh.
    m_refreshShowsDialog = isVisible();
    m_refreshPending = true;
    // Marks this hide as the dialog's own; otherwise setVisible would take it for the owner's wish
    // and cancel the return.
    m_hidingItself = true;
    hide();
    m_hidingItself = false;
    m_refreshFinishTimer->start();
}

void HbDialog::onBlackoutUpdateFinished()
{
    HB_TRACE(kCategory, QStringLiteral("HbDialog::onBlackoutUpdateFinished ()"));
    m_refreshPending = false;
    // A dialog hidden (or closed) meanwhile stays hidden and takes no blackout again.
    if (!m_refreshShowsDialog)
        return;
    // The blackout returns first and the dialog is shown and raised after it, since a blackout put
    // up last could cover the dialog.
    if (m_refreshRestoresBlackout)
        showBlackout(m_blackoutEffect, true);
    show();
    raise();
}

// show() and hide() both end here, even hide() on a window already hidden, which gets no hide
// event. That makes it the place to notice an owner hiding the dialog while it is only away for a
// refresh or a screen change, and to call off its return.
void HbDialog::setVisible(bool visible)
{
    if (!visible && !m_hidingItself) {
        if (m_refreshPending)
            m_refreshShowsDialog = false;
        cancelShowAgain();
    }
    QDialog::setVisible(visible);
}

void HbDialog::cancelShowAgain()
{
    if (!m_showAgainPending)
        return;
    // The queued show in hideAndShowAgain finds the flag cleared and does nothing.
    m_showAgainPending = false;
    // Hidden already, so no hide handler runs: give the blackout back as it would.
    if (m_hideBlackoutOnHide && m_blackoutShown) {
        m_blackoutShown = false;
        HbScreenBlackout_::instance()->hide(false);
    }
}

void HbDialog::connectClosed(std::function<void()> callback)
{
    // The dialog is sender and context at once, so the callback stays connected until the dialog
    // is destroyed; whatever it captures must live as long.
    connect(this, &HbDialog::closed, this, std::move(callback));
}

// Title-bar buttons

void HbDialog::onTitleBarButtonMinimizeClicked()
{
    trace("onTitleBarButtonMinimizeClicked");
    // The slot only forwards to an overridable method, so a subclass can replace what the button
    // does. The other two buttons work alike.
    minimizeClickedEvent();
}

void HbDialog::onTitleBarButtonMaximizeClicked()
{
    trace("onTitleBarButtonMaximizeClicked");
    maximizeClickedEvent();
}

void HbDialog::onTitleBarButtonCloseClicked()
{
    trace("onTitleBarButtonCloseClicked");
    closeClickedEvent();
}

// Qt handlers

bool HbDialog::event(QEvent *event)
{
    // The window manager's title bar: on platforms that report presses on it.
    if (!m_titleBar && !m_frameless) {
        // Only a left press in the top 30 pixels of the frame counts, which leaves out presses on
        // the side and bottom borders. With the frame's top at 200, a press at y 229 gives 29 and
        // starts a drag; one at 230 gives 30 and does not.
        if (event->type() == QEvent::NonClientAreaMouseButtonPress
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
            && QCursor::pos().y() - frameGeometry().top() < kNativeTitleHeight) {
            HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory, QStringLiteral("%1 => Standard borders drag start").arg(objectName()));
            // No drag timer here: the window manager moves the window itself, and the flag only
            // tells the other handlers that a drag is on.
            m_dragging = true;
            m_movedByUser = true;
            m_fallbackPlaced = false;
            m_dragFallbackTimer->stop();
        } else if (event->type() == QEvent::NonClientAreaMouseButtonRelease && m_dragging) {
            HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory, QStringLiteral("%1 => Standard borders drag end").arg(objectName()));
            onMouseRelease();
        }
    }
    // Drag events are passed on as well, so the normal title-bar handling still takes place.
    return QDialog::event(event);
}

void HbDialog::mousePressEvent(QMouseEvent *event)
{
    HB_TRACE(kCategory, QStringLiteral("HbDialog::mousePressEvent () => %1.").arg(objectName()));
    // A custom window drags by its title bar only, a frameless one by any point whose press
    // reaches the dialog.
    const bool onTitleBar = m_titleBar && event->position().y() <= m_titleBar->height();
    if (event->button() == Qt::LeftButton && (m_frameless || onTitleBar)) {
        // The press is relative to the client area, but move() places the frame's corner, so half
        // the border is added. With a frame 8 pixels wider and higher than the client area, a
        // press at (50, 10) gives the offset (54, 14); a cursor at (500, 300) then puts the frame
        // at (446, 286).
        const QSize border = frameGeometry().size() - size();
        startDrag(event->position().toPoint() + QPoint(border.width() / 2, border.height() / 2));
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void HbDialog::startDrag(const QPoint &offset)
{
    m_dragOffset = offset;
    m_dragging = true;
    m_dragTimer->start();
}

void HbDialog::mouseReleaseEvent(QMouseEvent *event)
{
    HB_TRACE(kCategory, QStringLiteral("HbDialog::mouseReleaseEvent () => %1.").arg(objectName()));
    if (m_dragging && event->button() == Qt::LeftButton) {
        onMouseRelease();
        event->accept();
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

void HbDialog::mouseMoveEvent(QMouseEvent *event)
{
    // A move without the left button means that the release went elsewhere; the drag ends now, or
    // the window would keep following the cursor.
    if (m_dragging && !(event->buttons() & Qt::LeftButton)) {
        onMouseRelease();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void HbDialog::onDragMove()
{
    // A tick that arrives after the drag has ended stops here and does not start the timer again.
    if (!m_dragging)
        return;
    m_dragTimer->start();
    if (!isVisible())
        return;
    const QPoint target = QCursor::pos() - m_dragOffset;
    // The cursor is polled, so a tick without movement is common and must not cause a move.
    if (target != pos()) {
        m_fallbackPlaced = false;
        move(target);
    }
}

void HbDialog::onMouseRelease()
{
    HB_TRACE(kCategory, QStringLiteral("HbDialog::onMouseRelease ()"));
    // Called while m_dragging is still set, so a resize made by an override does not schedule a
    // correction of its own from resizeEvent.
    movedEvent(true);
    m_dragTimer->stop();
    m_dragging = false;
    m_movedByUser = true;
    const bool custom = m_titleBar || m_frameless;
    // Painting may have been switched off in onScreenChanged during the drag; it has to be on
    // again before the dialog is shown anew.
    if (custom)
        setUpdatesEnabled(true);
    if (m_screenChangedDuringDrag) {
        // onScreenChanged only noted the change, so it is dealt with here: a custom window is
        // shown anew, a framed one only updates its screen.
        m_screenChangedDuringDrag = false;
        if (custom) {
            hideAndShowAgain();   // the show schedules the correction
            return;
        }
        updateScreen();
    }
    scheduleSizeAndPositionCorrection();
}

void HbDialog::hideAndShowAgain()
{
    // Shown anew on the other screen; the blackout stays meanwhile.
    m_hideBlackoutOnHide = false;
    // Two flags guard this hide: this one keeps setVisible from calling off the return, the one
    // above keeps hideEvent from dropping the blackout.
    m_hidingItself = true;
    hide();
    m_hidingItself = false;
    // hide() delivers its hide event before it returns, so both flags can go back at once.
    m_hideBlackoutOnHide = true;
    // A dialog hidden or closed before the queued show runs stays hidden.
    m_showAgainPending = true;
    HbSignal::singleShot(1, this, [this] {
        // Reads and clears the flag in one step: of two queued shows only the first acts, and none
        // does after cancelShowAgain.
        if (!std::exchange(m_showAgainPending, false))
            return;
        show();
    });
}

void HbDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject the dialog on Escape. Here the key acts as the custom close button and
    // does nothing when that button is hidden or, under a standard title bar, does not exist.
    if (event->key() == Qt::Key_Escape) {
        if (m_closeButton && m_closeButton->isVisibleTo(this))
            closeClickedEvent();
        event->accept();   // never a reject
        return;
    }
    QDialog::keyPressEvent(event);
}

void HbDialog::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
}

void HbDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (isVisible()) {
        updateShape();
        // Nested layouts may resize the card only after the window (a readout's new text):
        // its outline is taken again once they have run.
        if (testAttribute(Qt::WA_TranslucentBackground) && !m_shapeQueued) {
            // At most one outline update is queued, however many resizes arrive before it runs; it
            // checks visibility again because the dialog may be hidden by then.
            m_shapeQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_shapeQueued = false;
                    if (isVisible())
                        updateShape();
                },
                Qt::QueuedConnection);
        }
    }
    // During a drag the request is dropped, not kept, since the end of the drag schedules a
    // correction anyway.
    if (m_adjustPending && !m_dragging)
        scheduleSizeAndPositionCorrection();
    m_adjustPending = false;
}

void HbDialog::closeEvent(QCloseEvent *event)
{
    trace("closeEvent");
    // The close button's path calls close() from inside this handler, and that nested close may
    // emit closed first. With 3 emissions before, the nested one makes it 4; the outer handler
    // then sees 4 instead of 3 and stays silent.
    const int emittedBefore = m_closedEmitted;
    if (!event->spontaneous()) {
        // QDialog's handler rejects the dialog and ignores the event if the dialog is still
        // visible afterwards, hence the tests of isAccepted below.
        QDialog::closeEvent(event);
    } else if (!m_titleBar) {
        // The window manager's close button or Alt+F4.
        closeClickedEvent();
        event->accept();
    } else {
        // Only the dialog's own close button closes a custom window.
        event->ignore();
        if (m_closeButton && m_closeButton->isVisibleTo(this))
            closeClickedEvent();
    }
    // Once per close, and only when the window really goes (a nested close may have
    // said so already).
    if (event->isAccepted() && m_refreshPending)
        m_refreshShowsDialog = false;   // closed while a blackout refresh keeps it hidden
    if (event->isAccepted())
        cancelShowAgain();              // closed while hidden for a screen change
    if (event->isAccepted() && m_closedEmitted == emittedBefore) {
        ++m_closedEmitted;
        emit closed();
    }
}

void HbDialog::showEvent(QShowEvent *event)
{
    HB_TRACE(kCategory, QStringLiteral("HbDialog::showEvent () => %1.").arg(objectName()));
    QDialog::showEvent(event);
    // hideEvent has cleared m_screen, so each show starts here, ahead of adjustToScreen and the
    // placement.
    updateScreen();
    adjustToScreen();
    estimateFrame();
    if (!m_shownOnce)
        firstPlacement();
    else if (m_correctionPolicy == HbDialogPositionCorrectionPolicy::FORCE_POSITION_AND_SCREEN_POLICIES)
        moveToPosition(m_positionPolicy, m_correctionPolicy);   // shown again: at its place before it is mapped
    // On every show: a dialog that gave its window back while hidden has a new one now.
    if (QWindow *window = windowHandle()) {
        // The unique connection keeps repeated shows of the same native window from adding a
        // second call per signal.
        connect(window, &QWindow::screenChanged, this, &HbDialog::onScreenChanged, Qt::UniqueConnection);
        if (!m_titleBar && !m_frameless) {
            // Only a framed window is moved by the window manager; a custom or frameless one is
            // dragged by onDragMove and needs no watching.
            connect(window, &QWindow::xChanged, this, &HbDialog::onNonCustomDragXYChanged, Qt::UniqueConnection);
            connect(window, &QWindow::yChanged, this, &HbDialog::onNonCustomDragXYChanged, Qt::UniqueConnection);
        }
    }
    m_shownOnce = true;
    m_placementSettled = false;   // the window manager's moves of this show are its own
    m_hideBlackoutOnHide = true;
    // Runs before the shape is taken, so what an override changes in the dialog is already part of
    // the outline.
    shownEvent();
    // Before the window system maps the window, which it would show black where unpainted.
    updateShape();
    scheduleSizeAndPositionCorrection();
}

void HbDialog::updateShape()
{
    if (!testAttribute(Qt::WA_TranslucentBackground))
        return;
    // A compositor may come or go while the window is up.
    connect(HbSystemSignals_::instance(), &HbSystemSignals_::compositingChanged, this, &HbDialog::updateShape,
            Qt::UniqueConnection);
    // A card's rounded corners drawn by the style sheet leave the window's corners unpainted.
    if (detail::HbWindowShape::isNeeded(this)) {
        setMask(detail::HbWindowShape::painted(this));
        // Records that the mask comes from here; it is removed once no longer needed, and a window
        // never shaped here is left alone.
        m_shaped = true;
    } else if (m_shaped) {
        clearMask();
        m_shaped = false;
    }
}

void HbDialog::hideEvent(QHideEvent *event)
{
    HB_TRACE(kCategory, QStringLiteral("HbDialog::hideEvent () => %1.").arg(objectName()));
    hidingEvent();
    // False only while hideAndShowAgain hides the dialog, when the blackout has to stay up.
    if (m_hideBlackoutOnHide && m_blackoutShown) {
        m_blackoutShown = false;
        HbScreenBlackout_::instance()->hide(false);
    }
    // A dialog hidden in mid-drag ends the drag without movedEvent or a correction; the next drag
    // tick sees the flag and stops.
    m_dragging = false;
    stopListeningToScreen();
    QDialog::hideEvent(event);
}

// Frees the native window of a hidden dialog and returns true only if it did so. A visible dialog,
// one without a native window, or one with a visible child window is left as it is.
bool HbDialog::releaseWindow()
{
    if (isVisible() || !testAttribute(Qt::WA_WState_Created))
        return false;
    // A shown window parented to this one (a message box of a closed main window) keeps it.
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (const QWidget *child : children) {
        if (child->isWindow() && child->isVisible())
            return false;
    }
    HB_TRACE(kCategory, QStringLiteral("HbDialog::releaseWindow () => %1.").arg(objectName()));
    if (QWindow *window = windowHandle())
        disconnect(window, nullptr, this, nullptr);
    // The native window and, with it, the picture the window system keeps of it (on X11 a
    // shared-memory image of the window's full size) go; the next show makes them again,
    // at the same place.
    destroy();
    return true;
}

void HbDialog::stopListeningToScreen()
{
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    m_screen = nullptr;
}

// Screens

void HbDialog::onScreenChanged(QScreen *screen)
{
    trace("onScreenChanged");
    const bool custom = m_titleBar || m_frameless;
    if (m_dragging) {
        // Acting now would hide the window under the user's hand, so the change waits for
        // onMouseRelease. A custom window also stops painting until then.
        m_screenChangedDuringDrag = true;
        if (custom)
            setUpdatesEnabled(false);
        return;
    }
    // A framed window outside a drag is not hidden and shown again.
    if (!custom)
        return;
    // Showing the dialog anew can itself change its screen, so a change soon after the last one
    // only moves it and does not hide it again. With changes at 0, 100 and 300 ms, the first and
    // third hide and show the dialog, the second only moves it.
    if (m_screenChangeTimer->isActive()) {
        moveToPolicyPosition();
        return;
    }
    hideAndShowAgain();
    m_screenChangeTimer->start();
}

void HbDialog::onScreenGeometryChanged(const QRect &geometry)
{
    HB_TRACE(kCategory, QStringLiteral("HbDialog::onScreenGeometryChanged ()"));
    updateTargetRect();
    setScreenType();
    // A hidden dialog needs no refresh; its next show runs updateScreen and adjustToScreen anyway.
    if (isVisible())
        m_blackoutTimer->start();
    adjustToScreen();
}

void HbDialog::onScreenOrientationChanged(Qt::ScreenOrientation orientation)
{
    HB_TRACE(kCategory, QStringLiteral("HbDialog::onScreenOrientationChanged ()"));
    updateTargetRect();
    setScreenType();
    // A rotation can change both geometry and orientation; the two handlers share this timer, so
    // the refresh follows the last of the changes.
    if (isVisible())
        m_blackoutTimer->start();
    adjustToScreen();
}

void HbDialog::onNonCustomDragXYChanged(int value)
{
    // Each step of a move reports x or y, and the check is left to the timer. In a reported drag
    // the release takes care of the correction.
    if (!m_dragging)
        m_dragFallbackTimer->start();
}

// Decides after a framed window's move whether the user made it. Placed with its frame at (100,
// 100) and found at (340, 100), it counts as moved by the user; found at (100, 100), it does not.
// A correction is scheduled in both cases, but not during a drag, whose end schedules its own.
void HbDialog::onNonCustomDragFallbackCorrection()
{
    if (m_dragging)
        return;
    // Where the window manager's title bar reports no press (X11), a framed window that came
    // to rest away from where this dialog put it, once placed after its show, was moved by
    // the user: its place is kept as a drag's end keeps it.
    if (m_placementSettled && frameGeometry() != geometry() && frameGeometry().topLeft() != m_placedFrame) {
        m_movedByUser = true;
        m_fallbackPlaced = false;
    }
    scheduleSizeAndPositionCorrection();
}
