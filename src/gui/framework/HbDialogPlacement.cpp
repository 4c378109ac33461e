// SPDX-License-Identifier: MIT
// HbDialog: choice of screen, placement, snapping, size correction and the saved geometry.
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "core/HbSystemSignals.h"
#include "data/HbDataStore.h"
#include "data/HbWidgetGeometryRecord.h"
#include "gui/framework/HbDialog.h"

#include <QCursor>
#include <QDataStream>
#include <QGuiApplication>
#include <QLayout>
#include <QMetaEnum>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace {
const QString kCategory = QStringLiteral("gui.Dialog");
constexpr int kEdge = 30;                   // snap distance, sticky margin, stuck-edge test
// A blob that starts with this number goes to Qt's own restoreGeometry. A blob from geometryBlob()
// starts with the frame's left coordinate, and this number, about 31 million, lies far beyond
// kMaxFrame, so the two formats cannot be confused.
constexpr quint32 kToolkitGeometryMagic = 0x1D9D0CB;
constexpr float kMaxRatio = 4.0f;           // saved position over screen size, either sign
constexpr int kMaxFrame = 1 << 20;          // saved frame coordinates, either sign

// Needs an enum known to Qt's meta-object system. A value without a key gives an empty string, so
// the log line merely loses the name.
template<class E>
QString keyOf(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(value));
}

// The key has to match the ":Name" placeholder in the conditions used for saving and restoring.
QVariantMap nameBinding(const QString &name)
{
    return {{QStringLiteral(":Name"), name}};
}
} // namespace

void HbDialog::setScreenPolicy(HbDialogScreenPolicy::Flag policy)
{
    m_screenPolicy = policy;
}

// Call this before setFallbackPositionPolicy(): a policy other than RESTORE resets the fallback to
// AUTO, and the fallback setter accepts a value only while RESTORE is in force.
void HbDialog::setPositionPolicy(HbDialogPositionPolicy::Flag policy)
{
    m_positionPolicy = policy;
    if (policy != HbDialogPositionPolicy::RESTORE)
        m_fallbackPositionPolicy = HbDialogPositionPolicy::AUTO;
}

void HbDialog::setFallbackPositionPolicy(HbDialogPositionPolicy::Flag policy)
{
    m_fallbackPositionPolicy =
        m_positionPolicy == HbDialogPositionPolicy::RESTORE ? policy : HbDialogPositionPolicy::AUTO;
}

void HbDialog::setPositionCorrectionPolicy(HbDialogPositionCorrectionPolicy::Flag policy)
{
    m_correctionPolicy = policy;
}

void HbDialog::setStickyEdgePolicy(HbDialogStickyEdgePolicy::Flag policy)
{
    m_stickyEdgePolicy = policy;
}

void HbDialog::updateScreen()
{
    trace("updateScreen");
    QScreen *screen = nullptr;
    switch (m_screenPolicy) {
    case HbDialogScreenPolicy::AUTO:
        // Before the native window exists there is no window handle to ask, so even a RESTORE
        // dialog then starts from the cursor's screen.
        if (m_positionPolicy == HbDialogPositionPolicy::RESTORE && windowHandle())
            screen = windowHandle()->screen();
        else
            screen = QGuiApplication::screenAt(QCursor::pos());
        break;
    case HbDialogScreenPolicy::CURRENT:
        screen = QGuiApplication::screenAt(QCursor::pos());
        break;
    default:
        screen = QGuiApplication::primaryScreen();
        break;
    }
    // screenAt() gives null when the cursor lies on no screen, for example in a gap between
    // monitors of different heights.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    setTargetScreen(screen);
}

// Makes a screen the basis of placement: follows its signals, takes over its rectangle, carries
// the window across and classifies the screen. A null screen leaves the earlier choice untouched.
void HbDialog::setTargetScreen(QScreen *screen)
{
    trace("setTargetScreen", screen ? screen->name() : QString());
    if (!screen)
        return;
    // The old screen's signals are dropped before m_screen changes; otherwise its later geometry
    // changes would still reach this dialog.
    if (m_screen != screen)
        stopListeningToScreen();
    // Unique connections let the same screen be set again and again without its slots running
    // several times per change.
    connect(screen, &QScreen::geometryChanged, this, &HbDialog::onScreenGeometryChanged, Qt::UniqueConnection);
    connect(screen, &QScreen::orientationChanged, this, &HbDialog::onScreenOrientationChanged, Qt::UniqueConnection);
    m_screen = screen;
    // Has to come before setScreenType(), which measures m_targetRect.
    updateTargetRect();
    // Onto that screen, at the same place relative to it; placement does the rest.
    QScreen *current = this->screen();
    if (current && current != screen) {
        // The offset from the screen's corner is kept: a window at (100, 50) on a screen starting
        // at (0, 0) goes to (2020, 50) on one starting at (1920, 0).
        move(pos() - current->geometry().topLeft() + screen->geometry().topLeft());
        m_placedFrame = frameRect().topLeft();
    }
    setScreenType();
}

