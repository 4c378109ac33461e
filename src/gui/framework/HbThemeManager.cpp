// SPDX-License-Identifier: MIT
#include "gui/framework/HbThemeManager.h"
#include "core/HbEnvironment.h"
#include "core/HbHelpers.h"
#include "core/HbLogger.h"
#include "core/HbOpenSsl.h"
#include "core/HbPaths.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/detail/HbQssHelper.h"
#include "gui/framework/detail/HbThemeHelper.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMetaEnum>
#include <QPixmapCache>
#include <QResource>
#include <QScreen>

#include <algorithm>

namespace {
const QString kCategory = QStringLiteral("gui.ThemeManager");
const QString kChecksumList = QStringLiteral("themes.sha256");
constexpr qint64 kMaxBundleSize = 256 * 1024 * 1024;

// OpenSSL's SHA-256: several times as fast as Qt's on a bundle of megabytes, which every
// start that shows a window checks. Qt's where the library cannot be loaded.
QByteArray sha256(const uchar *data, qint64 size)
{
    const HbOpenSsl *ssl = HbOpenSsl::get();
    if (!ssl)
        return QCryptographicHash::hash(QByteArrayView(data, size), QCryptographicHash::Sha256);
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (ssl->EVP_Digest(data, size_t(size), reinterpret_cast<unsigned char *>(digest.data()), &length,
                        ssl->EVP_sha256(), nullptr) != 1)
        return {};
    digest.resize(int(length));
    return digest;
}

bool hasHighDensityScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.cbegin(), screens.cend(),
                       [](const QScreen *screen) { return screen->devicePixelRatio() > 1.0; });
}
} // namespace

HbThemeManager_ *HbThemeManager_::instance()
{
    static HbThemeManager_ *manager = new HbThemeManager_(HbEnvironment_::instance()->themesLocation(),
                                                          HbEnvironment_::instance()->binaryLocation());
    return manager;
}

HbThemeManager_::HbThemeManager_(const QString &themesFolder, const QString &overridesFolder, QObject *parent)
    : QObject(parent)
    , m_themesFolder(ensureTrailingSlash(themesFolder))
    , m_overridesFolder(ensureTrailingSlash(overridesFolder))
{
    HB_TRACE(kCategory, QStringLiteral("HbThemeManager_::HbThemeManager_ ()"));
    m_themeNames.insert(HbTheme::LIGHT, tr("Light"));
    m_themeNames.insert(HbTheme::DARK, tr("Dark"));
    m_themeNames.insert(HbTheme::DARK_HIGH_CONTRAST, tr("Dark High Contrast"));
    m_themeNames.insert(HbTheme::LIGHT_HIGH_CONTRAST, tr("Light High Contrast"));
}

HbThemeManager_::~HbThemeManager_()
{
    unloadTheme();
    // What Qt read from a bundle may still be read after this manager goes: a font engine
    // something still holds (a raw font, a text layout's cache) reads the bundle's own
    // bytes, a sound may still be loading.
    static QList<QByteArray> outliving;
    outliving += m_keptBundles;
}

QString HbThemeManager_::bundlePath(int id) const
{
    const char *key = QMetaEnum::fromType<HbTheme::Flag>().valueToKey(id);
    if (!key)
        return QString();
    return QStringLiteral("%1%2.hbt").arg(m_themesFolder, QString::fromLatin1(key).toLower());
}

QList<int> HbThemeManager_::availableThemes() const
{
    QList<int> available;
    for (const int id : {HbTheme::LIGHT, HbTheme::DARK, HbTheme::LIGHT_HIGH_CONTRAST, HbTheme::DARK_HIGH_CONTRAST}) {
        if (isThemeAvailable(id))
            available.append(id);
    }
    return available;
}

bool HbThemeManager_::isThemeAvailable(int id) const
{
    const auto known = m_available.constFind(id);
    if (known != m_available.constEnd())
        return *known;
    return probe(id);
}

bool HbThemeManager_::isThemeListed(int id) const
{
    const auto known = m_available.constFind(id);
    if (known != m_available.constEnd())
        return *known;
    return !bundlePath(id).isEmpty() && QFileInfo::exists(bundlePath(id)) && listedChecksum(id).size() == 32;
}

