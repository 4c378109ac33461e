// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialog.h"

#include <QMap>
#include <QPointer>

class HbPushButton;
class HbSignal;
QT_BEGIN_NAMESPACE
class QAction;
class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QMenu;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
QT_END_NAMESPACE

namespace gui::widget {
class ButtonProgressBar;
}
namespace gui::easteregg {
class GameKeySequence;
}

namespace gui::dialog {

// The small frameless window that stays on the desktop and shows, as a row or a column of
// icon-and-text bars, the time to the next micro-break, wellbeing break and posture change,
// today's computer use, the time left in do-not-disturb and the wellbeing score. Each icon
// triggers its action. Its look (background, orientation, opacity, collapsed, on top) comes
// from settings. The GUI controller owns the only one and deletes it; it never closes itself.
class StatusPanel : public HbDialog
{
    Q_OBJECT
public:
    using StatePictures = QMap<int, QString>;   // HbSvgButtonState -> picture

    explicit StatusPanel(QWidget *parent);
    ~StatusPanel() override;

    // The picture sets of the icons.
    static const StatePictures &doNotDisturbSet();
    static const StatePictures &micropauseSet();
    static const StatePictures &micropauseIgnoredSet();
    static const StatePictures &restBreakSet();
    static const StatePictures &restBreakIgnoredSet();
    static const StatePictures &dailyLimitSet();
    static const StatePictures &dailyLimitOverdueSet();
    static const StatePictures &sitSet();
    static const StatePictures &standSet();

    // Visibility again, then the layout when the orientation changed.
    void refresh();
    void updateButtonsVisibility();
    void updateCollapsedState();
    void updateOrientation(bool force);
    void updateOpacity();
    void updateFrameType();
    void updateWellbeingScore(double score);
    QString sitStandText() const;

    // The menu: built afresh at each opening, so it shows the current settings.
    void createMenu();
    QMenu *menu() const;   // the open menu, or null
    bool isCursorOverMenuButton() const;

    bool isRestBreakTaken() const { return m_restBreakTaken; }
    double opacity() const { return m_opacity; }

    // HbDialog
    void movedEvent(bool movedByUser) override;
    void adjustToScreen() override;

public slots:
    void onDoNotDisturbUpdated();
    void onMicropauseUpdated();
    void onRestBreakUpdated();
    void onDailyLimitUpdated();
    void onSitStandUpdated();
    void onMicropauseSignal(int id);
    void onRestBreakSignal(int id);
    void onDailyLimitStateChanged();
    void onButtonCloseClicked();
    void onButtonCollapseClicked();
    void onShortcutTroubleshootActivated();
    void onShowTooltip();
    void onDontShowTooltip();
    void onStatusPanelTooltipButtonLaterClicked();
    void onStatusPanelTooltipButtonTourClicked();

    // The menu's opening and closing (StatusPanelMenu.cpp)
    void onCustomContextMenuRequested(const QPoint &point);
    void onButtonMenuClicked();
    void onContextMenuButtonMenuOpen();
    void onButtonMenuEntered();
    void onButtonMenuLeft();
    void onStoppedHoverCheck();
    void onContextMenuButtonMenuClose();
    void onMenuButtonMenuAboutToHide();
    void onMenuActionTriggered(QAction *action);
    // The menu's entries
    void onMenuDisplayOptionMicropause();
    void onMenuDisplayOptionRestBreak();
    void onMenuDisplayOptionDailyLimit();
    void onMenuDisplayOptionSitStand();
    void onMenuAlwaysOnTop();
    void onMenuChangeOrientation();
    void onMenuChangeOpacity();
    void onMenuChangeType();
    void onMenuResetLayout();
    void onMenuHide();

protected:
    // A modal window takes every click meant for the welcome balloon: it waits until the
    // panel is no longer blocked.
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void shownEvent() override;
    // A panel placed at its default spot stays there when its bars change its width.
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void frameSetup();
    void fitToFrame();   // the window's fixed size: its frame's
    void polishStyle();
    void updateProgressBarsVisibility();
    void updateBreakBar(widget::ButtonProgressBar *bar, const QObject *machine, bool restBreak);
    int sitStandActionId() const;
    static void repolish(QWidget *widget);
    void closeMenu();
    void toggleDisplayOption(int option);
    void onGameKeySequenceCompleted();

    HbPushButton *m_buttonScore = nullptr;      // "ButtonWellbeingScore"
    QPushButton *m_buttonClose = nullptr;       // "ButtonClose", never shown
    HbPushButton *m_buttonMenu = nullptr;       // "ButtonMenu"
    HbPushButton *m_buttonCollapse = nullptr;   // "ButtonCollapse"
    widget::ButtonProgressBar *m_doNotDisturb = nullptr;
    widget::ButtonProgressBar *m_micropause = nullptr;
    widget::ButtonProgressBar *m_restBreak = nullptr;
    widget::ButtonProgressBar *m_dailyLimit = nullptr;
    widget::ButtonProgressBar *m_sitStand = nullptr;
    int m_deskAutoAdjust = 0;                   // DESK_AUTO_ADJUST last acted on
    QVBoxLayout *m_contentLayout = nullptr;
    QFrame *m_mainFrame = nullptr;              // "FrameBackground" or "FrameNone"
    QHBoxLayout *m_outerLayout = nullptr;
    QBoxLayout *m_barsLayout = nullptr;
    QHBoxLayout *m_scoreRow = nullptr;
    QSpacerItem *m_outerSpacer = nullptr;
    QSpacerItem *m_scoreSpacer = nullptr;
    double m_opacity = 1.0;
    bool m_blocked = false;                     // a modal window blocks the panel and its balloons
    bool m_welcomeWaiting = false;              // the welcome balloon comes once it is not
    bool m_restBreakTaken = false;              // the wellbeing-break icon shows its taken look
    QPointer<QMenu> m_menu;                     // the open menu, parentless, deleted on close
    HbSignal *m_menuCloseTimer = nullptr;       // 500 ms after the pointer left menu and button
    HbSignal *m_menuOpenTimer = nullptr;        // 200 ms resting on the menu button
    HbSignal *m_hoverCheckTimer = nullptr;      // every 100 ms while a menu is open
    bool m_menuClosedOverButton = false;        // a menu closed with the pointer on the button, not left since
    easteregg::GameKeySequence *m_gameKeys = nullptr;   // the keys typed toward the hidden games
};

} // namespace gui::dialog