void HbDialog::updateTargetRect()
{
    if (!m_screen)
        return;
    // The available geometry leaves out what the desktop reserves, such as a task bar; the full
    // geometry includes it.
    m_targetRect = m_allowedPolicy == HbDialogPositionAllowedPolicy::AVAILABLE ? m_screen->availableGeometry()
                                                                                : m_screen->geometry();
}

void HbDialog::setScreenType()
{
    trace("setScreenType");
    QScreen *screen = m_screen ? m_screen.data() : this->screen();
    // No screen counts as landscape, which also keeps the null pointer out of the branch below.
    Qt::ScreenOrientation orientation = screen ? screen->orientation() : Qt::LandscapeOrientation;
    if (orientation == Qt::PrimaryOrientation)   // platforms that know no rotation: by its shape
        orientation = screen->primaryOrientation();
    // Both sides must exceed the threshold, so a landscape target of 1280 by 640 is
    // SMALL_LANDSCAPE although it is wide enough.
    const bool large = m_targetRect.width() > m_smallScreenThreshold && m_targetRect.height() > m_smallScreenThreshold;
    if (orientation == Qt::PortraitOrientation || orientation == Qt::InvertedPortraitOrientation)
        m_screenType = large ? HbDialogScreenType::PORTRAIT : HbDialogScreenType::SMALL_PORTRAIT;
    else
        m_screenType = large ? HbDialogScreenType::DEFAULT : HbDialogScreenType::SMALL_LANDSCAPE;
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("%1 is in %2 screen").arg(objectName(), keyOf(m_screenType)));
}

void HbDialog::firstPlacement()
{
    // The object name is the key of the saved record. Without one nothing can be looked up, and
    // the dialog goes through the general placement instead.
    if (m_positionPolicy == HbDialogPositionPolicy::RESTORE && !objectName().isEmpty()) {
        if (!restoreWidgetGeometry())
            placeByFallback();
        return;
    }
    moveToPosition(m_positionPolicy, m_correctionPolicy);
}

void HbDialog::placeByFallback()
{
    // The move comes first, then the resulting place is noted. onCorrectSizeAndPosition() compares
    // the frame with that note to tell whether something else has moved the window since.
    moveToPosition(m_fallbackPositionPolicy, m_correctionPolicy);
    m_fallbackPlaced = true;
    m_fallbackPosition = frameRect().topLeft();
}

bool HbDialog::isFallbackPlace(const QRect &frame) const
{
    // Only the policies from CENTER to BOTTOM_RIGHT name a definite place, so the enum must keep
    // these values contiguous. For the others the helper below would leave the frame unchanged and
    // the comparison would hold for any frame.
    if (m_fallbackPositionPolicy < HbDialogPositionPolicy::CENTER
        || m_fallbackPositionPolicy > HbDialogPositionPolicy::BOTTOM_RIGHT)
        return false;
    QRect anchored = frame;
    moveFrameGeometryToPositionByPolicy(anchored, m_fallbackPositionPolicy);
    return anchored == frame;
}

void HbDialog::estimateFrame()
{
    // Cleared first, so that an estimate from an earlier show is not added to a frame Qt has
    // learned since.
    m_frameEstimate = QMargins();
    // Framed before (shown again), frameless, or offscreen: Qt's frame is the one.
    if (frameGeometry() != geometry() || (windowFlags() & Qt::FramelessWindowHint) || !windowHandle())
        return;
    const std::optional<QMargins> extents = HbSystemSignals_::instance()->frameExtents(winId());
    // Dividing by the pixel ratio turns the reported extents into Qt's logical units: 60 pixels at
    // ratio 2 become 30. With no answer the estimate stays zero.
    if (extents)
        m_frameEstimate = *extents / devicePixelRatioF();
}

