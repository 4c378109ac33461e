// SPDX-License-Identifier: MIT
#include "app/HbApplication.h"
#include "app/HbSystemTrayIcon.h"
#include "app/detail/LocalServer.h"
#include "app/detail/StoredState.h"
#include "core/HbActionManager.h"
#include "core/HbCommandLine.h"
#include "core/HbEnvironment.h"
#include "core/HbGuiApplicationMessage.h"
#include "core/HbLanguageManager.h"
#include "core/HbLogger.h"
#include "core/HbSystemSignals.h"
#include "gui/framework/HbMessageBox.h"
#include "gui/framework/HbThemeManager.h"
#include "platform/HbPeerCredentials.h"
#include "platform/HbRuntimeFolder.h"
#include "platform/HbSharedSegment.h"
#include "platform/HbTerminationSignals.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSharedMemory>
#include <QThread>

namespace {
const QString kCategory = QStringLiteral("core.Application");
const QString kVersion = QStringLiteral("2.11.0.10717");
constexpr int kConnectTimeoutMsecs = 30000;
constexpr int kSendPauseMsecs = 100;
constexpr int kMarkerSize = 25;
// Stale markers removed at most before a launch settles for the one it finds.
constexpr int kStaleMarkerRemovals = 4;

QString pid()
{
    return QString::number(QCoreApplication::applicationPid());
}

// The shared-memory marker's key file, owner-only. Never in place of a file that is there:
// a launch starting at the same moment may have made its key from it already.
void makeMarkerKeyFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && !QFileInfo::exists(path)) {
        HB_LOG(HbLogLevel::DEBUG, kCategory,
               QStringLiteral("[%1] Could not make the shared memory key file => %2").arg(pid(), file.errorString()));
    }
}

// Where QLocalSocket looks for a server name: itself when absolute, else in the temp folder.
QString socketPath(const QString &name)
{
    return QDir::isAbsolutePath(name) ? name : QDir::tempPath() + QLatin1Char('/') + name;
}
} // namespace

HbApplication::HbApplication(int &argc, char **argv, const QString &applicationKey,
                             const QMap<int, QString> &options)
    : QApplication(argc, argv)
    , m_applicationKey(applicationKey)
    , m_applicationMessage(HbGuiApplicationMessage::NONE)
{
    Q_INIT_RESOURCE(styles);
    QCoreApplication::setApplicationName(QStringLiteral("Quillmaren"));
    QCoreApplication::setApplicationVersion(kVersion);
    HbLogger_::instance()->log(HbLogLevel::SYSTEM, kCategory,
                               QStringLiteral("Quillmaren App version %1 starting...").arg(kVersion));
    processArguments(options);
    connect(this, &QGuiApplication::applicationStateChanged, this, &HbApplication::onApplicationStateChanged);
    m_termination = new HbTerminationSignals(this);
    connect(m_termination, &HbTerminationSignals::received, this, &HbApplication::onTerminationRequested);
}

HbApplication::~HbApplication()
{
    HB_TRACE(kCategory, QStringLiteral("HbApplication::~HbApplication ()"));
    deactivateRunningInstance();
    Q_CLEANUP_RESOURCE(styles);
    // Every way out of main passes here; later, at exit, Qt's own data is gone.
    HbLogger_::instance()->flush();
}

HbApplication *HbApplication::instance()
{
    HB_TRACE(kCategory, QStringLiteral("HbApplication::instance ()"));
    return qobject_cast<HbApplication *>(QCoreApplication::instance());
}

void HbApplication::processArguments(const QMap<int, QString> &options)
{
    HbLogger_::instance()->log(HbLogLevel::INFO, kCategory, QStringLiteral("Processing command line arguments."));
    m_applicationMessage = HbCommandLine::matchOption(QCoreApplication::arguments(), options);
}

QString HbApplication::defaultName() const
{
    const QString folder = HbRuntimeFolder::privateFolder();
    if (folder.isEmpty())
        return QString();
    return QStringLiteral("%1/%2.%3").arg(folder, m_applicationKey,
                                          HbEnvironment_::instance()->qualifiedUserName());
}

