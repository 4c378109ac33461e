// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QString>
#include <QtGlobal>

// The sit-stand pictures by number. The files belong to the current theme bundle, so only
// their resource paths are kept: a lookup after a theme change loads the new bundle's picture.
// Id 0 stands for no picture.
namespace rvt::gui {

// Stores ":/" + the relative path under the id, replacing an earlier path of that id.
void registerImage(quint16 id, const QString &relativePath);
// The pictures of the sit-stand screens, wizards and adjuster.
void registerImages();
// Loaded from the id's path; null for id 0, an unknown id or a file the bundle lacks.
QPixmap imagePixmap(quint16 id);
// Empty for id 0 or an unknown id.
QString imagePath(quint16 id);

} // namespace rvt::gui