QRect HbDialog::frameRect() const
{
    const QRect frame = frameGeometry();
    // A frame that differs from the client area is one Qt already knows, and adding the estimate
    // to it would count the title bar twice.
    return frame != geometry() ? frame : frame.marginsAdded(m_frameEstimate);
}

// Example before framing: with pos() at (100, 100) and an estimated title bar of 30, frameRect()
// starts at (100, 70). A target of (0, 0) then moves the client area to (0, 30), which leaves room
// for the bar.
void HbDialog::moveFrameTo(const QPoint &topLeft)
{
    // Qt moves the client area by as much as the frame it knows would move.
    move(topLeft + pos() - frameRect().topLeft());
    m_placedFrame = frameRect().topLeft();
}

void HbDialog::moveToPosition(HbDialogPositionPolicy::Flag position, HbDialogPositionCorrectionPolicy::Flag correction)
{
    trace("moveToPosition", keyOf(position) + QStringLiteral(", ") + keyOf(correction));
    const bool force = correction == HbDialogPositionCorrectionPolicy::FORCE_POSITION_AND_SCREEN_POLICIES;
    // A policy naming a definite place is applied even if the window already fits; the remaining
    // ones move it only when a correction is needed or forced.
    if (position >= HbDialogPositionPolicy::CENTER && position <= HbDialogPositionPolicy::BOTTOM_RIGHT) {
        QRect frame = frameRect();
        moveFrameGeometryToPositionByPolicy(frame, position);
        moveFrameTo(frame.topLeft());
    } else {
        // The restore may itself call placeByFallback(), which comes back here. It does so only
        // for a fallback between CENTER and BOTTOM_RIGHT, handled by the branch above, so the
        // recursion ends there. Whatever it returns, the forced correction below still runs.
        if (force && position == HbDialogPositionPolicy::RESTORE)
            restoreWidgetGeometry();
        if (!needsPositionCorrection() && !force)
            return;
        if (correction == HbDialogPositionCorrectionPolicy::CENTER) {
            const QRect frame = frameRect();
            moveFrameTo(m_targetRect.center() - QPoint(frame.width() / 2, frame.height() / 2));
        } else {
            moveToNearestEdge();
        }
    }
    updateGeometry();
}

void HbDialog::moveToPolicyPosition()
{
    moveToPosition(m_positionPolicy, m_correctionPolicy);
}

// Changes only the rectangle passed in, never the window, so isFallbackPlace() can use it for a
// trial. The size is kept, and a policy without a definite place leaves the rectangle as it is.
void HbDialog::moveFrameGeometryToPositionByPolicy(QRect &frame, HbDialogPositionPolicy::Flag position) const
{
    const QRect &target = m_targetRect;
    switch (position) {
    case HbDialogPositionPolicy::CENTER:
        frame.moveCenter(target.center());
        break;
    case HbDialogPositionPolicy::TOP_LEFT:
        frame.moveTopLeft(target.topLeft());
        break;
    case HbDialogPositionPolicy::TOP_CENTER:
        // Centring sets both axes, so the vertical edge has to be set afterwards; in the other
        // order the centring would undo it.
        frame.moveCenter(target.center());
        frame.moveTop(target.top());
        break;
    case HbDialogPositionPolicy::TOP_RIGHT:
        frame.moveTopRight(target.topRight());
        break;
    case HbDialogPositionPolicy::BOTTOM_LEFT:
        frame.moveBottomLeft(target.bottomLeft());
        break;
    case HbDialogPositionPolicy::BOTTOM_CENTER:
        frame.moveCenter(target.center());
        frame.moveBottom(target.bottom());
        break;
    case HbDialogPositionPolicy::BOTTOM_RIGHT:
        frame.moveBottomRight(target.bottomRight());
        break;
    default:
        break;
    }
}

bool HbDialog::needsPositionCorrection() const
{
    if (m_correctionPolicy == HbDialogPositionCorrectionPolicy::FORCE_POSITION_AND_SCREEN_POLICIES)
        return true;
    const int margin = m_stickyEdgePolicy == HbDialogStickyEdgePolicy::ENABLE ? kEdge : 0;
    // The union outgrows the target exactly where the frame sticks out: a left edge 10 pixels
    // outside a 1920 wide target makes it 1930.
    const QRect both = m_targetRect.united(frameRect());
    // The union is never smaller than the target, so with the sticky margin this holds even for a
    // window well inside. moveToNearestEdge() then decides by its own distance tests whether an
    // edge snaps.
    return both.width() > m_targetRect.width() - margin || both.height() > m_targetRect.height() - margin;
}