QString HbApplication::markerFile() const
{
    return m_sharedMemoryKey.isEmpty() ? QString() : m_sharedMemoryKey + QStringLiteral(".shm");
}

void HbApplication::initialize()
{
    HB_TRACE(kCategory, QStringLiteral("HbApplication::initialize ()"));
    if (m_initialized || !m_serverName.isEmpty() || !m_sharedMemoryKey.isEmpty())
        return;
    m_initialized = true;
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("[%1] Booting application process.").arg(pid()));

    m_localSocket = new QLocalSocket(this);
    const QString stored = detail::storedLocalServerAddress();
    const QString fallback = defaultName();
    if (fallback.isEmpty()) {
        HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                   QStringLiteral("[%1] No private runtime folder; running without the "
                                                  "single-instance channel.")
                                       .arg(pid()));
    }

    if (!stored.isEmpty() && isServerAvailable(stored)) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("[%1] Server found at stored location").arg(pid()));
        m_serverName = stored;
        m_serverFound = true;
    } else {
        if (isServerAvailable(fallback)) {
            HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("[%1] Server found at default location").arg(pid()));
            m_serverFound = true;
        } else {
            HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory, QStringLiteral("[%1] Server not found").arg(pid()));
        }
        m_serverName = fallback;
    }

    if (!fallback.isEmpty()) {
        m_sharedMemoryKey = fallback;
        // The marker is keyed by a file in the private folder, never by a name in the
        // shared temporary folder that anybody could claim first.
        const QString keyFile = markerFile();
        const std::optional<uint> keyOwner = HbPeerCredentials::pathOwnerId(keyFile);
        if (keyOwner && *keyOwner != HbPeerCredentials::currentUserId())
            removeStaleFile(keyFile, QStringLiteral("shared memory key file"));
        m_sharedMemory = new QSharedMemory(this);
        m_sharedMemory->setNativeKey(keyFile);
    }

    if (hasSharedMemoryInstance() || m_serverFound) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("[%1] Previous instance detected.").arg(pid()));
        m_isRunning = true;
    } else if (!m_serverName.isEmpty()) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("[%1] Initializing application server.").arg(pid()));
        // Nobody answers at our name and the marker is ours: whatever is left there is a
        // crashed instance's socket or an intruder's file in our folder. Not before the
        // marker test: an instance that holds the marker may be just about to listen there.
        removeStaleFile(m_serverName, QStringLiteral("local server file"));
        m_localServer = new detail::LocalServer(this, m_serverName);
        connect(m_localServer->server(), &QLocalServer::newConnection, m_localServer,
                &detail::LocalServer::onNewConnection);
        connect(m_localServer, &detail::LocalServer::dataReceived, this, &HbApplication::onDataReceived);
        m_localServer->start();
    }

    connect(this, &QCoreApplication::aboutToQuit, this, &HbApplication::onAboutToQuit);
    applyLanguageAndTheme();
}

void HbApplication::applyLanguageAndTheme()
{
    HbLanguageManager_ *languages = HbLanguageManager_::instance();
    const QString language = detail::storedLanguage();
    if (language.isEmpty())
        languages->loadSystemLanguage();
    else
        languages->loadLanguage(language);
    detail::storeLanguage(languages->currentLanguage());

    HbThemeManager_ *themes = HbThemeManager_::instance();
    const int stored = detail::storedTheme();
    // Looks are for windows: a process that only hands a message to the running instance,
    // or only quits, shows none and spares itself the fonts and the style sheet. It still
    // settles which theme is stored.
    const bool showsWindows = !m_isRunning && m_applicationMessage != HbGuiApplicationMessage::QUIT;
    if (!showsWindows) {
        // A bundle damaged since is found by the next start that loads it.
        if (!themes->isThemeListed(stored) && !themes->availableThemes().isEmpty())
            detail::storeTheme(themes->availableThemes().constFirst());
    } else if (!themes->setTheme(stored) && !themes->availableThemes().isEmpty()) {
        themes->setTheme(themes->availableThemes().constFirst());
        detail::storeTheme(themes->currentTheme());
    }

    HbMessageBox::initializeButtonCaptions();
}