bool HbThemeManager_::probe(int id) const
{
    // A bundle that does not match the list counts as missing: the fallback theme takes over.
    // Checked where it lies, without a copy: probing loads nothing.
    QFile file(bundlePath(id));
    bool matches = false;
    if (!bundlePath(id).isEmpty() && file.exists()) {
        const bool open = file.open(QIODevice::ReadOnly) && file.size() <= kMaxBundleSize;
        const uchar *data = open ? file.map(0, file.size()) : nullptr;
        matches = matchesList(id, data, data ? file.size() : 0);
    }
    m_available.insert(id, matches);
    return matches;
}

QByteArray HbThemeManager_::listedChecksum(int id) const
{
    const QByteArray name = QFileInfo(bundlePath(id)).fileName().toUtf8();
    QFile list(m_themesFolder + kChecksumList);
    if (!list.open(QIODevice::ReadOnly))
        return {};
    while (!list.atEnd()) {
        // "<64 hex digits>  <file name>", as sha256sum writes it.
        const QByteArray line = list.readLine(4096).trimmed();
        const qsizetype separator = line.indexOf("  ");
        if (separator == 64 && line.mid(separator + 2) == name)
            return QByteArray::fromHex(line.left(separator));
    }
    return {};
}

bool HbThemeManager_::matchesList(int id, const uchar *data, qint64 size) const
{
    const QByteArray expected = listedChecksum(id);
    if (expected.size() == 32 && data && size > 0 && sha256(data, size) == expected)
        return true;
    HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                               QStringLiteral("[%1] Theme file does not match %2 => not used: %3")
                                   .arg(QString::fromLatin1(QMetaEnum::fromType<HbTheme::Flag>().valueToKey(id)),
                                        kChecksumList, bundlePath(id)));
    return false;
}

QByteArray HbThemeManager_::verifiedBundle(int id) const
{
    QFile file(bundlePath(id));
    QByteArray bundle;
    if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxBundleSize)
        bundle = file.readAll();
    if (!matchesList(id, reinterpret_cast<const uchar *>(bundle.constData()), bundle.size()))
        return {};
    return bundle;
}

QString HbThemeManager_::themeKey() const
{
    return QString::fromLatin1(QMetaEnum::fromType<HbTheme::Flag>().valueToKey(m_currentTheme));
}

bool HbThemeManager_::setTheme(int id)
{
    HB_TRACE(kCategory, QStringLiteral("HbThemeManager_::setTheme (%1)").arg(id));
    if (!isThemeAvailable(id))
        return false;
    // Checked again and registered from the very bytes checked: the file may have changed
    // since probing.
    QByteArray bundle = verifiedBundle(id);
    unloadTheme();
    // Switching back to a theme registers the bytes kept from before, not a second copy.
    const auto kept = std::find(m_keptBundles.cbegin(), m_keptBundles.cend(), bundle);
    if (!bundle.isEmpty() && kept != m_keptBundles.cend())
        bundle = *kept;
    m_currentTheme = id;
    if (bundle.isEmpty()
        || !QResource::registerResource(reinterpret_cast<const uchar *>(bundle.constData()))) {
        HbLogger_::instance()->log(
            HbLogLevel::ERROR, kCategory,
            QStringLiteral("[%1] Theme file could not be registered: %2").arg(themeKey(), bundlePath(id)));
        m_currentTheme = HbTheme::NONE;
        emit themeChanged();
        return false;
    }
    if (kept == m_keptBundles.cend())
        m_keptBundles.append(bundle);
    m_registeredBundle = bundle;
    loadFonts();
    applyStyleSheet();
    // Built from every theme that loads: a theme switched during start-up must not keep
    // the first theme's colours for the rest of the run.
    const bool nonHighContrast = id == HbTheme::LIGHT || id == HbTheme::DARK;
    m_themeHelper = std::make_unique<detail::HbThemeHelper>(
        readTextFile(QStringLiteral(":/theme.qss")),
        nonHighContrast ? detail::ThemeType::NON_HIGH_CONTRAST : detail::ThemeType::HIGH_CONTRAST);
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Theme set => %1").arg(themeKey()));
    emit themeChanged();
    return true;
}

void HbThemeManager_::reloadTheme()
{
    HB_TRACE(kCategory, QStringLiteral("HbThemeManager_::reloadTheme ()"));
    if (m_currentTheme == HbTheme::NONE)
        return;
    loadFonts();
    applyStyleSheet();
}