void HbDialog::moveToNearestEdge()
{
    trace("moveToNearestEdge");
    QRect frame = frameRect();
    const QRect &target = m_targetRect;
    // An edge beyond the target passes the same test as one close to it, so these comparisons both
    // snap near windows and pull back those outside.
    if (frame.left() < target.left() + kEdge)
        frame.moveLeft(target.left());
    // Tested on the frame as already moved, so the right edge wins where both apply: in a target
    // from 0 to 1919, a frame 1900 wide at 5 goes first to 0, then to 20. Bottom wins over top
    // likewise.
    if (frame.right() > target.right() - kEdge)
        frame.moveRight(target.right());
    if (frame.top() < target.top() + kEdge)
        frame.moveTop(target.top());
    if (frame.bottom() > target.bottom() - kEdge)
        frame.moveBottom(target.bottom());
    moveFrameTo(frame.topLeft());
}

void HbDialog::correctSize()
{
    trace("correctSize");
    // resize() and the minimum sizes count the client area, the target counts the whole frame.
    // This difference converts between them: a target 1040 high with a 30 pixel title bar leaves
    // 1010 for the client.
    const QSize border = frameRect().size() - size();
    if (m_targetRect.width() < frameRect().width()) {
        HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory,
               QStringLiteral("%1 => Correcting width to %2").arg(objectName()).arg(m_targetRect.width()));
        // The minimum has to go down first, because resize() does not shrink a widget below it.
        if (minimumWidth() > m_targetRect.width())
            setMinimumWidth(m_targetRect.width() - border.width());
        resize(m_targetRect.width() - border.width(), height());
    }
    if (m_targetRect.height() < frameRect().height()) {
        HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory,
               QStringLiteral("%1 => Correcting height to %2").arg(objectName()).arg(m_targetRect.height()));
        if (minimumHeight() > m_targetRect.height())
            setMinimumHeight(m_targetRect.height() - border.height());
        resize(width(), m_targetRect.height() - border.height());
    }
    HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory,
           QStringLiteral("%1 => Dialog after size correction frame geometry (%2, %3)")
               .arg(objectName()).arg(frameRect().width()).arg(frameRect().height()));
    HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory,
           QStringLiteral("%1 => Dialog after size correction geometry (%2, %3)")
               .arg(objectName()).arg(width()).arg(height()));
}

void HbDialog::requestAdjustSize()
{
    trace("requestAdjustSize");
    // Even when the size is not to be adjusted, the caller gets a correction pass, so the window
    // is still brought within its screen.
    if (m_adjustSizePolicy == HbDialogAdjustSizePolicy::NONE) {
        scheduleSizeAndPositionCorrection();
        return;
    }
    // Each axis that may be adjusted is capped at the target before the size is computed, so large
    // contents cannot grow the window past the screen. The HEIGHT policy leaves the width limits
    // alone, the WIDTH policy the height limits.
    if (m_adjustSizePolicy != HbDialogAdjustSizePolicy::HEIGHT)
        setMaximumWidth(m_targetRect.width());
    if (m_adjustSizePolicy != HbDialogAdjustSizePolicy::WIDTH)
        setMaximumHeight(m_targetRect.height());
    m_adjustPending = true;
    // QWidget::adjustSize is no slot: a SLOT() connection to it would never run.
    HbSignal::singleShot(1, this, [this] {
        QLayout *const content = layout();
        if (m_adjustSizePolicy != HbDialogAdjustSizePolicy::HEIGHT || !content || !content->hasHeightForWidth()) {
            adjustSize();
            return;
        }
        // Qt's adjustSize measures a wrapped text at the layout's preferred width, not at the
        // fixed one: where the two differ by a few pixels (a thicker border), the text wraps
        // to one more line than the height was made for, and is clipped.
        ensurePolished();
        // Brings the layout's cached sizes up to date before it is asked for a height; contents
        // changed just before could otherwise be measured as they were.
        content->activate();
        // The width stays and the height follows from it: if the text needs 220 at this width, the
        // window becomes 220 high, unless the minimum or maximum height bounds it.
        resize(width(), qBound(minimumHeight(), content->totalHeightForWidth(width()), maximumHeight()));
    });
}