void HbApplication::removeStaleFile(const QString &path, const QString &what)
{
    if (!HbPeerCredentials::pathOwnerId(path))
        return;
    const bool removed = QFile::remove(path);
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("[%1] Removing stale %2 %3 => %4")
               .arg(pid(), what, path, removed ? QStringLiteral("SUCCEEDED") : QStringLiteral("FAILED")));
}

bool HbApplication::connectToServer(const QString &name)
{
    const QString path = socketPath(name);
    if (HbPeerCredentials::pathOwnerId(path) && !HbPeerCredentials::isSocketOfCurrentUser(path)) {
        HB_LOG(HbLogLevel::DEBUG, kCategory,
               QStringLiteral("[%1] ... Refusing %2: not a server of this user").arg(pid(), name));
        return false;
    }
    m_localSocket->abort();
    m_localSocket->connectToServer(name, QIODevice::ReadWrite);
    if (!m_localSocket->waitForConnected(kConnectTimeoutMsecs)) {
        m_localSocket->abort();
        return false;
    }
    // The socket could have been swapped between the check and the connect.
    if (!HbPeerCredentials::isPeerCurrentUser(m_localSocket->socketDescriptor())) {
        HbLogger_::instance()->log(HbLogLevel::WARNING, kCategory,
                                   QStringLiteral("[%1] ... Refusing %2: the server belongs to another user")
                                       .arg(pid(), name));
        m_localSocket->abort();
        return false;
    }
    return true;
}

bool HbApplication::isServerAvailable(const QString &name)
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("[%1] Checking server available at: %2 ...").arg(pid(), name));
    if (name.isEmpty() || !m_localSocket) {
        HB_LOG(HbLogLevel::DEBUG, kCategory,
               QStringLiteral("[%1] ... Aborting, no socket or server name given").arg(pid()));
        return false;
    }
    if (!connectToServer(name))
        return false;
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("[%1] ... Server available").arg(pid()));
    m_localSocket->close();
    return true;
}

bool HbApplication::hasSharedMemoryInstance()
{
    HB_TRACE(kCategory, QStringLiteral("HbApplication::hasSharedMemoryInstance ()"));
    if (!m_sharedMemory)
        return false;
    if (m_sharedMemory->isAttached()) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("[%1] Shared memory already attached.").arg(pid()));
        return true;
    }

    // A System V key is made from its key file's inode, and a key file made afresh (after the
    // runtime folder was emptied, as at a logout, or after a stale marker went with its file)
    // may get the inode, and so the key, of another marker that a crashed instance left. So
    // the file is made first and the segment behind it judged as it is then, again after each
    // stale one removed.
    const QString keyFile = m_sharedMemory->nativeKey();
    for (int attempt = 1;; ++attempt) {
        makeMarkerKeyFile(keyFile);
        const HbSharedSegment::Info segment = HbSharedSegment::inspect(keyFile);
        if (segment.exists && !segment.ownedByCurrentUser) {
            HbLogger_::instance()->log(HbLogLevel::WARNING, kCategory,
                                       QStringLiteral("[%1] Shared memory of another user ignored.").arg(pid()));
            return false;
        }
        if (!segment.exists || segment.attachCount > 0 || m_serverFound || attempt > kStaleMarkerRemovals)
            break;
        // Left by a crashed instance: nobody holds it and nobody answers. Qt removes a
        // segment, and its key file, when its last user detaches.
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("[%1] Removing stale shared memory.").arg(pid()));
        if (!m_sharedMemory->attach())
            break;
        m_sharedMemory->detach();
    }

    if (m_sharedMemory->attach()) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("[%1] Shared memory allocated.").arg(pid()));
        return true;
    }
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("[%1] Shared memory NOT allocated.").arg(pid()));
    HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory,
           QStringLiteral("[%1] Shared memory has not been attached, reason: %2").arg(pid(), m_sharedMemory->errorString()));
    if (m_sharedMemory->create(kMarkerSize)) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("[%1] Shared memory successfully created").arg(pid()));
        return false;
    }
    if (m_sharedMemory->error() == QSharedMemory::AlreadyExists) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("[%1] Existing shared memory detected.").arg(pid()));
        return true;
    }
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("[%1] Could not create shared memory, reason: %2").arg(pid(), m_sharedMemory->errorString()));
    return false;
}

