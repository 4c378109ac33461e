// SPDX-License-Identifier: MIT
#include "core/HbEnvironment.h"

#include "core/HbHelpers.h"
#include "core/HbLoggableUrl.h"
#include "core/HbLogger.h"
#include "core/HbPaths.h"
#include "core/HbSystemSignals.h"
#include "platform/HbUserAccount.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUuid>

namespace {
// Works out who the user is, which folders the program uses and which device this is, and passes
// desktop, power and launch events on to its own listeners. Construction does the work in a fixed
// order: environment variables, user, folders, device identifier, and last the connections to the
// system signals. Later steps rely on earlier ones, as the identifier is stored in a folder that
// must exist by then. Afterwards the getters return stored results, while the remote-desktop state
// is asked for afresh.
const QString kCategory = QStringLiteral("core.Environment");
const QString kTokenMask = QStringLiteral("********");
constexpr int kUuidSize = 16;

QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Latin-1 as the hash has always been taken; names outside Latin-1 would all turn into
// the same "?" bytes there, so they are hashed as UTF-8.
QByteArray userHashBytes(const QString &name)
{
    // One character above 0xFF switches the whole name to UTF-8. A name with "é" (0xE9) stays
    // Latin-1 and keeps its hash, so changing this limit would change the hashes of existing
    // users.
    for (const QChar c : name) {
        if (c.unicode() > 0xFF)
            return name.toUtf8();
    }
    return name.toLatin1();
}
} // namespace

HbEnvironment_ *HbEnvironment_::instance()
{
    // The empty folder and null pointers select the defaults: environment.ini beside the program,
    // the platform's account and the shared system signals. The object is not deleted.
    static HbEnvironment_ *environment = new HbEnvironment_(QString(), nullptr, nullptr);
    return environment;
}

HbEnvironment_::HbEnvironment_(const QString &environmentFolder, const HbUserAccount *userAccount,
                               HbSystemSignals_ *systemSignals, QObject *parent)
    : QObject(parent)
{
    m_syncDirectoryToken = qEnvironmentVariable("QUILLMAREN_SYNC_DIRECTORY_TOKEN");
    m_syncDirectoryUrl = qEnvironmentVariable("QUILLMAREN_SYNC_DIRECTORY_URL");
    // m_systemSignals is not set until after this call, so nothing in initialize() may ask for the
    // desktop type.
    initialize(environmentFolder, userAccount);

    // Borrowed, not owned: an object passed in stays with the caller and must outlive this one,
    // since isDesktopRemote() uses it without a check.
    m_systemSignals = systemSignals ? systemSignals : HbSystemSignals_::instance();
    connect(m_systemSignals, &HbSystemSignals_::desktopLocal, this, &HbEnvironment_::onDesktopLocal);
    connect(m_systemSignals, &HbSystemSignals_::desktopRemote, this, &HbEnvironment_::onDesktopRemote);
    connect(m_systemSignals, &HbSystemSignals_::shutdown, this, &HbEnvironment_::onSystemSignalsShutdown);
    connect(m_systemSignals, &HbSystemSignals_::suspend, this, &HbEnvironment_::onSystemSignalSuspend);
    connect(m_systemSignals, &HbSystemSignals_::resume, this, &HbEnvironment_::onSystemSignalResume);
    connect(m_systemSignals, &HbSystemSignals_::launchedWithString, this,
            &HbEnvironment_::onSystemSignalLaunchedWithString);
}

