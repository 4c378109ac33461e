// SPDX-License-Identifier: MIT
#include "app/detail/DataFolder.h"

#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "gui/framework/HbMessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryFile>
#include <QWidget>

#include <cstdio>

namespace detail {

namespace {
const QString kCategory = QStringLiteral("core.Application");

// Platforms that show nothing to anybody: a box there would wait for ever.
bool hasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}
} // namespace

QString dataFolderProblem()
{
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(HbEnvironment_::instance()->dataLocation()));
    QString problem;
    // A folder that may be read but not written opens an existing database, and every
    // write to it fails later: only a file made there proves it usable.
    QTemporaryFile probe(folder + QStringLiteral("/.write-test-XXXXXX"));
    if (!QFileInfo(folder).isDir()) {
        problem = QWidget::tr("Quillmaren cannot start: its data folder %1 does not exist and could not be made.")
                      .arg(folder);
    } else if (!probe.open()) {
        problem = QWidget::tr("Quillmaren cannot start: it cannot write to its data folder %1 (%2).")
                      .arg(folder, probe.errorString());
    } else if (!HbDataStore_::instance()->ensureOpen()) {
        problem = QWidget::tr("Quillmaren cannot start: its database in %1 cannot be opened.").arg(folder);
    }
    if (!problem.isEmpty())
        HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory, problem);
    return problem;
}

void reportStartFailure(const QString &problem)
{
    std::fprintf(stderr, "%s\n", qPrintable(problem));
    std::fflush(stderr);
    HbLogger_::instance()->flush();
    if (hasDisplay())
        HbMessageBox::critical(nullptr, problem, HbMessageBox::Button::OK);
}

} // namespace detail
