// SPDX-License-Identifier: MIT
#include "gui/dialog/FeatureUpdates.h"

#include "gui/framework/HbLabelTitle.h"
#include "gui/framework/HbWidgetFactory.h"
#include "gui/widget/FeatureUpdates.h"

#include <QCoreApplication>
#include <QPushButton>

namespace gui::dialog {

// Frames the paged what's-new widget with a shortened version title and a button box. The
// autoAdvance flag is handed to the pages and also decides whether Postpone is offered. Each
// button hides the dialog and then emits its own signal, while the pages can end the tour
// themselves through promptCloseDialog, which hides it without either signal.
FeatureUpdates::FeatureUpdates(QWidget *parent, bool autoAdvance)
    : HbDialog(QStringLiteral("DialogFeatureUpdates"), parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setStaysOnTop(true);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    setContentsMargins(10, 4, 10, 10);

    HbLabelTitle *title = HbWidgetFactory::createLabelTitle(
        QStringLiteral("DialogTitle"), titleText(QCoreApplication::applicationVersion()), this);

    m_pages = new widget::FeatureUpdates(this, autoAdvance);
    m_pages->setObjectName(QStringLiteral("WidgetFeatureUpdates"));
    connect(m_pages, &widget::FeatureUpdates::promptCloseDialog, this, &FeatureUpdates::onCloseDialog);

    m_buttonPostpone = HbWidgetFactory::createPushButton(QStringLiteral("ButtonPostpone"), tr("Postpone"), this);
    connect(m_buttonPostpone, &QPushButton::clicked, this, &FeatureUpdates::onButtonPostponeClicked);
    m_buttonCancel = HbWidgetFactory::createPushButton(QStringLiteral("ButtonCancel"), tr("Cancel"), this);
    connect(m_buttonCancel, &QPushButton::clicked, this, &FeatureUpdates::onButtonCancelClicked);
    addButtonBoxWidget(m_buttonPostpone);
    addButtonBoxWidget(m_buttonCancel);
    // Opened on demand there is nothing to offer again.
    if (!autoAdvance)
        m_buttonPostpone->hide();

    QVBoxLayout *content = HbWidgetFactory::createVBoxLayout(0);
    content->addWidget(title);
    content->addWidget(m_pages);
    setContentLayout(content);
}

FeatureUpdates::~FeatureUpdates() = default;

QString FeatureUpdates::titleText(const QString &version)
{
    // The full stops are searched in the finished, translated text, so a translation must not have
    // one of its own before the version.
    const QString text = tr("What's New in Version %1").arg(version);
    const int first = text.indexOf(QLatin1Char('.'));
    // For version 4.10.2 the second full stop is the one before the 2, which leaves "What's New in
    // Version 4.10". For 4.10 there is no second one and the text stays whole.
    const int second = first < 0 ? -1 : text.indexOf(QLatin1Char('.'), first + 1);
    return second < 0 ? text : text.left(second);
}

void FeatureUpdates::onButtonPostponeClicked()
{
    // Hidden before the signal goes out, so whoever handles it finds the dialog already gone.
    hide();
    emit buttonPostponeClicked();
}

void FeatureUpdates::onButtonCancelClicked()
{
    hide();
    emit buttonCancelClicked();
}

void FeatureUpdates::onCloseDialog()
{
    hide();
}

} // namespace gui::dialog