void HbEnvironment_::initialize(const QString &environmentFolder, const HbUserAccount *userAccount)
{
    HB_TRACE(kCategory, QStringLiteral("HbEnvironment_::initialize ()"));
    HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Initializing environment."));

    // User: Linux has no USERNAME/USERDOMAIN, the platform layer knows the account.
    std::unique_ptr<HbUserAccount> installed;
    // The created account is held by the local pointer above until initialize() returns; an
    // account passed in is not deleted here.
    if (!userAccount) {
        installed = HbUserAccount::create();
        userAccount = installed.get();
    }
    QString user;
    QString domain;
    if (userAccount) {
        user = userAccount->userName().toLower();
        domain = userAccount->domainName().toLower();
    } else {
        HB_LOG(HbLogLevel::WARNING, kCategory, QStringLiteral("No platform layer installed: the user is unknown."));
    }
    // Domain "office" and user "guest" give "office\guest"; without a domain it is "guest".
    // hiddenUser() splits at this backslash.
    m_qualifiedUserName = domain.isEmpty() ? user : QStringLiteral("%1\\%2").arg(domain, user);
    // The names were lowered first, so a login typed in other case gives the same 40-digit hash.
    // An unknown user gets the hash of empty text.
    m_userHash = QString::fromLatin1(
        QCryptographicHash::hash(userHashBytes(m_qualifiedUserName), QCryptographicHash::Sha1).toHex());

    m_binaryLocation = ensureTrailingSlash(QCoreApplication::applicationDirPath());

    const QString folder = environmentFolder.isEmpty() ? m_binaryLocation : ensureTrailingSlash(environmentFolder);
    // Both parts are filled in one arg() call, so a "%2" within the folder name is not taken for a
    // placeholder.
    const QString environmentFile = QStringLiteral("%1%2").arg(folder, QStringLiteral("environment.ini"));
    QSettings ini(environmentFile, QSettings::IniFormat);
    // A file Qt cannot parse counts as missing: half of it could point anywhere.
    const bool readable = !isMalformedIniFile(ini) && ini.status() == QSettings::NoError;
    if (!readable) {
        HB_LOG(HbLogLevel::WARNING, kCategory,
               QStringLiteral("Malformed location file ignored => %1.").arg(environmentFile));
    }
    // A malformed file gives the built-in default for each location, just as a missing key does.
    const auto location = [&ini, readable](const char *key, const char *defaultValue) {
        const QString fallback = QString::fromLatin1(defaultValue);
        return readable ? iniText(ini, QLatin1String(key), fallback) : fallback;
    };
    m_dataLocation = expandPath(location("DataLocation", "$AppData"), true);
    m_localDataLocation = expandPath(location("LocalDataLocation", "$LocalAppData"), true);
    m_tempLocation = expandPath(location("TempLocation", "$Temp"), true);
    m_configurationLocation = expandPath(location("ConfigurationLocation", "$AppInstall"), true);

    // A configuration file in an application-data folder wins over ConfigurationLocation.
    const QStringList appDataFolders = QStandardPaths::standardLocations(QStandardPaths::AppDataLocation);
    // The first folder that has the file wins. Qt lists the user's own folder ahead of the shared
    // ones, so a user's file goes before one for the whole machine.
    for (const QString &appDataFolder : appDataFolders) {
        if (QFileInfo(QStringLiteral("%1/%2").arg(appDataFolder, QStringLiteral("quillmaren.ini"))).isFile()) {
            // The slash is needed because configurationFilePath() appends the file name directly.
            m_configurationLocation = QStringLiteral("%1/").arg(appDataFolder);
            break;
        }
    }

    m_cacheLocation = expandPath(location("CacheLocation", "$Cache"), true);
    m_themesLocation = expandPath(location("ThemesLocation", "$AppInstall/themes"), true);

    // Only the folders the client writes to; the configuration and themes are read where
    // they are, and nothing is made in the install location. The client's own folders are
    // owner-only, also when an earlier version made them open to others; a folder that
    // "environment.ini" names is made owner-only when missing and otherwise left as it is.
    // Not reported: the client goes on with the path.
    const QList<QPair<QString, const char *>> written = {
        {m_dataLocation, "$AppData"}, {m_localDataLocation, "$LocalAppData"}, {m_tempLocation, "$Temp"},
        {m_cacheLocation, "$Cache"}};
    for (const auto &[path, ownDefault] : written) {
        // Compares expanded paths, not where the setting came from: an environment.ini entry that
        // leads to the default folder still counts as the client's own.
        const bool own = path == expandPath(QLatin1String(ownDefault), true);
        if (own)
            makeOwnFolderPrivate(path);
        else
            makePath(path);
        // Compares the characters, since equal literals need not share one address. The result
        // decides later how strict makeTempLocation() is.
        if (qstrcmp(ownDefault, "$Temp") == 0)
            m_ownTempLocation = own;
    }

    // Comes after the folder loop, as a first run has to write device.dat into the local data
    // folder.
    m_deviceId = readDeviceId(m_localDataLocation);
}

QString HbEnvironment_::configurationFilePath() const
{
    return m_configurationLocation + QStringLiteral("quillmaren.ini");
}