void HbDialog::onCorrectSizeAndPosition()
{
    trace("onCorrectSizeAndPosition");
    // Moving or resizing now would pull the window from under the cursor, so the pass is put off
    // by starting the timer again.
    if (m_dragging) {
        m_correctionTimer->start();
        return;
    }
    // The size is settled before the position, since anchoring and edge tests depend on the final
    // frame.
    correctSize();
    if (m_fallbackPlaced && frameRect().topLeft() != m_fallbackPosition)
        m_fallbackPlaced = false;
    if (m_fallbackPlaced) {
        // Anchored again for the present size: a centred frame on a 1920 wide target that grew
        // from 400 to 600 moves its left edge from 760 to 660. The new place is noted for the next
        // pass's comparison.
        moveToPosition(m_fallbackPositionPolicy, m_correctionPolicy);
        m_fallbackPosition = frameRect().topLeft();
    }
    if (needsPositionCorrection()) {
        HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory,
               QStringLiteral("%1 => Dialog before move (%2, %3)").arg(objectName()).arg(frameRect().x()).arg(frameRect().y()));
        trace("correctPosition");
        // needsPositionCorrection() is true throughout under this policy, so each completed pass
        // chooses the screen anew and reapplies the position, undoing moves by the user.
        if (m_correctionPolicy == HbDialogPositionCorrectionPolicy::FORCE_POSITION_AND_SCREEN_POLICIES) {
            updateScreen();
            moveToPosition(m_positionPolicy, HbDialogPositionCorrectionPolicy::FORCE_POSITION_AND_SCREEN_POLICIES);
        } else {
            moveToNearestEdge();
        }
        // m_movedByUser starts as true to allow a first save, so the first pass must not be
        // reported as a user's move; m_correctedOnce filters it out.
        movedEvent(m_movedByUser && m_correctedOnce);
        HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory,
               QStringLiteral("%1 => Dialog after move (%2, %3)").arg(objectName()).arg(frameRect().x()).arg(frameRect().y()));
    }
    // A place the fallback chose is found again next time with nothing saved: saving it would
    // pin the left edge of a size that may still change.
    if (m_shownOnce && m_movedByUser && m_geometrySaveEnabled && !m_fallbackPlaced) {
        HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory, QStringLiteral("%1 => Saving widget geometry").arg(objectName()));
        saveWidgetGeometry();
    }
    // Cleared only after the report and the save have used it. Later passes then save nothing
    // until the flag is set again.
    m_movedByUser = false;
    m_correctedOnce = true;
    // The window manager's moves of the show (its frame, a new mapping) are behind it.
    m_placementSettled = true;
    m_placedFrame = frameRect().topLeft();
}

// Saved geometry: see geometryBlob() for the layout of the blob.

QByteArray HbDialog::geometryBlob() const
{
    const QRect frame = frameRect();
    QScreen *screen = this->screen();
    // Without a screen a 1 by 1 rectangle stands in, so the ratios below do not divide by zero.
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1, 1);
    QByteArray blob;
    QDataStream stream(&blob, QIODevice::WriteOnly);
    // Version 7, big-endian: 32-bit floats and one byte per flag.
    stream.setVersion(QDataStream::Qt_4_0);
    // restoreGeometry() reads these fields in the same order and with the same types. The ratios
    // are relative to the screen's corner: a left edge at 2400 on a 1920 wide screen starting at
    // 1920 gives 0.25.
    stream << frame << qint32(screenRect.width())
           << float(frame.left() - screenRect.left()) / float(screenRect.width())
           << float(frame.top() - screenRect.top()) / float(screenRect.height())
           << bool(frame.top() < m_targetRect.top() + kEdge) << bool(frame.right() > m_targetRect.right() - kEdge)
           << bool(frame.bottom() > m_targetRect.bottom() - kEdge) << bool(frame.left() < m_targetRect.left() + kEdge)
           << (screen ? screen->name() : QString());
    return blob;
}

void HbDialog::saveWidgetGeometry()
{
    trace("saveWidgetGeometry");
    auto record = HbDataStore_::createRecord<HbWidgetGeometryRecord>();
    record->setName(objectName());
    record->setData(geometryBlob());
    // Replacing by name, rather than adding, goes with the restore, which uses only the first row
    // it finds.
    HbDataStore_::instance()->replaceRecord<HbWidgetGeometryRecord>(QStringLiteral("Name = :Name"),
                                                                    nameBinding(objectName()), record);
}

