// SPDX-License-Identifier: MIT
// The onboarding tour on each of its slides.
#include "GalleryPage.h"
#include "gui/dialog/DialogOnboarding.h"
#include "gui/framework/HbPushButton.h"

#include <QCoreApplication>
#include <QLabel>

QWidget *createOnboardingPage(int slide)
{
    auto *tour = new gui::dialog::DialogOnboarding(nullptr);
    tour->show();
    auto *next = tour->findChild<HbPushButton *>(QStringLiteral("OnboardingNextBtn"));
    for (int n = 1; n < slide; ++n)
        next->click();
    QCoreApplication::processEvents();
    auto *picture = new QLabel;
    const QPixmap pixmap = tour->grab();
    picture->setPixmap(pixmap);
    picture->setFixedSize(pixmap.size() / pixmap.devicePixelRatio());
    // Closing on the last slide would store completion; the gallery's profile is its own.
    delete tour;
    return picture;
}