void HbThemeManager_::unloadTheme()
{
    // Without a theme nothing resolves: no colours of the previous one linger.
    m_themeHelper.reset();
    if (m_registeredBundle.isEmpty())
        return;
    QFontDatabase::removeAllApplicationFonts();
    QResource::unregisterResource(reinterpret_cast<const uchar *>(m_registeredBundle.constData()));
    m_registeredBundle.clear();
    // Loaded pixmaps are cached by path and the file's time: every bundle has the same paths,
    // and two bundles built in the same instant the same times, so the old theme's pictures
    // would come back.
    QPixmapCache::clear();
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        qApp->setStyleSheet(QString());
}

void HbThemeManager_::loadFonts()
{
    QDirIterator fonts(QStringLiteral(":/fonts"), QDir::Files, QDirIterator::Subdirectories);
    while (fonts.hasNext()) {
        const QString path = fonts.next();
        // Added from memory: a font added by its resource path is read whole when added and
        // again for each face Qt opens from it. A font stored uncompressed is the bundle's
        // own bytes (kept for good), so no copy is made at all.
        const QResource resource(path);
        const QByteArray data = resource.uncompressedData();
        if (data.isEmpty() || QFontDatabase::addApplicationFontFromData(data) < 0) {
            HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                       QStringLiteral("[%1] Error loading font %2.").arg(themeKey(), path));
        }
    }
}

QString HbThemeManager_::assembleStyleSheet() const
{
    const auto override = [this](const QString &name) { return readTextFile(m_overridesFolder + name); };
    const bool highDensity = hasHighDensityScreen();
    QString text = readTextFile(QStringLiteral(":/styles/quillmaren.qss"));
    text += override(QStringLiteral("quillmaren.qss"));
    if (highDensity) {
        text += readTextFile(QStringLiteral(":/styles/quillmaren.hdpi.qss"));
        text += override(QStringLiteral("quillmaren.hdpi.qss"));
    }
    text += readTextFile(QStringLiteral(":/styles/quillmaren.windows.qss"));
    text += override(QStringLiteral("quillmaren.windows.qss"));
    text += readTextFile(QStringLiteral(":/theme.qss"));
    text += override(QStringLiteral("theme.qss"));
    if (highDensity) {
        text += readTextFile(QStringLiteral(":/theme.hdpi.qss"));
        text += override(QStringLiteral("theme.hdpi.qss"));
    }
    return text;
}

void HbThemeManager_::applyStyleSheet()
{
    const QString styleSheet = processVariableBlocks(assembleStyleSheet());
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        qApp->setStyleSheet(styleSheet);
}

QString HbThemeManager_::resolveVariables(const QString &text) const
{
    QString resolved = text;
    if (m_themeHelper)
        m_themeHelper->resolveVariables(resolved);
    return resolved;
}

QString HbThemeManager_::processVariableBlocks(const QString &text)
{
    static const QString keyword = QStringLiteral(".variables");
    QString sheet = text;
    // Every block's definitions, in order; the first of a name wins, as its references are
    // gone once it is expanded.
    QList<QPair<QString, QString>> definitions;
    QSet<QString> defined;
    qsizetype start = sheet.indexOf(keyword);
    while (start >= 0) {
        const qsizetype close = sheet.indexOf(QLatin1Char('}'), start);
        const QString block = close < 0 ? sheet.mid(start) : sheet.mid(start, close - start + 1);
        sheet.remove(start, block.size());

        // The body runs from the first "{" to the closing "}" (to the end of an unclosed block).
        const qsizetype open = block.indexOf(QLatin1Char('{'));
        QString body = open < 0 ? QString() : block.mid(open + 1, close < 0 ? -1 : block.size() - open - 2);
        detail::HbQssHelper::removeComments(body);
        const QStringList pieces = body.split(QLatin1Char(';'));
        for (const QString &piece : pieces) {
            if (piece.trimmed().isEmpty())
                continue;
            const qsizetype colon = piece.indexOf(QLatin1Char(':'));
            const QString name = (colon < 0 ? piece : piece.left(colon)).trimmed();
            const QString value = (colon < 0 ? piece : piece.mid(colon + 1)).trimmed();
            if (defined.contains(name))
                continue;
            defined.insert(name);
            definitions.append({name, value});
        }
        start = sheet.indexOf(keyword, start);
    }
    if (definitions.isEmpty())
        return sheet;
    const detail::HbThemeHelper variables(definitions, detail::ThemeType::NON_HIGH_CONTRAST);
    variables.resolveVariables(sheet);
    return sheet;
}
