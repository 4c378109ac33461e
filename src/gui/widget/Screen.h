// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbNavigable.h"

class HbCard;
class HbSignal;

QT_BEGIN_NAMESPACE
class QFrame;
class QHBoxLayout;
class QLayout;
QT_END_NAMESPACE

namespace gui::widget {

// A page of the main window: a titled card, optionally scrolling, that loads its data each
// time it is shown and saves it when hidden or a second after the last change. Concrete
// screens build their widgets into the content and override loadData and saveData.
class Screen : public HbNavigable
{
    Q_OBJECT
public:
    Screen(const QString &objectName, const QString &title, bool withCard, QWidget *parent);
    Screen(const QString &objectName, const QString &title, bool withCard, bool scrollable, QWidget *parent);
    ~Screen() override;

    void setContentLayout(QLayout *layout);
    void setTitle(const QString &title);

    void markModified() override;
    bool load() override;
    bool save() override;
    void setBackButtonVisible(bool visible) override;

    bool isLoaded() const { return m_loaded; }
    bool isSaved() const { return m_saved; }

public slots:
    void onSaveData();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    // Fill the screen from stored data and store it back; false on failure. A screen whose
    // load failed is never saved.
    virtual bool loadData();
    virtual bool saveData();

    HbCard *card() const { return m_card; }
    QFrame *content() const { return m_content; }

    // A row holding the widget centred between two stretches.
    static QHBoxLayout *centredRow(QWidget *widget);

private:
    HbSignal *m_saveTimer = nullptr;   // one second after the last change
    HbCard *m_card = nullptr;          // none when made without a card
    QFrame *m_content = nullptr;       // what concrete screens fill
    const bool m_withCard = true;
    bool m_loaded = false;             // the last loadData succeeded
    bool m_loading = false;            // loadData is running
    bool m_saved = true;               // nothing changed since the last load or save
};

} // namespace gui::widget
