// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QString>

// Finds the installed theme bundles ("<themes folder><key>.hbt") and registers the chosen
// one at the resource root.
// NOTE: first cut for start-up; fonts, style sheets and their variables come with the
// GUI framework.
class HbThemeManager_ : public QObject
{
    Q_OBJECT
public:
    static HbThemeManager_ *instance();
    // The singleton probes the environment's themes folder; tests probe one of their own.
    explicit HbThemeManager_(const QString &themesFolder, QObject *parent = nullptr);

    QList<int> availableThemes() const { return m_availableThemes; }
    bool isThemeAvailable(int id) const { return m_availableThemes.contains(id); }
    int currentTheme() const { return m_currentTheme; }
    QString bundlePath(int id) const;

    // Makes an available theme current and registers its bundle; false for a theme that is
    // not available (nothing changes) or whose bundle does not register (current becomes 0).
    bool setTheme(int id);

signals:
    void themeChanged();

private:
    void unloadTheme();

    const QString m_themesFolder;     // ends in "/"
    QList<int> m_availableThemes;     // bundles found, in probing order
    int m_currentTheme = 0;           // HbTheme::NONE until a bundle registers
    QString m_registeredBundle;       // the bundle file registered at the resource root
};
