// The list of choices in a choice field's popup, as a screen reader hears and uses it.
#pragma once

#include <QListWidget>

#include <functional>

// Tells a screen reader of the highlighted item as the item that has the
// focus: when the popup opens and whenever the highlight moves (with the
// keys, the pointer or the filter). A plain list tells of an item by its
// place among the shown ones, which names the wrong item once a filter
// hides some. An item that a client selects by an accessible action
// (leaving the highlight where it was) is picked, as a click on it is.
class CEnumPopupList : public QListWidget {
    Q_OBJECT
public:
    explicit CEnumPopupList(QWidget* parent);
    ~CEnumPopupList() override;

    // Called with the item a client picked; the popup's field commits it.
    void SetOnPicked(std::function<void(QListWidgetItem*)> onPicked);
    // Tells a listening client that the highlighted item has the focus.
    void AnnounceCurrent();
    // The same once the events now under way are out (the popup opening and
    // taking the focus).
    void AnnounceCurrentLater();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // After a selection change: an enabled item selected but not highlighted was picked.
    void CheckPicked();
    std::function<void(QListWidgetItem*)> m_OnPicked;
};
