#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// Contact cards (vCard 2.1, 3.0 and 4.0) as phones, mail programs and address-book services write
// them, read for what the acquaintance table can take: a name and a birthday.
namespace vcard {

struct Birthday {
    int day = 0;
    int month = 0;
    std::optional<int> year;  // none when the card gives no year, or one that stands for none
};

struct Card {
    QString firstName;  // N's given names, or FN but its last word when N says nothing
    QString surname;    // N's family name, or FN's last word
    QString fullName;   // FN as written, for showing the card
    std::optional<Birthday> birthday;
    // The BDAY value as written when it holds no possible day ("1990-02-30", "--1340", "circa
    // 1800"); empty when the card has a birthday or no BDAY at all.
    QString unreadableBirthday;
};

// The cards in bytes; whatever the bytes, this returns (malformed lines are passed over, a card
// that is not ended at the end of the input is taken as it stands).
QList<Card> parse(const QByteArray& bytes);

// A file larger than this is refused unread: an address book of thousands of cards without photos
// is a few hundred kilobytes.
constexpr qint64 maxFileBytes = 8 * 1024 * 1024;

struct FileCards {
    QList<Card> cards;
    QString error;  // a Slovak message naming the file; empty when it was read
    bool ok() const { return error.isEmpty(); }
};

// Reads the cards of the file at path. Only a regular file is opened (a FIFO or a device never,
// so nothing can stop the program); an empty, binary or too large file, or one without any card,
// gives an error and no cards.
FileCards readFile(const QString& path);

}  // namespace vcard
