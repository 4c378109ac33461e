// SPDX-License-Identifier: MIT
#include "core/HbCommandLine.h"
#include "core/HbGuiApplicationMessage.h"

// Maps launch options to application-message codes in two steps: one method supplies the table of
// codes and option texts, and the other searches a list of arguments against whatever table it is
// given. No state is kept between calls, so a caller can pass a smaller or different table to the
// search. QMap sorts by code, so the order of the entries below has no effect on matching.
QMap<int, QString> HbCommandLine::optionTable()
{
    using M = HbGuiApplicationMessage;
    return {
        {M::ENABLE, QStringLiteral("-enable")},
        {M::SHOW_DASHBOARD, QStringLiteral("-show-dashboard")},
        {M::UPDATE, QStringLiteral("-update")},
        {M::SYNC, QStringLiteral("-sync")},
        {M::QUIT, QStringLiteral("-quit")},
        {M::UNINSTALL, QStringLiteral("-uninstall")},
        {M::REMOTE_DESKTOP_ON, QStringLiteral("-remote-desktop-on")},
        {M::REMOTE_DESKTOP_OFF, QStringLiteral("-remote-desktop-off")},
        {M::DIAGNOSTICS_TRACE, QStringLiteral("-diagnostics-trace")},
        {M::CLEAR_SYNC_URL, QStringLiteral("-clear-synchronize-url")},
        {M::ARCHIVE_DATASTORE, QStringLiteral("-archive-datastore")},
        {M::LOGS_ESCALATE_DEBUG, QStringLiteral("-logs-escalate-debug")},
        {M::LOGS_ESCALATE_DEBUG_VERBOSE, QStringLiteral("-logs-escalate-debug-verbose")},
        {M::LOGS_ESCALATE_TRACE, QStringLiteral("-logs-escalate-trace")},
        {M::LOGS_DEESCALATE, QStringLiteral("-logs-deescalate")},
        {M::TEST_MICROPAUSE, QStringLiteral("-test-micropause")},
        {M::TEST_RESTBREAK, QStringLiteral("-test-restbreak")},
        {M::TEST_DAILYLIMIT, QStringLiteral("-test-dailylimit")},
        {M::TEST_WEEKLYLIMIT, QStringLiteral("-test-weeklylimit")},
        {M::TEST_SITSTAND, QStringLiteral("-test-sitstand")},
        {M::TEST_DND, QStringLiteral("-test-dnd")},
        {M::TEST_DAILYLIMIT_PREWARNING, QStringLiteral("-test-dailylimit-prewarning")},
        {M::TEST_WEEKLYLIMIT_PREWARNING, QStringLiteral("-test-weeklylimit-prewarning")},
        {M::RESET_MICROPAUSE, QStringLiteral("-reset-micropause")},
        {M::RESET_RESTBREAK, QStringLiteral("-reset-restbreak")},
        {M::RESET_DAILYLIMIT, QStringLiteral("-reset-dailylimit")},
        {M::RESET_WEEKLYLIMIT, QStringLiteral("-reset-weeklylimit")},
    };
}

// The arguments form the outer loop, so their order on the command line decides before code order
// does: "-Quit" followed by "-sync" gives QUIT. An empty list gives NONE.
int HbCommandLine::matchOption(const QStringList &arguments, const QMap<int, QString> &options)
{
    for (const QString &argument : arguments) {
        const QString lowered = argument.toLower();
        // Code order could matter here just when two codes share one text, which optionTable()
        // does not have.
        for (auto it = options.constBegin(); it != options.constEnd(); ++it) {
            // The option is lowered too, so a caller's own table may hold capitals.
            if (lowered == it.value().toLower())
                return it.key();
        }
    }
    return HbGuiApplicationMessage::NONE;
}