void HbApplication::sendMessage(int code)
{
    const QString text = QString::number(code);
    HB_TRACE(kCategory, QStringLiteral("HbApplication::sendMessage (%1)").arg(text));
    sendMessageInternal(text);
}

void HbApplication::sendMessageInternal(const QString &text)
{
    HB_TRACE(kCategory, QStringLiteral("HbApplication::sendMessageInternal ()"));
    if (!m_localSocket)
        return;
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Sending application message %1.").arg(text));
    if (m_serverName.isEmpty() || !connectToServer(m_serverName))
        return;
    const QByteArray bytes = text.toUtf8();
    const bool written = m_localSocket->write(bytes) == bytes.size();
    m_localSocket->flush();
    if (written && m_localSocket->bytesToWrite() > 0)
        m_localSocket->waitForBytesWritten(kSendPauseMsecs);
    if (!written || m_localSocket->bytesToWrite() > 0) {
        HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                   QStringLiteral("Sending application message %1 failed, reason: %2")
                                       .arg(text, m_localSocket->errorString()));
    }
    QThread::msleep(kSendPauseMsecs);
    m_localSocket->close();
}

void HbApplication::onDataReceived(const QString &text)
{
    HB_TRACE(kCategory, QStringLiteral("HbApplication::onDataReceived ()"));
    bool ok = false;
    int code = text.toInt(&ok, 10);
    if (!ok)
        code = 0;
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Receiving application message => id %1.").arg(text));
    if (code > 0)
        emit messageReceived(code);
}

void HbApplication::deactivateRunningInstance()
{
    HB_TRACE(kCategory, QStringLiteral("HbApplication::deactivateRunningInstance ()"));
    if (m_localSocket && m_localSocket->isOpen()) {
        HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory, QStringLiteral("Closing socket"));
        m_localSocket->close();
        m_localSocket->deleteLater();
        m_localSocket = nullptr;
    }
    if (m_localServer) {
        HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory, QStringLiteral("Stopping local server"));
        m_localServer->stop();
        m_localServer->deleteLater();
        m_localServer = nullptr;
    }
    if (m_sharedMemory) {
        HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory, QStringLiteral("Detaching shared memory"));
        if (!m_sharedMemory->isAttached() || m_sharedMemory->detach()) {
            m_sharedMemory->deleteLater();
            m_sharedMemory = nullptr;
        } else {
            HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                       QStringLiteral("Detaching shared memory failed, reason: %1")
                                           .arg(m_sharedMemory->errorString()));
        }
    }
}

void HbApplication::shutdown()
{
    HbLogger_::instance()->log(HbLogLevel::SYSTEM, kCategory,
                               QStringLiteral("Shutting down application process => %1").arg(pid()));
    m_isShuttingDown = true;
    deactivateRunningInstance();
    HbSystemTrayIcon_::instance()->hide();
    HbActionManager *actions = HbActionManager::instance();
    for (const int id : actions->ids()) {
        if (QAction *action = actions->item(id)) {
            action->setEnabled(false);
            action->setVisible(false);
        }
    }
}

void HbApplication::onAboutToQuit()
{
    HB_TRACE(kCategory, QStringLiteral("HbApplication::onAboutToQuit ()"));
    HbLogger_::instance()->flush();
}

void HbApplication::onTerminationRequested(const QString &name)
{
    HbLogger_::instance()->log(HbLogLevel::SYSTEM, kCategory,
                               QStringLiteral("[%1] %2 received, quitting.").arg(pid(), name));
    if (m_isShuttingDown)
        return;
    HbSystemSignals_::instance()->emitShutdown();
    // The quit path of the controller, as for "-quit" from a later launch.
    emit messageReceived(HbGuiApplicationMessage::QUIT);
    if (!m_isShuttingDown)
        shutdown();
    QCoreApplication::quit();
}

void HbApplication::onApplicationStateChanged(Qt::ApplicationState state)
{
    HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory,
           QStringLiteral("HbApplication::onApplicationStateChanged (%1)").arg(static_cast<int>(state)));
}
