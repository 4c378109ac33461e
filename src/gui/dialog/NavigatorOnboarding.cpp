// SPDX-License-Identifier: MIT
#include "gui/dialog/NavigatorOnboarding.h"

#include "gui/framework/HbAspectRatioImage.h"
#include "gui/widget/OnboardingStatusPanel.h"
#include "gui/widget/OnboardingSvgWidget.h"

#include <QPixmap>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace gui::dialog {

namespace {
// The slides: their name, picture and text (shown as they stand, not translated).
struct Slide
{
    // Turns a fixed table of slides into the pages of a tour, and formats its page counter. The
    // navigator walks the table once, while it is constructed, and makes one page per row, so the
    // row order is the page order and the pictures are loaded up front. Each page owns a bitmap
    // view and a drawing view and shows the one that suits its picture, with the text below. A row
    // without text gets the status panel instead.
    const char *name;
    // The ending picks the view: "onboarding_1.jpg" becomes a pixmap, "onboarding_2.svg" a
    // drawing.
    const char *picture;
    // May be null, and the page then gets an OnboardingStatusPanel; an empty string would still
    // count as text.
    const char *text;
};

// Rows with markup break their lines with br elements, plain rows with newlines. Keep to one kind
// per row, since rich text treats a newline as a space.
const Slide kSlides[] = {
    {"SlideQuillmarenIntro", ":/images/onboarding_1.jpg",
     "The Quillmaren app helps improve your health and wellbeing by encouraging healthy movement while working at a "
     "computer.\n\nRegular breaks and posture changes reduce the health risks associated with long periods of computer "
     "use."},
    {"SlideAppIntro", ":/images/onboarding_2.svg",
     "The app keeps an eye on the time you spend at your computer. It then reminds you to take a break when your body "
     "needs it most.\n\nThere are different types of breaks."},
    {"SlideMicropause", ":/images/onboarding_3.svg",
     "<b>Micro-break:</b><br>A micro-break is a short 5-10 second break from looking at the screen, typing, or using "
     "your mouse.<br><br>Take lots of these throughout the day to refresh your eyes and muscles, and prevent fatigue "
     "buildup."},
    {"SlideWellbeingBreak", ":/images/onboarding_4.svg",
     "<b>Wellbeing break:</b><br>Every hour or so take a 5-10 minute Wellbeing break.<br><br>Stand up and move around "
     "to activate your muscles and restore circulation.<br><br>A Wellbeing break refreshes your body. It's also proven "
     "to reduce errors and improve productivity.<br><br>Follow some of the stretches and exercises Quillmaren shows "
     "you."},
    {"SlideSitStand", ":/images/onboarding_5.svg",
     "<b>Sit-stand coach:</b><br>Regularly changing between sitting and standing can reduce the health risks of "
     "sedentary behaviour (sitting too much).<br><br>Do you have a sit-stand workstation? If you do, Quillmaren "
     "sit-stand coach can remind you to change so you get the greatest health benefits."},
    {"SlideAppOverview", ":/images/onboarding_6.svg",
     "Here's how the app works. It has two parts:<br><br>The <b>Status panel (top)</b> shows the times until your next "
     "break or sit-stand reminder, and the <b>App Console (bottom)</b> where you can customise your breaks and "
     "settings."},
    {"SlideStatusPanel", ":/images/onboarding_7_8.svg", nullptr},
    {"SlideBreakReassurance", ":/images/onboarding_7_8.svg",
     "Remember, these breaks are prompted <b><i>only when you need them</i></b>.<br><br>The app detects natural pauses "
     "in your work and adjusts reminders accordingly. For example, if you step away from your computer, the app will "
     "detect this and reset the Wellbeing countdown.<br><br>However, when you are working very intensely - like "
     "towards a deadline - you will often take fewer natural breaks.<br><br>This is when you will see more break "
     "prompts, as the app works to remind you to take care of your health, body, and mind."},
    {"SlideMainWindow", ":/images/onboarding_9.svg",
     "The main app is where you can access your Wellbeing Dashboard and customise breaks and timers shown by the "
     "status panel from each tab:<br><br><b>Dashboard</b>: Links to your personalised Wellbeing Dashboard.<br><br>"
     "<b>Breaks and exercises</b>: Where you can customise break frequency and duration.<br><br><b>Sit-stand</b>: "
     "Holds sit/stand workstation settings and break reminder options.<br><br><b>Help</b>: Learn more about each break "
     "type and how to use every part of the Quillmaren app."},
    {"SlideConclusion", ":/images/onboarding_10.svg",
     "Congratulations on making a commitment to your health and wellbeing.\n\nClick \"Open Help\" to learn more about "
     "the app and customising it to suit your needs, or \"Close\" to continue with default settings."},
};
} // namespace

