#pragma once
// Names as a shop's back office types them, holding "<", ">" and "&": both peers answer every
// page with them, and a witness sees whether anything read them as markup and loaded the
// pictures their "<img>" tags point at.

#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>

namespace quelmar {

class FakeCloudApi;
class FakeShopPc;
class TestApp;

/**
 * @brief A port of its own on loopback and a local picture file, the two places a name's
 * "<img>" tags point at, each counting what reached it.
 */
class MarkupWitness
{
public:
    MarkupWitness();
    ~MarkupWitness();
    MarkupWitness(const MarkupWitness &) = delete;
    MarkupWitness &operator=(const MarkupWitness &) = delete;

    /** Listening and watching; false when the machine gives neither a port nor a watch. */
    bool ready() const;
    /** "http://127.0.0.1:<port>/x.png", on the witness's own port (neither peer's). */
    QString pictureAddress() const;
    /** "file:///…/note.png", a picture that really is there. */
    QString fileAddress() const;
    /**
     * A name with "<S>" (a size, not a strike-through), "<b>", "&lt;" and both "<img>" tags, as
     * one text: what a page must draw character for character.
     */
    QString name() const;
    /** Connections the port has taken. */
    int requests();
    /** Whether the picture file has been opened since the witness began. */
    bool fileOpened();

private:
    QTcpServer m_port;
    QTemporaryDir m_folder;
    int m_watch = -1;
    int m_connections = 0;
    bool m_opened = false;
};

/** "เสื้อยืด <S> สีดำ": a name that rich text shows as "เสื้อยืด สีดำ", struck through. */
QString shirtName();

/**
 * Answers every operation of the PC program, with @p name in every text a page shows of it:
 * items, groups, units, locations, warehouses, customers, suppliers, users, count documents,
 * orders and the customer display's company and lines. The item "8850001" has a picture.
 */
void answerEverythingWithName(FakeShopPc &pc, const QString &name);

/** Answers every operation of the cloud API the pages call, with @p name in every text. */
void answerEverythingWithName(FakeCloudApi &cloud, const QString &name);

/**
 * A run on both roads at once: the PC program at @p pc (user and warehouse named @p name) and
 * the cloud API at @p cloud (company, warehouse and user named @p name).
 */
void signInBothRoads(TestApp &app, const FakeShopPc &pc, const FakeCloudApi &cloud, const QString &name);

} // namespace quelmar
