// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

#include <functional>

class HbStateMachine;
QT_BEGIN_NAMESPACE
class QBoxLayout;
class QGridLayout;
class QWidget;
QT_END_NAMESPACE

// One page of the gallery: a window of the client's widgets, built anew under each theme
// and saved as "<name>-<theme>.png". Pages are listed in galleryPages(); a new window of the
// client gets a page of its own there.
struct GalleryPage
{
    QString name;                          // file-name part, lower case
    std::function<QWidget *()> create;     // a top-level widget; the caller owns it
};

QList<GalleryPage> galleryPages();

// The window as it looks once its events have settled, grabbed, with a caption below.
QWidget *captionedGrab(QWidget *window, const QString &caption);

// Initialises a process-wide machine the first time a page asks for it.
void initializeOnce(HbStateMachine *machine);

// Pages of the framework's widgets (FrameworkPage.cpp) and of every picture of the theme
// bundle (PicturesPage.cpp), toasts and notification dialogs (NotificationsPage.cpp).
QWidget *createFrameworkPage();
QWidget *createPicturesPage();
QWidget *createNotificationsPage();
// The break dialogs in their looks (BreakDialogsPage.cpp).
QWidget *createBreakDialogsPage();
// The wellbeing break: its prompt and its window with tips.
QWidget *createRestBreakPage();
// The software-update, companion-error and gadget-linking dialogs (UpdateDialogsPage.cpp).
QWidget *createUpdateDialogsPage();
// The survey invitation on both its pages, the what's-new tour and the issue-description
// prompt (GuidanceDialogsPage.cpp).
QWidget *createSurveyPage();
QWidget *createSurveyReminderPage();
QWidget *createFeatureUpdatesPage();
QWidget *createIssueDescriptionPage();
// The status panel in its layouts and looks (StatusPanelPage.cpp).
QWidget *createStatusPanelPage();
QWidget *createStatusPanelMenuPage();
// A status panel of the given type (HbSettingStatusPanelType) shown on the desktop, its
// readouts as on the page; the caller owns it.
QWidget *createDesktopStatusPanel(int type);
// The exercises dialog in each layout (ExercisesPage.cpp): windows of their own size.
QWidget *createExerciseDefaultPage();
QWidget *createExercisePortraitPage();
QWidget *createExerciseSmallLandscapePage();
QWidget *createExerciseSmallPortraitPage();
// The hidden games in a few moments of play (GamesPage.cpp).
QWidget *createGameWormPage();
QWidget *createGameShooterPage();
// The onboarding tour on one of its slides, 1 to 10 (OnboardingPage.cpp).
QWidget *createOnboardingPage(int slide);
// The main window on its screens (MainWindowPage.cpp); the account page shows the sign-in
// face with the sync-error and checked do-not-disturb buttons, the signed-in page the account.
QWidget *createMainDashboardPage();
QWidget *createMainHelpPage();
QWidget *createMainTroubleshootingPage();
QWidget *createMainCreateHotkeyPage();
// The sit-stand screen with a sit-stand desk chosen; the preferences screen with two
// languages, so that every row shows.
QWidget *createMainSitStandPage();
QWidget *createMainPreferencesPage();
QWidget *createMainAccountPage();
QWidget *createMainAccountSignedInPage();
// The breaks screen with its sliders open and the break-settings link missing, with its
// exercises section open, and with its tips and options sections open.
QWidget *createMainBreaksPage();
QWidget *createMainBreaksExercisesPage();
QWidget *createMainBreaksOptionsPage();

// The sit-stand widgets (SitStandWidgetsPage.cpp): the prompt's buttons and animations, the
// hotkey chooser and capture, the presets with their sliders, the desk height adjuster.
QWidget *createSitStandButtonsPage();
QWidget *createSitStandHotkeyPage();
QWidget *createSitStandPresetsPage();
QWidget *createSitStandAdjusterPage();
// The sit-stand settings page with all its sections open.
QWidget *createSitStandSettingsPage();

// The sit-stand prompts, the desk dialogs and the sit-stand wizards' pages (SitStandDialogsPage.cpp).
QWidget *createSitStandPromptsPage();
QWidget *createSitStandDeskDialogsPage();
QWidget *createSitStandWizardPage1();
QWidget *createSitStandWizardPage2();
QWidget *createSitStandWizardPage3();
QWidget *createSitStandOtherWizardsPage();

// The sit-stand statistics panel in its periods and grades (SitStandStatisticsPage.cpp).
QWidget *createSitStandStatisticsPage();

// Lays a page out as titled sections on the theme's window background.
class GallerySheet
{
public:
    explicit GallerySheet(const QString &title);

    // A new section; its widgets go into the returned row (or grid).
    QBoxLayout *addRow(const QString &title);
    QGridLayout *addGrid(const QString &title);
    // The finished page, for the caller to own.
    QWidget *take();

private:
    QWidget *addSection(const QString &title);

    QWidget *m_page = nullptr;
};
