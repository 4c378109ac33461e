// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/configuration/ConnectDevice.h"

#include "HbHardware/HbGadgetManager.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbSvgWidget.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/gui/wizard/Base.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"

#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

namespace {
// Pairs the sensor the user knocks on, by connecting when exactly one gadget is advertising. The
// state goes from WAITING through CONNECTING to CONNECTED, or back to WAITING when the time limit
// runs out. Discovery signals and both timers lead to onDeviceStatusUpdated(), which acts on the
// state and redraws the page. A connection signal goes to onDeviceConnectedReceived() instead,
// which sets CONNECTED and starts m_check to bring the redraw about.
const QString kCategory = QStringLiteral("rvt.gui.wizard.Configuration.WizardConfigurationConnectDevice");
// The longest one connection attempt may take before the page asks for a knock again.
constexpr int kConnectLimit = 25000;

QWidget *container(const QString &name, const QString &pictureName, const QString &file, QWidget *parent)
{
    QWidget *box = HbWidgetFactory::createWidget(name, parent);
    // An empty file name gives a widget without a picture, as for the success box. The object name
    // is set afterwards for both kinds, since the empty one is created without it.
    HbSvgWidget *picture = file.isEmpty() ? HbWidgetFactory::createEmptySvgWidget(box)
                                          : HbWidgetFactory::createSvgWidget(pictureName, file, box);
    picture->setObjectName(pictureName);
    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->addWidget(picture, 0, Qt::AlignCenter);
    box->setLayout(layout);
    // Stays hidden until showStatus() picks it.
    box->hide();
    return box;
}
} // namespace

ConnectDevice::ConnectDevice(QWidget *wizard)
    : PageBase(wizard)
    , m_connectLimit(new HbSignal(this))
    , m_check(new HbSignal(this))
{
    // On the client's clock, like every other timer, so tests can run it out.
    m_connectLimit->setSingleShot(true);
    m_connectLimit->setInterval(kConnectLimit);
    // Both timers share one slot, which tells the cases apart by m_state and by whether the limit
    // is still running.
    m_connectLimit->connectTimeout(this, SLOT(onDeviceStatusUpdated()));
    m_check->connectTimeout(this, SLOT(onDeviceStatusUpdated()));

    m_status = detail::textLabel(QString(), this);
    m_tap = container(QStringLiteral("TapContainer"), QStringLiteral("DoubleKnock"),
                      QStringLiteral(":/images/ConfigurationWizardDoubleKnock.svg"), this);
    m_loading = container(QStringLiteral("LoadingContainer"), QStringLiteral("Loading"),
                          QStringLiteral(":/images/loading.svg"), this);
    m_success = container(QStringLiteral("SuccessContainer"), QStringLiteral("Success"), QString(), this);

    QVBoxLayout *layout = detail::pageLayout();
    layout->addWidget(m_status);
    layout->addWidget(detail::filler(this));
    layout->addWidget(m_tap);
    layout->addWidget(m_loading);
    layout->addWidget(m_success);
    layout->addWidget(detail::filler(this));
    setLayout(layout);
}

ConnectDevice::~ConnectDevice() = default;

void ConnectDevice::initializePage()
{
    HbGadgetManager_ *manager = HbGadgetManager_::instance();
    // initializePage() runs again when the user goes back and returns, and without unique
    // connections each signal would then call its slot several times.
    connect(manager, &HbGadgetManager_::gadgetDiscovered, this, &ConnectDevice::onDeviceStatusUpdated,
            Qt::UniqueConnection);
    connect(manager, &HbGadgetManager_::gadgetLost, this, &ConnectDevice::onDeviceStatusUpdated, Qt::UniqueConnection);
    connect(manager, &HbGadgetManager_::gadgetConnected, this, &ConnectDevice::onDeviceConnectedReceived,
            Qt::UniqueConnection);
    // Brings up the first status; the label is empty until then, and a gadget signal may be long
    // in coming.
    m_check->start();
}

void ConnectDevice::showStatus(const QString &text, QWidget *shown)
{
    m_status->setText(text);
    // Showing one box hides the other two, so the picture can't contradict the text.
    for (QWidget *box : {m_tap, m_loading, m_success})
        box->setVisible(box == shown);
}

void ConnectDevice::onDeviceStatusUpdated()
{
    HB_TRACE(kCategory, QStringLiteral("ConnectDevice::onDeviceStatusUpdated ()"));
    const QString instructions = tr("Knock twice on your workstation to activate the sensor. If nothing happens try "
                                    "double-tapping on the sensor directly.");
    switch (m_state) {
    case WAITING: {
        QList<HbGadgetInfo::Address> advertising;
        const QList<HbGadgetInfo> gadgets = HbGadgetManager_::instance()->getDiscoveredGadgets();
        for (const HbGadgetInfo &gadget : gadgets) {
            // Discovered gadgets that aren't advertising are passed over, as only an advertising
            // one counts as knocked on.
            if (gadget.advertisedFlag())
                advertising << gadget.address();
        }
        // None advertising repeats the instructions, and one starts a connection. With two or more
        // the page can't tell which was meant, so it asks for another knock and stays in WAITING.
        if (advertising.isEmpty()) {
            showStatus(instructions, m_tap);
        } else if (advertising.size() == 1) {
            showStatus(tr("Connecting to sensor."), m_loading);
            connectToDevice(advertising.first());
        } else {
            showStatus(tr("Please knock or double tap again."), m_tap);
        }
        break;
    }
    case CONNECTING:
        // Discovery signals also arrive here during an attempt and must not end it. Only when the
        // limit is no longer running has the attempt failed, and the next knock may start a new
        // one.
        if (!m_connectLimit->isActive()) {
            m_state = WAITING;
            showStatus(instructions, m_tap);
        }
        break;
    case CONNECTED:
        showStatus(tr("Sensor successfully connected. Click Next to continue."), m_success);
        // Makes the wizard ask isComplete() again; without it Next would stay disabled.
        emit completeChanged();
        break;
    default:
        break;
    }
}

void ConnectDevice::connectToDevice(const HbGadgetInfo::Address address)
{
    HB_TRACE(kCategory, QStringLiteral("ConnectDevice::connectToDevice (const HbGadgetInfo::Address address)"));
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Attempting to connect to gadget."));
    // The address, the limit and the state are set before the request, so an answer that arrives
    // during the call already finds them.
    m_address = address;
    m_connectLimit->start();
    m_state = CONNECTING;
    HbGadgetManager_::instance()->connectToGadget(address);
}

void ConnectDevice::onDeviceConnectedReceived()
{
    HB_TRACE(kCategory, QStringLiteral("ConnectDevice::onDeviceConnectedReceived ()"));
    const QList<HbGadgetInfo> gadgets = HbGadgetManager_::instance()->getConnectedGadgets();
    for (const HbGadgetInfo &gadget : gadgets) {
        // The signal may concern another gadget, so only the address this page asked for counts;
        // otherwise the state is left alone.
        if (gadget.address() == m_address) {
            HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Gadget has been connected."));
            // The limit keeps running, but in this state its timeout merely shows the success
            // message again.
            m_state = CONNECTED;
            m_check->start();
            return;
        }
    }
}

bool ConnectDevice::isComplete() const
{
    return m_state == CONNECTED;
}

int ConnectDevice::nextId() const
{
    // The set-up goes on to its first height page, 15; in other wizards the pairing is the last
    // step.
    return isWizardType(Base::CONFIGURATION) ? 15 : -1;
}

} // namespace rvt::gui::wizard::configuration
