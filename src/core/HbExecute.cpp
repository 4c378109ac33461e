// SPDX-License-Identifier: MIT
#include "core/HbExecute.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"

#include <QCoreApplication>
#include <QProcess>

namespace {
// Launches another process of the running binary with one command-line argument.
// executeApplication turns the command into its switch and hands the real path to startDetached,
// which logs only when the start fails. The user's name is masked in the log lines alone; the path
// that is executed stays untouched.
const QString kCategory = QStringLiteral("core.Execute");
} // namespace

QString HbApplicationCommand::switchText(int command)
{
    switch (command) {
    case ENABLE:
        return QStringLiteral("-enable");
    case SHOW_DASHBOARD:
        return QStringLiteral("-show-dashboard");
    case SHOW_EXERCISES:
        return QStringLiteral("-exercise");
    case SYNCHRONISE:
        return QStringLiteral("-sync");
    case UPDATE:
        return QStringLiteral("-update");
    case BREAKS_DISABLE:
        return QStringLiteral("-breaks-disable");
    case BREAKS_ENABLE:
        return QStringLiteral("-breaks-enable");
    case QUIT:
        return QStringLiteral("-quit");
    default:
        // NONE, SHOW_BREAKS and the three CLEAR commands end here, as do unknown numbers. The
        // caller still launches the client, with an empty argument.
        return QString();
    }
}

namespace detail {

QString maskUserName(const QString &path, const QString &qualifiedUserName)
{
    const int separator = qualifiedUserName.indexOf(QLatin1Char('\\'));
    // "corp\anna" gives "anna"; without a backslash indexOf returns -1 and the whole name is used.
    const QString user = separator >= 0 ? qualifiedUserName.mid(separator + 1) : qualifiedUserName;
    QString masked = path;
    // Replacing an empty text would insert "%user%" around every character of the path.
    if (!user.isEmpty())
        masked.replace(user, QStringLiteral("%user%"), Qt::CaseSensitive);
    return masked;
}

bool startDetached(const QString &program, const QString &argument)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments({argument});
    if (process.startDetached())
        return true;
    const QString masked = maskUserName(program, HbEnvironment_::instance()->qualifiedUserName());
    // One arg() call fills all three places at once, so a "%2" inside the path is not taken for a
    // placeholder.
    HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                               QStringLiteral("Executing %1 %2 failed, reason: %3")
                                   .arg(masked, argument, process.errorString()));
    return false;
}

} // namespace detail

bool executeApplication(int program, int command)
{
    HB_TRACE(kCategory, QStringLiteral("executeApplication ()"));
    if (program != HbApplicationExecutable::QUILLMAREN_CLIENT)
        return false;
    // The running binary: the client starts itself under whatever name it was started.
    const QString path = QCoreApplication::applicationFilePath();
    const QString argument = HbApplicationCommand::switchText(command);
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("Executing %1 %2")
               .arg(detail::maskUserName(path, HbEnvironment_::instance()->qualifiedUserName()), argument));
    return detail::startDetached(path, argument);
}
