// SPDX-License-Identifier: MIT
#include "gui/widget/ScreenHelp.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbConfiguration.h"
#include "core/HbLanguageManager.h"
#include "gui/framework/HbLabelRich.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbLinkNotice.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbSectionWidget.h"
#include "gui/framework/HbWidgetFactory.h"
#include "gui/widget/OnboardingStatusPanel.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QVBoxLayout>

namespace gui::widget {

namespace {
// Section ids, in the order the sections are added.
enum Section { INTRODUCTION = 1, MICROBREAK = 2, RESTBREAK = 3, SITSTAND = 4, DAILY_USAGE = 5, STATUS_ICONS = 6,
               RESOURCES = 7 };

// Reads the configuration on each call. Trimming makes an address of nothing but spaces come out
// empty, the same as no address at all.
QString helpAddress()
{
    return HbConfiguration_::instance()->helpSiteURL().trimmed();
}

} // namespace

// Shared by the knowledge base button and the help link in each feature section, so both open the
// same address and give the same notice when there is none.
void ScreenHelp::openHelpSite()
{
    // No built-in address: without one configured there is nothing to open, and the user is told.
    HbLinkNotice::openLink(this, helpAddress(),
                           tr("There is no knowledge base to open: no help site address is configured."));
}

// The language is tested once, here: a page that already exists neither gains nor loses its
// feature sections when the language changes later. Resources is added before that test, so it is
// present in every language and stands ahead of the feature sections.
ScreenHelp::ScreenHelp(QWidget *parent)
    : Screen(QStringLiteral("ScreenHelp"), QString(), true, true, parent)
{
    setTitle(tr("Help"));
    QFrame *frame = HbWidgetFactory::createFrame(QStringLiteral("FrameHelp"), content());
    m_sections = new HbSectionWidget(frame);

    // Resources
    QPushButton *helpLink = HbWidgetFactory::createPushButton(QStringLiteral("HelpLinkButton"),
                                                              tr("Search knowledge base"), frame);
    connect(helpLink, &QPushButton::clicked, this, &ScreenHelp::onButtonHelpLinkClick);
    HbPushButton *support = HbWidgetFactory::createActionButton(QStringLiteral("SupportButton"),
                                                                HbAction::SEND_SUPPORT_EMAIL, frame);
    // The button triggers the support action but carries a caption of its own, so the action's
    // text is switched off before the caption is set.
    support->setUseActionText(false);
    support->setText(tr("Request support"));
    QPushButton *debugLog = HbWidgetFactory::createPushButton(QStringLiteral("ButtonDebugLog"),
                                                              tr("Application logs"), frame);
    // Signal to signal: the click is passed on as debugLogButtonClicked(), without its checked
    // argument, and whoever listens shows the logs.
    connect(debugLog, &QPushButton::clicked, this, &ScreenHelp::debugLogButtonClicked);
    HbLabelText *version = HbWidgetFactory::createLabelTextUnnamed(
        tr("%1 App %2").arg(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationVersion()), frame);
    // The display name is shown literally; with the default format a label could take a name
    // containing tags for rich text.
    version->setTextFormat(Qt::PlainText);

    QVBoxLayout *resources = HbWidgetFactory::createVBoxLayout(0);
    resources->addWidget(helpLink);
    resources->addWidget(support);
    resources->addWidget(debugLog);
    resources->addSpacing(15);
    resources->addWidget(version);
    m_sections->addSectionLayout(RESOURCES, tr("Resources"), resources);
    // Toggled once after being added, so the section starts in the opposite state to the one it
    // was added in. The introduction gets the same treatment.
    m_sections->toggleSection(RESOURCES);

    // The feature texts exist in US English only.
    if (HbLanguageManager_::instance()->currentLanguage() == QLatin1String("en_US"))
        addFeatureSections();

    QVBoxLayout *frameLayout = HbWidgetFactory::createVBoxLayout(0);
    frameLayout->addWidget(m_sections);
    frameLayout->addStretch(1);
    frame->setLayout(frameLayout);

    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->addWidget(frame);
    setContentLayout(layout);
}

ScreenHelp::~ScreenHelp() = default;

// Needs m_sections to exist, because the frame it was created in is fetched back as its parent and
// used for the new widgets. The body texts are plain literals, while the section titles go through
// tr().
void ScreenHelp::addFeatureSections()
{
    QWidget *frame = m_sections->parentWidget();

    HbLabelRich *introduction = HbWidgetFactory::createLabelRich(
        QStringLiteral("The Quillmaren app helps safeguard your health while you work at a computer. It encourages "
                       "you to move, take regular breaks and change your posture, and it only prompts you when you "
                       "need it.<br><br>Click a section below for more information on key features."),
        frame);
    introduction->setWordWrap(true);
    QVBoxLayout *introductionLayout = HbWidgetFactory::createVBoxLayout(0);
    introductionLayout->setSpacing(20);
    introductionLayout->addWidget(introduction);
    m_sections->addSectionLayout(INTRODUCTION, tr("The Quillmaren App"), introductionLayout);
    m_sections->toggleSection(INTRODUCTION);

    // Each call passes a description, a sentence linking to a settings screen and a lead-in. The
    // href values are keys for onTabLinkClicked(), not addresses, so a new key needs a branch
    // there. The lead-in ends in a space because featureSection() puts the help link straight
    // after it.
    m_sections->addSection(
        MICROBREAK, tr("Micro-break"),
        featureSection(QStringLiteral("Micro-breaks are short pauses, usually of 5 seconds, that come every 6-10 "
                                      "minutes while you use the computer heavily. Look away from the screen and "
                                      "shake your hands out to relax them."),
                       QStringLiteral("To customize micro-break frequency and duration, go to the "
                                      "<a href='showBreaks'>Breaks and exercises tab.</a><br>"),
                       QStringLiteral("For more information about micro-breaks and detailed tips, ")));
    m_sections->addSection(
        RESTBREAK, tr("Wellbeing break"),
        featureSection(QStringLiteral("A Wellbeing break takes you away from the computer, usually for 5 minutes, "
                                      "once every hour of continuous use. Natural breaks you take anyway are "
                                      "detected and count."),
                       QStringLiteral("To customize Wellbeing break frequency and duration, go to the "
                                      "<a href='showBreaks'>Breaks and exercises tab.</a><br>"),
                       QStringLiteral("For more information about Wellbeing breaks and why they&apos;re important, ")));
    m_sections->addSection(
        SITSTAND, tr("Sit-stand reminders"),
        featureSection(QStringLiteral("If you work at a sit-stand workstation, reminders prompt you to change your "
                                      "posture. Move and change your posture often."),
                       QStringLiteral("To customize your target standing time and how often you change positions, "
                                      "go to the <a href='showSitStand'>Sit-Stand tab.</a><br>"),
                       QStringLiteral("For more information about the research behind the benefits of standing and "
                                      "frequent posture changes, ")));
    m_sections->addSection(
        DAILY_USAGE, tr("Daily usage"),
        featureSection(QStringLiteral("The High Daily Usage warning appears after a relatively high amount of "
                                      "computer use in a day, usually more than 6 hours, which normally means more "
                                      "than 8 hours of work."),
                       QStringLiteral("To customize the High Daily Use threshold, go to the "
                                      "<a href='showBreaks'>Breaks and exercises tab.</a><br>"),
                       QStringLiteral("For more information about the impacts of high computer usage, ")));

    // This section has no settings or help link, so it bypasses featureSection() and takes a
    // layout holding just the panel.
    QVBoxLayout *statusIcons = HbWidgetFactory::createVBoxLayout(0);
    statusIcons->addWidget(new OnboardingStatusPanel(frame));
    m_sections->addSectionLayout(STATUS_ICONS, tr("Status panel icons"), statusIcons);
}

// Stacks three labels in a widget created under m_sections and returns it for addSection(). The
// lead-in and the address are filled in by a single arg() call, so a "%2" inside the lead-in would
// stay as text. Escaping turns an address ending in "?a=1&b=2" into "?a=1&amp;b=2" in the markup,
// which the label reads back as the original.
QWidget *ScreenHelp::featureSection(const QString &description, const QString &settingsLink, const QString &helpLead)
{
    QWidget *section = HbWidgetFactory::createWidgetUnnamed(m_sections);
    HbLabelRich *descriptionLabel = HbWidgetFactory::createLabelRich(description, section);
    descriptionLabel->setWordWrap(true);
    HbLabelRich *settingsLabel = HbWidgetFactory::createLabelRich(settingsLink, section);
    settingsLabel->setWordWrap(true);
    // Links in this label lead to screens of the app, so they go to the key lookup and not to a
    // browser.
    connect(settingsLabel, &QLabel::linkActivated, this, &ScreenHelp::onTabLinkClicked);
    // The address comes from the configuration: escaped inside double quotes, so it stays
    // one attribute value.
    HbLabelRich *helpLabel = HbWidgetFactory::createLabelRich(
        QStringLiteral("%1<a href=\"%2\">view the help site</a>.").arg(helpLead, helpAddress().toHtmlEscaped()),
        section);
    helpLabel->setWordWrap(true);
    // The link carried by the signal is ignored: openHelpSite() reads the address again, so a
    // click follows the current configuration even if it changed after the label was built.
    connect(helpLabel, &QLabel::linkActivated, this, [this] { openHelpSite(); });

    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->addWidget(descriptionLabel);
    layout->addWidget(settingsLabel);
    layout->addWidget(helpLabel);
    section->setLayout(layout);
    return section;
}

void ScreenHelp::onButtonHelpLinkClick()
{
    openHelpSite();
}

// Keys are compared exactly, including case; a link that matches neither key does nothing.
void ScreenHelp::onTabLinkClicked(const QString &link)
{
    if (link == QLatin1String("showBreaks"))
        triggerActionLater(HbAction::SHOW_BREAKS, 1);
    else if (link == QLatin1String("showSitStand"))
        triggerActionLater(HbAction::SHOW_SITSTAND, 1);
}

// The page has no stored values to show. Loading just emits updateAbout(), so listeners can bring
// their information up to date each time.
bool ScreenHelp::loadData()
{
    emit updateAbout();
    return true;
}

// Nothing on this page can be edited, so there is nothing to write and the save reports success.
bool ScreenHelp::saveData()
{
    return true;
}

} // namespace gui::widget
