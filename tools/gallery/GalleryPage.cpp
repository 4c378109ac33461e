// SPDX-License-Identifier: MIT
#include "GalleryPage.h"
#include "HbState/HbStateMachine.h"
#include "gui/framework/HbThemeManager.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSet>

QList<GalleryPage> galleryPages()
{
    QList<GalleryPage> pages = {
        {QStringLiteral("framework"), &createFrameworkPage},
        {QStringLiteral("pictures"), &createPicturesPage},
        {QStringLiteral("breaks"), &createBreakDialogsPage},
        {QStringLiteral("restbreak"), &createRestBreakPage},
        {QStringLiteral("statuspanel"), &createStatusPanelPage},
        {QStringLiteral("statuspanel-menu"), &createStatusPanelMenuPage},
        {QStringLiteral("notifications"), &createNotificationsPage},
        {QStringLiteral("update-dialogs"), &createUpdateDialogsPage},
        {QStringLiteral("exercise-default"), &createExerciseDefaultPage},
        {QStringLiteral("exercise-portrait"), &createExercisePortraitPage},
        {QStringLiteral("exercise-small-landscape"), &createExerciseSmallLandscapePage},
        {QStringLiteral("exercise-small-portrait"), &createExerciseSmallPortraitPage},
        {QStringLiteral("game-worm"), &createGameWormPage},
        {QStringLiteral("game-shooter"), &createGameShooterPage},
        {QStringLiteral("survey"), &createSurveyPage},
        {QStringLiteral("survey-reminder"), &createSurveyReminderPage},
        {QStringLiteral("feature-updates"), &createFeatureUpdatesPage},
        {QStringLiteral("issue-description"), &createIssueDescriptionPage},
        {QStringLiteral("main-dashboard"), &createMainDashboardPage},
        {QStringLiteral("main-help"), &createMainHelpPage},
        {QStringLiteral("main-troubleshooting"), &createMainTroubleshootingPage},
        {QStringLiteral("main-create-hotkey"), &createMainCreateHotkeyPage},
        {QStringLiteral("main-sitstand"), &createMainSitStandPage},
        {QStringLiteral("main-preferences"), &createMainPreferencesPage},
        {QStringLiteral("main-account"), &createMainAccountPage},
        {QStringLiteral("main-account-signed-in"), &createMainAccountSignedInPage},
        {QStringLiteral("main-breaks"), &createMainBreaksPage},
        {QStringLiteral("main-breaks-exercises"), &createMainBreaksExercisesPage},
        {QStringLiteral("main-breaks-options"), &createMainBreaksOptionsPage},
        {QStringLiteral("sitstand-buttons"), &createSitStandButtonsPage},
        {QStringLiteral("sitstand-hotkey"), &createSitStandHotkeyPage},
        {QStringLiteral("sitstand-presets"), &createSitStandPresetsPage},
        {QStringLiteral("sitstand-adjuster"), &createSitStandAdjusterPage},
        {QStringLiteral("sitstand-settings"), &createSitStandSettingsPage},
        {QStringLiteral("sitstand-statistics"), &createSitStandStatisticsPage},
        {QStringLiteral("sitstand-prompts"), &createSitStandPromptsPage},
        {QStringLiteral("sitstand-desk-dialogs"), &createSitStandDeskDialogsPage},
        {QStringLiteral("sitstand-wizard-1"), &createSitStandWizardPage1},
        {QStringLiteral("sitstand-wizard-2"), &createSitStandWizardPage2},
        {QStringLiteral("sitstand-wizard-3"), &createSitStandWizardPage3},
        {QStringLiteral("sitstand-wizards"), &createSitStandOtherWizardsPage},
    };
    for (int slide = 1; slide <= 10; ++slide)
        pages.append({QStringLiteral("onboarding-%1").arg(slide), [slide] { return createOnboardingPage(slide); }});
    return pages;
}

QWidget *captionedGrab(QWidget *window, const QString &caption)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 150)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    auto *cell = new QWidget;
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *image = new QLabel(cell);
    const QPixmap pixmap = window->grab();
    image->setPixmap(pixmap);
    image->setFixedSize(pixmap.size() / pixmap.devicePixelRatio());
    column->addWidget(image, 0, Qt::AlignLeft | Qt::AlignTop);
    auto *text = new QLabel(caption, cell);
    text->setObjectName(QStringLiteral("GalleryCaption"));
    column->addWidget(text);
    column->addStretch(1);
    return cell;
}

void initializeOnce(HbStateMachine *machine)
{
    static QSet<HbStateMachine *> initialized;
    if (!initialized.contains(machine)) {
        initialized.insert(machine);
        machine->initialize();
    }
}

namespace {
// The gallery's own frames, in the theme's colours like every style text built in code.
const char *const kStyle = R"(
QWidget#GalleryWindow { background-color: var(dialog-main-background-color); }
QFrame#GallerySection { background-color: var(section-background); border: var(section-border); border-radius: 8px; }
QLabel#GalleryTitle { font-size: 20px; color: var(text-color-title); }
QLabel#GallerySectionTitle { font-size: 15px; color: var(text-color-featured); }
QLabel#GalleryCaption { font-size: 10px; color: var(text-color-caption); }
HbProgressBar#GalleryProgress {
    border: var(progress-border); border-radius: 4px; background-color: var(progress-background-color);
    qproperty-UseCustomPainting: true; qproperty-CustomPaintingBorderRadius: 4;
    qproperty-CustomPaintingChunkColor: var(progress-front-background-color);
}
)";
} // namespace

GallerySheet::GallerySheet(const QString &title)
    : m_page(new QWidget)
{
    m_page->setObjectName(QStringLiteral("GalleryWindow"));
    m_page->setStyleSheet(HbThemeManager_::instance()->resolveVariables(QString::fromLatin1(kStyle)));
    auto *layout = new QVBoxLayout(m_page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    auto *heading = new QLabel(title, m_page);
    heading->setObjectName(QStringLiteral("GalleryTitle"));
    layout->addWidget(heading);
}

QWidget *GallerySheet::addSection(const QString &title)
{
    auto *section = new QFrame(m_page);
    section->setObjectName(QStringLiteral("GallerySection"));
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(14, 10, 14, 12);
    column->setSpacing(8);
    auto *heading = new QLabel(title, section);
    heading->setObjectName(QStringLiteral("GallerySectionTitle"));
    column->addWidget(heading);
    auto *content = new QWidget(section);
    column->addWidget(content);
    static_cast<QBoxLayout *>(m_page->layout())->addWidget(section);
    return content;
}

QBoxLayout *GallerySheet::addRow(const QString &title)
{
    auto *row = new QHBoxLayout(addSection(title));
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    return row;
}

QGridLayout *GallerySheet::addGrid(const QString &title)
{
    auto *grid = new QGridLayout(addSection(title));
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    return grid;
}

QWidget *GallerySheet::take()
{
    static_cast<QBoxLayout *>(m_page->layout())->addStretch(1);
    QWidget *page = m_page;
    m_page = nullptr;
    return page;
}
