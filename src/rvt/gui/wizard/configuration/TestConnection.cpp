// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/configuration/TestConnection.h"

#include "core/HbConfiguration.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "gui/framework/HbImage.h"
#include "gui/framework/HbLabelRich.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/desk/Controller.h"
#include "rvt/gui/wizard/Base.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

namespace {
// Shows the desk connection live and blocks the wizard until there is one. The constructor builds
// the widgets, subscribes to the desk controller and calls refresh(), which later runs again on
// each connect or disconnect signal. The slots then emit completeChanged(), so that the wizard
// asks isComplete() again. Both refresh() and isComplete() use gadgetDeskConnected(), so the text
// shown and the Next button follow the same test.
const QString kYes = QStringLiteral(":/images/yes.svg");
const QString kNo = QStringLiteral(":/images/no.svg");

// A manual driver does not count even while it is connected, the same rule that Start::nextId()
// applies.
bool gadgetDeskConnected()
{
    const desk::Controller_ *controller = desk::Controller_::instance();
    return controller->isConnected() && !controller->isManualDriver();
}
} // namespace

TestConnection::TestConnection(QWidget *wizard)
    : PageBase(wizard)
{
    const QString intro = tr("Make sure your computer is connected via USB cable to the Quillmaren<span>&copy;</span> "
                             "Tessaron so the %1 app can control your workstation")
                              .arg(detail::richDisplayName());
    HbLabelRich *introLabel = detail::richLabel(intro, this);
    m_icon = HbWidgetFactory::createImageUnnamed(this);
    m_icon->setFixedSize(40, 40);
    m_icon->load(kNo);
    m_iconFile = kNo;
    m_status = detail::textLabel(tr("Connection status"), this);
    m_detail = detail::textLabel(QString(), this);
    m_status->hide();
    m_icon->hide();
    m_detail->hide();

    QHBoxLayout *statusRow = HbWidgetFactory::createHBoxLayoutMargins(20, 0, 0, 0);
    statusRow->setSpacing(10);
    statusRow->addWidget(m_icon);
    statusRow->addWidget(m_status, 1);
    // Filling across only: a filler that also grew downwards would split the page's spare
    // height with the one below, and push the status away from the text above it.
    QWidget *rowFiller = detail::filler(this);
    rowFiller->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    statusRow->addWidget(rowFiller);
    QVBoxLayout *layout = detail::pageLayout();
    layout->setSpacing(10);
    layout->addWidget(introLabel);
    layout->addLayout(statusRow);
    layout->addWidget(m_detail);
    layout->addWidget(detail::filler(this));
    setLayout(layout);

    // Subscribed once the widgets exist, because the slots reach them through refresh().
    desk::Controller_ *controller = desk::Controller_::instance();
    connect(controller, &desk::Controller_::connected, this, &TestConnection::onDeskConnected);
    connect(controller, &desk::Controller_::disconnected, this, &TestConnection::onDeskDisconnected);
    // The signals report changes alone, so a desk that was connected before the page was built has
    // to be picked up here.
    refresh();
    // Replaces the accessible name that refresh() has just set: the page is announced by its
    // instructions until the next connection change.
    setAccessibleName(introLabel->text());
}

TestConnection::~TestConnection() = default;

void TestConnection::refresh()
{
    const bool connected = gadgetDeskConnected();
    // Keeps the stored state in step with the page, overwriting the answer that Start saved when
    // the desk comes or goes here.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_CONNECTED_DESK, connected);
    if (connected) {
        m_status->setText(tr("Connection successful"));
        m_iconFile = kYes;
        m_detail->clear();
    } else {
        m_status->setText(tr("Connection not working. Check plugs are inserted correctly."));
        m_iconFile = kNo;
        m_detail->setText(tr("If you cannot get the connection working contact %1 support for further assistance.")
                              .arg(detail::displayName()));
    }
    m_icon->load(m_iconFile);
    m_status->show();
    m_detail->show();
    m_icon->show();
    setAccessibleName(m_status->text() + QLatin1Char(' ') + m_detail->text());
}

void TestConnection::onDeskConnected()
{
    refresh();
    // Comes after refresh(), so the status is up to date when the wizard updates its buttons.
    emit completeChanged();
}

void TestConnection::onDeskDisconnected()
{
    refresh();
    emit completeChanged();
}

bool TestConnection::isComplete() const
{
    return gadgetDeskConnected();
}

// Deliberately empty: going Back resets nothing, and the status keeps following the signals.
void TestConnection::cleanupPage() {}

int TestConnection::nextId() const
{
    // In another type of wizard this page is the last one, and -1 ends the sequence.
    if (!isWizardType(Base::CONFIGURATION))
        return -1;
    return HbConfiguration_::instance()->allowDeskCalibration() ? 14 : 15;
}

} // namespace rvt::gui::wizard::configuration
