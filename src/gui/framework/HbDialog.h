// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialogPolicy.h"
#include "gui/framework/HbScreenBlackoutEffect.h"

#include <QDialog>
#include <QMargins>
#include <QPointer>
#include <QRect>

#include <functional>

class HbButtonBox;
class HbLabelTitle;
class HbPushButton;
class HbSignal;
class HbSvgButton;
QT_BEGIN_NAMESPACE
class QFrame;
class QLayout;
class QScreen;
class QSpacerItem;
QT_END_NAMESPACE

// The base of every window of the client. It fixes one widget tree with stable object
// names for the style sheets ("Frame" holding "TitleBar", "Content" and "ButtonBox"),
// draws its own title bar or leaves it to the window manager, routes the title-bar
// buttons, Escape and close requests through overridable hooks, lets the user drag
// custom and frameless windows, follows the window to other screens and couples it to
// the screen blackout. Placement, size correction and the saved geometry are in
// HbDialogPlacement.cpp.
class HbDialog : public QDialog
{
    Q_OBJECT
public:
    HbDialog(const QString &objectName, QWidget *parent);
    HbDialog(const QString &objectName, bool customTitleBar, QWidget *parent);
    ~HbDialog() override;

    // Overridable behaviour
    virtual void scheduleSizeAndPositionCorrection();
    virtual void setContentLayout(QLayout *layout);
    virtual void movedEvent(bool movedByUser);
    virtual void minimizeClickedEvent();
    virtual void maximizeClickedEvent();
    virtual void closeClickedEvent();
    virtual void shownEvent();
    virtual bool hidingEvent();
    virtual void setFixedSize(int w, int h);
    virtual void setFixedSize(const QSize &size);
    virtual void setFixedWidth(int w);
    virtual void setFixedHeight(int h);
    virtual void adjustToScreen();

    // Button box and title bar
    void addButtonBoxWidget(QWidget *widget);
    void showButtonBox();
    void hideButtonBox();
    void setButtonBoxSpacing(int spacing);
    void setButtonBoxContentsMargins(int left, int top, int right, int bottom);
    void setCloseButtonVisible(bool visible);
    void setMinimizeButtonVisible(bool visible);
    void setMaximizeButtonVisible(bool visible);
    void setMaximizeButtonChecked(bool checked);
    void setTitle(const QString &title);
    void setTitleBarVisible(bool visible);
    void setTitleTextVisible(bool visible);
    void setTitleIconVisible(bool visible);
    void setTitleLeftSpacing(int w);
    void setTitleTopSpacing(int h);
    void setStaysOnTop(bool onTop);
    void repolishFrames();

    // Screen blackout
    void showBlackout(HbScreenBlackoutEffect::Flag effect, bool immediate);
    void hideBlackout(bool immediate);
    bool holdsBlackout() const { return m_blackoutShown; }

    void connectClosed(std::function<void()> callback);

    // A hidden dialog kept for later gives its native window back to the system; false when
    // shown, never shown since, or holding a shown window of its own.
    bool releaseWindow();

    // Placement and geometry
    void setScreenPolicy(HbDialogScreenPolicy::Flag policy);
    void setPositionPolicy(HbDialogPositionPolicy::Flag policy);
    void setFallbackPositionPolicy(HbDialogPositionPolicy::Flag policy);
    void setPositionCorrectionPolicy(HbDialogPositionCorrectionPolicy::Flag policy);
    void setStickyEdgePolicy(HbDialogStickyEdgePolicy::Flag policy);
    void updateScreen();
    void setTargetScreen(QScreen *screen);
    void setScreenType();
    void moveToPosition(HbDialogPositionPolicy::Flag position, HbDialogPositionCorrectionPolicy::Flag correction);
    void moveToPolicyPosition();
    void moveFrameGeometryToPositionByPolicy(QRect &frame, HbDialogPositionPolicy::Flag position) const;
    bool needsPositionCorrection() const;
    void moveToNearestEdge();
    void correctSize();
    void requestAdjustSize();
    void setAdjustSizePolicy(HbDialogAdjustSizePolicy::Flag policy) { m_adjustSizePolicy = policy; }
    void saveWidgetGeometry();
    bool restoreWidgetGeometry();
    bool restoreGeometry(const QByteArray &geometry);

    // Inquiry
    bool hasCustomTitleBar() const { return m_titleBar != nullptr; }
    bool isDragging() const { return m_dragging; }
    HbDialogScreenPolicy::Flag screenPolicy() const { return m_screenPolicy; }
    HbDialogPositionPolicy::Flag positionPolicy() const { return m_positionPolicy; }
    HbDialogPositionPolicy::Flag fallbackPositionPolicy() const { return m_fallbackPositionPolicy; }
    HbDialogPositionCorrectionPolicy::Flag positionCorrectionPolicy() const { return m_correctionPolicy; }
    HbDialogStickyEdgePolicy::Flag stickyEdgePolicy() const { return m_stickyEdgePolicy; }
    HbDialogAdjustSizePolicy::Flag adjustSizePolicy() const { return m_adjustSizePolicy; }
    HbDialogScreenType::Flag screenType() const { return m_screenType; }
    QRect targetRect() const { return m_targetRect; }