QString HbEnvironment_::surveysFilePath() const
{
    return m_binaryLocation + QStringLiteral("surveys.xml");
}

// The dots are part of flat key names, not nested objects. The machine identifier is empty where
// the system offers none, and is separate from the one in device.dat.
QString HbEnvironment_::deviceInfoJson() const
{
    QJsonObject info;
    info.insert(QStringLiteral("Device.HostName"), QSysInfo::machineHostName());
    info.insert(QStringLiteral("Device.OS"), QStringLiteral("%1 %2 %3").arg(QSysInfo::prettyProductName(),
                                                                           QSysInfo::kernelType(),
                                                                           QSysInfo::kernelVersion()));
    info.insert(QStringLiteral("Device.UniqueId"), QString::fromLatin1(QSysInfo::machineUniqueId()));
    return QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Indented));
}

bool HbEnvironment_::isDesktopRemote() const
{
    return m_systemSignals->isDesktopRemote();
}

// Refreshes the state before reading it, then announces it through m_systemSignals instead of
// emitting this class's own signals here. The announcement is made even when the type has not
// changed.
void HbEnvironment_::checkDesktopType()
{
    m_systemSignals->onCheckDesktopType();
    if (m_systemSignals->isDesktopRemote())
        m_systemSignals->emitDesktopRemote();
    else
        m_systemSignals->emitDesktopLocal();
}

// False means the caller must not put files there. The client's own folder has to pass the
// private-folder check, while one named in environment.ini just has to exist or be creatable.
bool HbEnvironment_::makeTempLocation() const
{
    if (!m_ownTempLocation)
        return makePath(m_tempLocation);
    if (makePrivateFolder(m_tempLocation))
        return true;
    HB_LOG(HbLogLevel::WARNING, kCategory,
           QStringLiteral("Temporary folder not used => %1 is not the user's own private folder.")
               .arg(hiddenUser(m_tempLocation)));
    return false;
}

// Works on its own copy of the path. With "office\guest", "/home/guest/data" becomes
// "/home/%user%/data". The name is replaced wherever it occurs, also inside a longer word.
QString HbEnvironment_::hiddenUser(QString location) const
{
    const int separator = m_qualifiedUserName.indexOf(QLatin1Char('\\'));
    const QString name = separator < 0 ? m_qualifiedUserName : m_qualifiedUserName.mid(separator + 1);
    // An empty name would match between every two characters.
    if (!name.isEmpty())
        location.replace(name, QStringLiteral("%user%"), Qt::CaseSensitive);
    return location;
}

void HbEnvironment_::logEnvironment() const
{
    const auto line = [](const QString &text) { HB_LOG(HbLogLevel::DEBUG, kCategory, text); };

    line(QStringLiteral("User hash=%1").arg(m_userHash));
    line(QStringLiteral("BuildInformation=%1").arg(QSysInfo::buildAbi()));
    line(QStringLiteral("OS=%1").arg(QSysInfo::prettyProductName()));
    line(QStringLiteral("Kernel=%1 %2").arg(QSysInfo::kernelType(), QSysInfo::kernelVersion()));
    line(QStringLiteral("BinaryLocation=%1").arg(hiddenUser(m_binaryLocation)));
    line(QStringLiteral("ConfigurationLocation=%1").arg(hiddenUser(m_configurationLocation)));
    line(QStringLiteral("AppDataLocation=%1").arg(hiddenUser(m_dataLocation)));
    line(QStringLiteral("LocalAppDataLocation=%1").arg(hiddenUser(m_localDataLocation)));
    line(QStringLiteral("TempLocation=%1").arg(hiddenUser(m_tempLocation)));
    line(QStringLiteral("CacheLocation=%1").arg(hiddenUser(m_cacheLocation)));
    // The mask has a fixed length, so the log shows whether a token is set but not how long it is.
    line(QStringLiteral("SyncDirectoryToken=%1").arg(m_syncDirectoryToken.isEmpty() ? QString() : kTokenMask));
    line(QStringLiteral("SyncDirectoryUrl=%1").arg(loggableUrl(m_syncDirectoryUrl)));
}

