// SPDX-License-Identifier: MIT
// The hidden games in their window, in a few moments of play.
#include "GalleryPage.h"
#include "core/HbClock.h"
#include "gui/dialog/EasterEgg.h"
#include "gui/easteregg/GameShooter.h"
#include "gui/easteregg/GameWorm.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>

#include <functional>

namespace {
void press(QWidget *game, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(game, &event);
}

// Snapshots of one game window after each of the steps.
QWidget *gamePage(bool worm, const QString &title, const QList<QPair<QString, std::function<void(QWidget *)>>> &steps)
{
    GallerySheet sheet(title);
    QBoxLayout *row = sheet.addRow(QStringLiteral("Moments of play"));
    // The games seed their own draws with the time: the same moment gives the same pictures.
    HbClock::setManual(QDateTime(QDate(2030, 1, 7), QTime(9, 0)));
    auto *dialog = new gui::dialog::EasterEgg(worm, nullptr);
    HbClock::setReal();
    dialog->show();
    QWidget *game = worm ? static_cast<QWidget *>(dialog->findChild<gui::easteregg::GameWorm *>())
                         : static_cast<QWidget *>(dialog->findChild<gui::easteregg::GameShooter *>());
    for (const auto &step : steps) {
        step.second(game);
        auto *cell = new QWidget;
        auto *column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        auto *picture = new QLabel(cell);
        const QPixmap pixmap = dialog->grab();
        picture->setPixmap(pixmap);
        picture->setFixedSize(pixmap.size() / pixmap.devicePixelRatio());
        column->addWidget(picture);
        auto *caption = new QLabel(step.first, cell);
        caption->setObjectName(QStringLiteral("GalleryCaption"));
        column->addWidget(caption);
        row->addWidget(cell);
    }
    dialog->close();
    QWidget *page = sheet.take();
    page->setFixedSize(page->sizeHint());
    return page;
}
} // namespace

QWidget *createGameWormPage()
{
    const auto steps = [](QWidget *game, int count) {
        for (int n = 0; n < count; ++n)
            QMetaObject::invokeMethod(game, "onTimerTimeout");
    };
    return gamePage(true, QStringLiteral("Worm game"), {
        {QStringLiteral("Start"), [](QWidget *) {}},
        {QStringLiteral("Running"), [steps](QWidget *game) {
             press(game, Qt::Key_Space);
             steps(game, 6);
             press(game, Qt::Key_Up);
             steps(game, 4);
         }},
        {QStringLiteral("Paused"), [](QWidget *game) { press(game, Qt::Key_P); }},
    });
}

QWidget *createGameShooterPage()
{
    const auto ticks = [](QWidget *game, int count) {
        for (int n = 0; n < count; ++n)
            QMetaObject::invokeMethod(game, "onTimer");
    };
    return gamePage(false, QStringLiteral("Shooter game"), {
        {QStringLiteral("Start"), [](QWidget *) {}},
        {QStringLiteral("Playing"), [ticks](QWidget *game) {
             press(game, Qt::Key_X);
             press(game, Qt::Key_Right);
             ticks(game, 10);
             press(game, Qt::Key_Space);
             ticks(game, 6);
         }},
        {QStringLiteral("Paused"), [](QWidget *game) { press(game, Qt::Key_P); }},
    });
}
