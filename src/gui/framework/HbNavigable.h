// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QString>

// A page that a navigator moves through: it has a title, asks to go back or home through
// its signals, and follows the navigator's life cycle (activate, load, save, reset).
class HbNavigable : public QFrame
{
    Q_OBJECT
public:
    HbNavigable(const QString &title, QWidget *parent);
    ~HbNavigable() override;

    QString title() const { return m_title; }

    // The page is about to be used.
    virtual void activate();
    // Something on the page changed and wants saving.
    virtual void markModified();
    // Fills the page from stored data; false when that failed.
    virtual bool load();
    // Stores the page's data; false when that failed.
    virtual bool save();
    // Returns the page to its initial state.
    virtual void reset();
    // Shows or hides the page's back control.
    virtual void setBackButtonVisible(bool visible) = 0;

signals:
    void backClicked();
    void rootClicked();

private:
    const QString m_title;
};