// The file holds 16 bytes of UUID followed by the 32-byte SHA-256 digest of those bytes. The
// folder must end in a separator. A missing file is created first and then read back like an
// existing one, so both cases pass the same check.
QString HbEnvironment_::readDeviceId(const QString &folder)
{
    const QString path = QStringLiteral("%1device.dat").arg(folder);
    if (!QFileInfo::exists(path))
        createDeviceIdFile(path);
    else
        restrictToOwner(path);

    QByteArray uuidBytes;
    QByteArray storedDigest;
    QFile file(path);
    // When opening fails, both arrays stay empty, which the checks below treat as damage.
    if (file.open(QIODevice::ReadOnly)) {
        uuidBytes = file.read(kUuidSize);
        // Takes the whole remainder, so bytes after the digest also make the comparison fail.
        storedDigest = file.readAll();
        file.close();
    }
    if (uuidBytes.size() < kUuidSize)
        uuidBytes = QByteArray(kUuidSize, '\0');   // the nil UUID

    // A nil UUID is no identifier, even with a matching digest: replace it as well.
    const bool nil = QUuid::fromRfc4122(uuidBytes).isNull();
    if (sha256(uuidBytes) != storedDigest || nil) {
        HB_LOG(HbLogLevel::WARNING, kCategory,
               QStringLiteral("Device identifier file damaged or unreadable; writing a new one => %1.").arg(path));
        // The new identifier is used without reading it back. If it could not be stored, it still
        // serves this run, but the next run will make another one.
        uuidBytes = createDeviceIdFile(path);
    }

    QUuid uuid = QUuid::fromRfc4122(uuidBytes);
    if (uuid.isNull())
        uuid = QUuid::createUuid();   // kept for this run only
    return uuid.toString(QUuid::WithoutBraces);
}

// Returns the new identifier even when writing fails; the failure is logged and not passed to the
// caller.
QByteArray HbEnvironment_::createDeviceIdFile(const QString &path)
{
    const QByteArray uuidBytes = QUuid::createUuid().toRfc4122();
    // The old file is removed because the permissions given to open() take effect when a file is
    // created, not when an existing one is overwritten.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        HB_LOG(HbLogLevel::WARNING, kCategory, QStringLiteral("Could not delete => %1.").arg(path));

    QFile file(path);
    bool written = false;
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnlyFile)) {
        const QByteArray digest = sha256(uuidBytes);
        // A short write counts as failure, and the digest is not written after an incomplete UUID.
        written = file.write(uuidBytes) == uuidBytes.size() && file.write(digest) == digest.size();
        // flush() stands first so that it runs whatever the writes returned; an error in buffered
        // data, such as a full disk, may not show until here.
        written = file.flush() && written;
        file.close();
    }
    if (!written) {
        HB_LOG(HbLogLevel::WARNING, kCategory,
               QStringLiteral("Could not write the device identifier file => %1 (%2).").arg(path, file.errorString()));
    }
    return uuidBytes;
}

// This slot and the ones below just trace and pass the signal on, so listeners can connect to this
// class without knowing the system signals object.
void HbEnvironment_::onDesktopLocal()
{
    HB_TRACE(kCategory, QStringLiteral("HbEnvironment_::onDesktopLocal ()"));
    emit desktopLocal();
}

void HbEnvironment_::onDesktopRemote()
{
    HB_TRACE(kCategory, QStringLiteral("HbEnvironment_::onDesktopRemote ()"));
    emit desktopRemote();
}

void HbEnvironment_::onSystemSignalsShutdown()
{
    HB_TRACE(kCategory, QStringLiteral("HbEnvironment_::onSystemSignalsShutdown ()"));
    emit shutdown();
}

void HbEnvironment_::onSystemSignalSuspend()
{
    HB_TRACE(kCategory, QStringLiteral("HbEnvironment_::onSystemSignalSuspend ()"));
    emit suspend();
}

void HbEnvironment_::onSystemSignalResume()
{
    HB_TRACE(kCategory, QStringLiteral("HbEnvironment_::onSystemSignalResume ()"));
    emit resume();
}

// The text is passed on unchanged and unchecked; receivers have to validate it themselves.
void HbEnvironment_::onSystemSignalLaunchedWithString(const QString &launchString)
{
    HB_TRACE(kCategory, QStringLiteral("HbEnvironment_::onSystemSignalLaunchedWithString (const QString& launchString)"));
    emit launchedWithString(launchString);
}