    void setGeometrySaveEnabled(bool enabled) { m_geometrySaveEnabled = enabled; }
    bool isGeometrySaveEnabled() const { return m_geometrySaveEnabled; }

signals:
    void closed();

public slots:
    void onTitleBarButtonMinimizeClicked();
    void onTitleBarButtonMaximizeClicked();
    void onTitleBarButtonCloseClicked();
    void onScreenChanged(QScreen *screen);
    void onScreenGeometryChanged(const QRect &geometry);
    void onScreenOrientationChanged(Qt::ScreenOrientation orientation);
    void onBlackoutUpdate();
    void onBlackoutUpdateFinished();
    void onCorrectSizeAndPosition();
    void onDragMove();
    void onMouseRelease();
    void onNonCustomDragXYChanged(int value);
    void onNonCustomDragFallbackCorrection();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

public:
    void setVisible(bool visible) override;

protected:
    bool m_frameless = false;   // frameless without the custom title bar: dragged by its body
    bool m_hideBlackoutOnHide = true;

private:
    void buildTitleBar();
    void trace(const char *operation, const QString &arguments = QString()) const;
    void firstPlacement();
    void placeByFallback();
    // Where the fallback policy would put a frame of that size.
    bool isFallbackPlace(const QRect &frame) const;
    // The frame as the window manager puts it. Qt knows it only once the window is framed:
    // placed by its client area before that, a window came out its title bar's height
    // higher than meant, and a saved place moved up at every start.
    void estimateFrame();
    QRect frameRect() const;
    void moveFrameTo(const QPoint &topLeft);
    void hideAndShowAgain();
    void cancelShowAgain();
    void startDrag(const QPoint &offset);
    void stopListeningToScreen();
    void updateTargetRect();
    // Where nothing blends a translucent window, it takes the shape of what it paints.
    void updateShape();
    QByteArray geometryBlob() const;

    HbDialogScreenPolicy::Flag m_screenPolicy = HbDialogScreenPolicy::AUTO;
    HbDialogPositionPolicy::Flag m_positionPolicy = HbDialogPositionPolicy::AUTO;
    HbDialogPositionPolicy::Flag m_fallbackPositionPolicy = HbDialogPositionPolicy::AUTO;
    HbDialogPositionAllowedPolicy::Flag m_allowedPolicy = HbDialogPositionAllowedPolicy::AVAILABLE;
    HbDialogPositionCorrectionPolicy::Flag m_correctionPolicy = HbDialogPositionCorrectionPolicy::NEAREST_EDGE;
    HbDialogStickyEdgePolicy::Flag m_stickyEdgePolicy = HbDialogStickyEdgePolicy::DISABLE;
    HbDialogScreenType::Flag m_screenType = HbDialogScreenType::DEFAULT;
    QFrame *m_titleBar = nullptr;               // "TitleBar"; none: the window manager's
    QFrame *m_content = nullptr;                // "Content": the subclass's layout
    HbButtonBox *m_buttonBox = nullptr;         // "ButtonBox", hidden until used
    HbLabelTitle *m_titleText = nullptr;        // "TitleBarText"
    bool m_dragging = false;                    // a user drag is in progress
    QPoint m_dragOffset;                        // cursor relative to the frame at drag start
    HbPushButton *m_minimizeButton = nullptr;
    HbPushButton *m_maximizeButton = nullptr;
    HbPushButton *m_closeButton = nullptr;
    HbSignal *m_blackoutTimer = nullptr;        // refresh after a screen change
    bool m_blackoutShown = false;               // this dialog holds one blackout show
    HbSvgButton *m_titleIcon = nullptr;         // "TitleBarIcon", outside the layouts
    QFrame *m_frame = nullptr;                  // "Frame"
    HbScreenBlackoutEffect::Flag m_blackoutEffect = HbScreenBlackoutEffect::NONE;
    QSpacerItem *m_titleLeftSpacer = nullptr;
    QSpacerItem *m_titleMiddleSpacer = nullptr;
    QSpacerItem *m_titleTopSpacer = nullptr;
    QSpacerItem *m_titleButtonsSpacer = nullptr;
    HbDialogAdjustSizePolicy::Flag m_adjustSizePolicy = HbDialogAdjustSizePolicy::WIDTHANDHEIGHT;
    bool m_shownOnce = false;
    QRect m_targetRect;                         // the chosen screen's rectangle
    bool m_adjustPending = false;               // a queued adjustSize has not resized yet
    HbSignal *m_correctionTimer = nullptr;
    bool m_geometrySaveEnabled = true;
    bool m_movedByUser = true;                  // true at first, so the first pass saves
    bool m_correctedOnce = false;
    // Placed by the fallback policy (nothing saved) and not moved by the user since: while
    // its size settles it keeps that place rather than the left edge of its first size.
    // Found anywhere but where that policy last put it, it was moved (also by a window
    // manager's title bar, which reports no drag).
    bool m_fallbackPlaced = false;
    QPoint m_fallbackPosition;
    QMargins m_frameEstimate;                   // what the window manager said it would put around
    QPoint m_placedFrame;                       // where this dialog last put its frame
    bool m_placementSettled = false;            // the correction pass after the last show has run
    HbSignal *m_dragTimer = nullptr;
    bool m_screenChangedDuringDrag = false;
    HbSignal *m_screenChangeTimer = nullptr;    // runs for a while after a hide-and-show
    HbSignal *m_dragFallbackTimer = nullptr;    // quiet time after a native move
    const int m_smallScreenThreshold = 650;
    QPointer<QScreen> m_screen;                 // whose geometry signals we follow

    // Blackout refresh in progress
    HbSignal *m_refreshFinishTimer = nullptr;
    bool m_refreshPending = false;              // hidden by the refresh, shown again later
    bool m_refreshRestoresBlackout = false;     // a blackout was held when it began
    bool m_refreshShowsDialog = false;          // nobody hid the dialog meanwhile
    bool m_hidingItself = false;                // a refresh or a screen change is hiding the dialog
    bool m_showAgainPending = false;            // hidden for a screen change, shown again unless hidden meanwhile
    int m_closedEmitted = 0;                    // counts closed(), to emit it once per close
    bool m_shaped = false;                      // the mask is updateShape's
    bool m_shapeQueued = false;                 // a shape update waits for the layouts to run
};
