// SPDX-License-Identifier: MIT
#include "rvt/gui/Images.h"

#include "core/HbManager.h"

namespace rvt::gui {

namespace {
// Keeps a table of picture numbers and relative paths, which registerImages copies into a shared
// string registry as Qt resource paths. Lookups go from number to path to a freshly loaded pixmap,
// so registration has to run before the first lookup.
struct Row
{
    quint16 id;
    const char *path;
};

// The order is the registration order.
constexpr Row kImages[] = {
    {300, "images/ConfigurationWizardStart.png"},
    {306, "images/ConfigurationWizardCableNotConnectedUsbc.png"},
    {309, "images/ConfigurationWizardCalibrateDesk.png"},
    {313, "images/ConfigurationWizardSitting.png"},
    {314, "images/ConfigurationWizardStanding.png"},
    {315, "images/ConfigurationWizardBluetoothDongle.png"},
    {316, "images/ConfigurationWizardVessikSensor.png"},
    {317, "images/ConfigurationWizardArvune.png"},
    {318, "images/ConfigurationWizardElectricSitStandDesk.png"},
    {319, "images/ConfigurationWizardTessaron200.png"},
    {320, "images/ConfigurationWizardTessaron300.png"},
    {504, "images/button-sitstand-sit.svg"},
    {505, "images/button-sitstand-stand.svg"},
    {508, "images/button-sitstand-pause.svg"},
    {509, "images/button-sitstand-pause-disabled.svg"},
    {510, "images/button-sitstand-reset.svg"},
    {600, "images/desk-move-animation-up.svg"},
    {601, "images/desk-move-animation-down.svg"},
    {605, "images/desk-collision-animation-up.svg"},
    {606, "images/desk-collision-animation-down.svg"},
};

HbManager<QString> *registry()
{
    return HbManager<QString>::instance();
}
} // namespace

// Id 504 with "images/button-sitstand-sit.svg" is stored as ":/images/button-sitstand-sit.svg",
// the form Qt resolves in its resources.
void registerImage(quint16 id, const QString &relativePath)
{
    registry()->insert(id, QStringLiteral(":/%1").arg(relativePath));
}

void registerImages()
{
    for (const Row &row : kImages)
        registerImage(row.id, QString::fromLatin1(row.path));
}

// Loads on each call and holds no pixmap itself. An empty path gives a null pixmap, so callers can
// test isNull().
QPixmap imagePixmap(quint16 id)
{
    return QPixmap(imagePath(id));
}

// Id 0 is answered here without asking the registry.
QString imagePath(quint16 id)
{
    return id == 0 ? QString() : registry()->item(id);
}

} // namespace rvt::gui
