#pragma once

#include "VCardImport.h"
#include "platform/gui/Form.h"

#include <functional>

struct Platform;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTreeWidget;

// The preview of an import of contact cards: a row for each card, checked when it adds a new
// person, unchecked with the reason when it does not. OK hands the checked people to whoever
// opened it; it changes no table itself.
class Tvizitky : public Form {
public:
    explicit Tvizitky(Platform& platform);

    // Shows the rows of the cards of fileName; OK calls accepted with the checked people (in the
    // order of the cards) and closes, "&Zrušiť" and Escape close without.
    // closed runs whenever the window closes, after accepted.
    void open(const QList<vcardimport::Row>& rows, const QString& fileName,
              std::function<void(const QList<AcquaintanceTable::Record>&)> accepted,
              std::function<void()> closed = {});

    // The rows as they stand, with the user's checks.
    QList<vcardimport::Row> rows() const;

    QLabel* Label1 = nullptr;          // what is shown, and from which file
    QTreeWidget* ListView1 = nullptr;  // the rows: name, day, why not
    QLabel* Label2 = nullptr;          // how many are checked
    QPushButton* Button1 = nullptr;    // "&OK"
    QPushButton* Button2 = nullptr;    // "&Zrušiť"

    void Button1Click();
    void Button2Click();

protected:
    void FormShow() override;
    void FormClose() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void countChecked();

    Platform& platform;
    QList<vcardimport::Row> shown;
    std::function<void(const QList<AcquaintanceTable::Record>&)> onAccept;
    std::function<void()> onClose;
};
