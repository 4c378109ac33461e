// SPDX-License-Identifier: MIT
#include "gui/framework/HbMediaPlugin.h"
#include "core/HbLogger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStringList>

namespace {
const QString kCategory = QStringLiteral("gui.MediaPlugin");
const QString kFileName = QStringLiteral(QM_MEDIA_PLUGIN_FILE_NAME);

HbMediaPlugin *load()
{
    // Beside the executable as built and shipped; the build tree's copy for the tests,
    // whose executables live elsewhere.
    const QStringList candidates = {QDir(QCoreApplication::applicationDirPath()).filePath(kFileName),
                                    QStringLiteral(QM_MEDIA_PLUGIN_BUILD_PATH)};
    QStringList reasons;
    for (const QString &path : candidates) {
        if (!QFileInfo::exists(path)) {
            reasons.append(path + QStringLiteral(": missing"));
            continue;
        }
        // Never unloaded: the sounds and players it made live as long as the process.
        auto *loader = new QPluginLoader(path, QCoreApplication::instance());
        if (auto *plugin = qobject_cast<HbMediaPlugin *>(loader->instance())) {
            HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Media library loaded => %1").arg(path));
            return plugin;
        }
        reasons.append(path + QStringLiteral(": ") + loader->errorString());
        delete loader;
    }
    HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                               QStringLiteral("No sound or video playback: cannot load the media library (%1)")
                                   .arg(reasons.join(QStringLiteral("; "))));
    return nullptr;
}
} // namespace

HbMediaPlugin *HbMediaPlugin::instance()
{
    static HbMediaPlugin *const plugin = load();
    return plugin;
}