NavigableOnboarding::NavigableOnboarding(QWidget *parent)
    : HbNavigable(QStringLiteral("NavigableOnboarding"), parent)
{
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    // Made without a parent; inner->addLayout() below takes ownership of it.
    m_extraLayout = new QVBoxLayout;

    m_image = new HbAspectRatioImage(this);
    m_image->setObjectName(QStringLiteral("MainImage"));
    m_svg = new widget::OnboardingSvgWidget(this);
    m_svg->setObjectName(QStringLiteral("MainSvg"));
    m_text = new widget::OnboardingTextDisplay(this);
    m_text->setObjectName(QStringLiteral("MainText"));
    // All three start hidden, and a hidden widget takes no room in a Qt layout, so a page shows
    // only what setPicture() and setText() have turned on.
    m_image->hide();
    m_svg->hide();
    m_text->hide();

    auto *inner = new QVBoxLayout;
    inner->setSpacing(0);
    // Both views have stretch 1, but setPicture() leaves only one visible, and that one gets the
    // height that the text, with stretch 0, does not need.
    inner->addWidget(m_image, 1);
    inner->addWidget(m_svg, 1);
    inner->addSpacing(30);
    inner->addWidget(m_text, 0);
    inner->addLayout(m_extraLayout);
    m_mainLayout->addLayout(inner);
    m_mainLayout->addStretch();
}

NavigableOnboarding::~NavigableOnboarding() = default;

void NavigableOnboarding::setPicture(const QString &path)
{
    // The comparison is case-sensitive: a path ending in ".SVG" would take the bitmap branch.
    if (path.endsWith(QLatin1String(".svg"))) {
        m_image->hide();
        m_svg->load(path);
        // Has to follow load(): the mode belongs to the loaded drawing, and a renderer without one
        // ignores the call. Without it the drawing would be stretched to the shape of the widget.
        m_svg->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
        m_svg->show();
    } else {
        m_svg->hide();
        // A path that cannot be loaded gives a null pixmap and no error, so a mistyped picture
        // name shows up only as an empty space.
        m_image->setPixmap(QPixmap(path));
        m_image->show();
    }
}

void NavigableOnboarding::setText(const QString &text)
{
    m_text->setText(text);
    m_text->show();
}

NavigatorOnboarding::NavigatorOnboarding(QWidget *parent)
    : HbNavigator(QStringLiteral("NavigatorOnboarding"), parent)
{
    for (const Slide &slide : kSlides) {
        // The navigator is the parent, so Qt deletes the pages with it.
        auto *page = new NavigableOnboarding(this);
        page->setObjectName(QLatin1String(slide.name));
        page->setPicture(QLatin1String(slide.picture));
        // The text is decoded as UTF-8 and may go beyond ASCII; the name and picture are read as
        // Latin-1 and should stay ASCII.
        if (slide.text)
            page->setText(QString::fromUtf8(slide.text));
        else
            page->extraContentLayout()->addWidget(new widget::OnboardingStatusPanel(page));
        addPage(page);
    }
}

NavigatorOnboarding::~NavigatorOnboarding() = default;

void NavigatorOnboarding::setBackButtonsVisible(bool visible)
{
    // The signal follows the base class's work and goes out on each call, even for an unchanged
    // value. The pages' own setBackButtonVisible() does nothing, so a button outside the pages has
    // to listen to this signal.
    HbNavigator::setBackButtonsVisible(visible);
    emit backButtonsVisible(visible);
}

ProgressText::ProgressText(int pageCount, QWidget *parent)
    : widget::OnboardingTextDisplay(parent)
    , m_pageCount(pageCount)
{
    setTextFormat(Qt::PlainText);
}

ProgressText::~ProgressText() = default;

void ProgressText::setPage(int page)
{
    // The number is shown as given, neither shifted nor limited: setPage(3) with a count of 10
    // gives "Page 3 of 10", so a caller with an index from zero must add one.
    setText(QStringLiteral("Page %1 of %2").arg(page).arg(m_pageCount));
}

} // namespace gui::dialog