bool HbDialog::restoreWidgetGeometry()
{
    trace("restoreWidgetGeometry");
    if (objectName().isEmpty())
        return false;
    const HbRecordList<HbWidgetGeometryRecord> rows =
        HbDataStore_::instance()->selectRecords<HbWidgetGeometryRecord>(QStringLiteral("Name = :Name"),
                                                                        nameBinding(objectName()));
    // A missing result and an empty one are treated alike: nothing was saved, and the caller
    // places the window itself.
    if (!rows || rows->isEmpty())
        return false;
    // A blob that does not read back is no saved geometry: the caller's fallback applies.
    return restoreGeometry(rows->constFirst()->data());
}

bool HbDialog::restoreGeometry(const QByteArray &geometry)
{
    trace("restoreGeometry");
    if (geometry.isEmpty())
        return false;

    QDataStream stream(geometry);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    stream >> magic;
    if (magic == kToolkitGeometryMagic)
        return QDialog::restoreGeometry(geometry);

    // The test for the magic number consumed four bytes, which in this format belong to the frame,
    // so reading starts over.
    stream.device()->seek(0);
    QRect frame;
    qint32 screenWidth = 0;
    float xRatio = 0;
    float yRatio = 0;
    bool topStuck = false;
    bool rightStuck = false;
    bool bottomStuck = false;
    bool leftStuck = false;
    QString screenName;
    stream >> frame >> screenWidth >> xRatio >> yRatio >> topStuck >> rightStuck >> bottomStuck >> leftStuck
        >> screenName;
    // A blob cut short leaves the stream in an error state. This is checked before the window or
    // its target screen is touched, so a rejected blob changes neither.
    if (stream.status() != QDataStream::Ok) {
        HbLogger_::instance()->log(HbLogLevel::WARNING, kCategory,
                                   QStringLiteral("%1 => Saved geometry is incomplete; not restored").arg(objectName()));
        return false;
    }
    // Stored data is outside input: a ratio or frame no real screen gives would overflow
    // the placement arithmetic.
    const auto ratioInRange = [](float ratio) { return std::isfinite(ratio) && std::fabs(ratio) <= kMaxRatio; };
    const auto frameInRange = [](int coordinate) { return coordinate >= -kMaxFrame && coordinate <= kMaxFrame; };
    // All four edges are tested, which bounds the width and height as well. The finite test also
    // rejects NaN.
    if (!ratioInRange(xRatio) || !ratioInRange(yRatio) || !frameInRange(frame.left()) || !frameInRange(frame.top())
        || !frameInRange(frame.right()) || !frameInRange(frame.bottom())) {
        HbLogger_::instance()->log(HbLogLevel::WARNING, kCategory,
                                   QStringLiteral("%1 => Saved geometry is out of range; not restored").arg(objectName()));
        return false;
    }

    // Only the AUTO policy lets the saved screen name choose the target. If no connected screen
    // bears that name, the target chosen earlier stays.
    if (m_screenPolicy == HbDialogScreenPolicy::AUTO) {
        const QList<QScreen *> screens = QGuiApplication::screens();
        for (QScreen *screen : screens) {
            if (screen->name() == screenName) {
                setTargetScreen(screen);
                break;
            }
        }
    }
    const QRect &target = m_targetRect;
    // Saved where the fallback puts a window of that size, as earlier versions saved the
    // fallback's place at the first show: placed by the fallback again, for the size it has
    // now, so that a window the user never moved keeps following it.
    if (m_screen && m_screen->geometry().width() == screenWidth && isFallbackPlace(frame)) {
        // This also marks the dialog as placed by the fallback, so later correction passes anchor
        // it again when its size changes.
        placeByFallback();
        return true;
    }
    QPoint topLeft = frame.topLeft();
    // With equal widths the saved coordinates are used as they are. Otherwise the ratio is scaled:
    // 0.25 on a target 1280 wide starting at 0 gives 320.
    if (target.width() != screenWidth)
        topLeft = QPoint(int(float(target.left()) + float(target.width()) * xRatio),
                         int(float(target.top()) + float(target.height()) * yRatio));
    moveFrameTo(topLeft);

    // The frame is taken at its present size, which may differ from the saved one, and edges that
    // were stuck are aligned again. A right-stuck window now 500 wide on a target ending at 1919
    // starts at 1420, whatever its old left edge was.
    QRect placed = frameRect();
    if (topStuck)
        placed.moveTop(target.top());
    if (bottomStuck)
        placed.moveBottom(target.bottom());
    if (leftStuck)
        placed.moveLeft(target.left());
    if (rightStuck)
        placed.moveRight(target.right());
    moveFrameTo(placed.topLeft());
    return true;
}
