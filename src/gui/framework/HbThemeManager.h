// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace detail {
class HbThemeHelper;
}

// The client's look: finds the installed theme bundles ("<themes folder><key>.hbt", Qt
// resource files) that match the SHA-256 list the build writes beside them ("themes.sha256";
// Qt's resource reader trusts a bundle's offsets, so any other file could crash the client),
// registers the chosen one at the resource root, loads its fonts and
// installs the application style sheet assembled from the built-in sheets, the bundle's
// sheets and override files beside the executable, with the style-sheet variables
// expanded.
class HbThemeManager_ : public QObject
{
    Q_OBJECT
public:
    static HbThemeManager_ *instance();
    // The singleton probes the environment's themes folder and reads overrides from the
    // executable's folder; tests pass folders of their own. A bundle is checked against
    // the list the first time it is asked about (a start that shows no window asks about
    // one at most). Probing loads nothing.
    HbThemeManager_(const QString &themesFolder, const QString &overridesFolder, QObject *parent = nullptr);
    ~HbThemeManager_() override;

    // Themes (ids are HbTheme::Flag values)
    QList<int> availableThemes() const;
    bool isThemeAvailable(int id) const;
    // Cheaper, for a process that loads no theme: the bundle is there and the list names it,
    // its bytes unchecked (setTheme checks them).
    bool isThemeListed(int id) const;
    QString themeName(int id) const { return m_themeNames.value(id); }
    int currentTheme() const { return m_currentTheme; }
    QString bundlePath(int id) const;

    // Makes an available theme current: false, with nothing changed and no signal, for a
    // theme that is not available; false with no theme loaded when its bundle does not
    // register. themeChanged follows every attempt on an available theme.
    bool setTheme(int id);
    // Reads the current theme's fonts and style sheets again; no signal.
    void reloadTheme();

    // Style sheets
    // The text with every var(name) resolved through the current theme's variables;
    // unchanged while no theme is loaded.
    QString resolveVariables(const QString &text) const;
    // Expands the ".variables" blocks of a style sheet into its var(name) references and
    // removes the blocks.
    static QString processVariableBlocks(const QString &text);

signals:
    void themeChanged();

private:
    void unloadTheme();
    void loadFonts();
    void applyStyleSheet();
    QString assembleStyleSheet() const;
    QString themeKey() const;
    // The bundle's bytes when they match the checksum list; empty, with an ERROR line, otherwise.
    QByteArray verifiedBundle(int id) const;
    // Whether the bundle file matches the list (ERROR line if not), remembered.
    bool probe(int id) const;
    QByteArray listedChecksum(int id) const;   // empty when the list has none
    bool matchesList(int id, const uchar *data, qint64 size) const;

    const QString m_themesFolder;                        // ends in "/"
    const QString m_overridesFolder;                     // ends in "/"
    mutable QHash<int, bool> m_available;                // per probed bundle: it matches the list
    QHash<int, QString> m_themeNames;                    // translated display names
    int m_currentTheme = 0;                              // HbTheme::NONE until a bundle registers
    QByteArray m_registeredBundle;                       // registered at the resource root
    // Every bundle ever registered, never freed (not even with the manager): a file opened
    // from one (Qt loads sounds on a thread of its own) is still read after a switch, and the
    // fonts are its bytes. One copy per distinct bundle.
    QList<QByteArray> m_keptBundles;
    std::unique_ptr<detail::HbThemeHelper> m_themeHelper;   // variables of the current theme
};
