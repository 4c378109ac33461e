// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/configuration/ElectricDeviceNotAvailable.h"

#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbLabelLink.h"
#include "gui/framework/HbLabelRich.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

namespace {
// Tells the user which features are lost without the device and offers a link to read more. The
// page is all built in the constructor, keeps no answer and lets the wizard go on to one fixed
// page.
constexpr double kPictureScale = 0.45;
} // namespace

ElectricDeviceNotAvailable::ElectricDeviceNotAvailable(QWidget *wizard)
    : PageBase(wizard)
{
    // The maker's page is the support address the server gives: none is built in, and it
    // opens through the one link opener.
    m_link = HbWidgetFactory::createLabelLink(
        tr("Check our website"), HbDataStore_::instance()->setting<QString>(HbSetting::SUPPORT_URL), this);
    QHBoxLayout *linkRow = HbWidgetFactory::createHBoxLayout(0);
    linkRow->addWidget(m_link);
    HbLabelRich *more = detail::richLabel(tr("for more on the Quillmaren<sup>&reg;</sup> Tessaron."), this);
    // The link and this text read as one sentence, so the text must not wrap beside the link.
    more->setWordWrap(false);
    linkRow->addWidget(more);
    // This is the only item in the row with a stretch factor, so it takes the spare width and the
    // link and text stay side by side.
    linkRow->addWidget(detail::filler(this), 2);

    QVBoxLayout *layout = detail::pageLayout();
    layout->addWidget(detail::richLabel(tr("The sit-stand features are designed to work best with the new "
                                           "Quillmaren<sup>&reg;</sup> Tessaron connected to your workstation. "),
                                        this, QStringLiteral("ElectricDeviceNotAvailableLabel")));
    // The name goes in through %1 after translation, so translators see one text whatever the name
    // is. The label shows rich text, hence the rich form of the name.
    layout->addWidget(detail::richLabel(
        tr("You can continue without a Quillmaren<sup>&reg;</sup> Tessaron, but you'll miss out on some of the best "
           "features - the %1 App won't be able to automatically detect whether you've adjusted your workstation, "
           "or move it automatically for you.")
            .arg(detail::richDisplayName()),
        this));
    layout->addLayout(linkRow);
    layout->addWidget(detail::filler(this));
    // One filler on each side of the picture shares the spare width, which keeps the picture in
    // the middle.
    QHBoxLayout *pictureRow = HbWidgetFactory::createHBoxLayout(0);
    pictureRow->addWidget(detail::filler(this));
    pictureRow->addWidget(detail::picture(320, this, kPictureScale));
    pictureRow->addWidget(detail::filler(this));
    layout->addLayout(pictureRow);
    setLayout(layout);
}

ElectricDeviceNotAvailable::~ElectricDeviceNotAvailable() = default;

int ElectricDeviceNotAvailable::nextId() const
{
    // The same page follows in every wizard type, so this page doesn't end a wizard by itself.
    return 11;
}

} // namespace rvt::gui::wizard::configuration
