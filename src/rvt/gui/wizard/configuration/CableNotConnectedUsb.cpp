// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/configuration/CableNotConnectedUsb.h"

#include "gui/framework/HbLabelRich.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"

#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

// Shows fixed instructions with a picture and leads on to the connection test.
CableNotConnectedUsb::CableNotConnectedUsb(QWidget *wizard)
    : PageBase(wizard)
{
    QVBoxLayout *layout = detail::pageLayout();
    // The text holds a tag and a character entity, so it needs the rich label; translations must
    // keep both well formed.
    layout->addWidget(detail::richLabel(tr("Use a USB-C cable to connect your computer or docking station to the "
                                           "Quillmaren<span>&copy;</span> Tessaron. Look for a USB-C socket on the "
                                           "side or back of the device"),
                                        this));
    layout->addWidget(detail::filler(this));
    layout->addLayout(detail::pictureRow(detail::picture(306, this)));
    setLayout(layout);
}

CableNotConnectedUsb::~CableNotConnectedUsb() = default;

int CableNotConnectedUsb::nextId() const
{
    // Configuration and DeskError both register TestConnection as 13, so no check of the wizard
    // type is needed. Another wizard that takes this page must register 13 too.
    return 13;
}

} // namespace rvt::gui::wizard::configuration
