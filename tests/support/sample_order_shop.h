#pragma once

#include "fake_shop_pc.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace quelmar {

/**
 * @brief A small shop behind a FakeShopPc for the order screens: products found by barcode or
 * item code, their stock rows, receive locations, the warehouse's locations, customers and
 * suppliers, and pending orders that are kept, listed and cancelled as the PC program would.
 *
 * Barcodes: 8850001 = A001 (rows A 0 default, B 5, C 2 default; receive location R-01),
 * 8850002 = B002 (priced by quantity, row B 12), 8850003 = C003 (every row 0),
 * 8850009 = Z009 (not active); any other code is unknown.
 */
class SampleOrderShop
{
public:
    /** Installs every handler on @p pc; the orders it takes are numbered SO-0001, SO-0002... */
    explicit SampleOrderShop(FakeShopPc &pc);

    /** The product record of a code, or null. */
    static Json productOf(const QString &code);

    /** Orders sent from now on get no answer until takeHeldOrders(), and are not kept until then
     *  either; with @p takenAtOnce the PC program keeps each at once and only its answer waits. */
    void holdCreates(bool takenAtOnce = false)
    {
        m_holdingCreates = true;
        m_takenAtOnce = takenAtOnce;
    }
    /** Takes the waiting orders into the list, as a slow PC program would in the end, and
     *  answers their requests when @p answer (a client that gave up hears nothing). */
    QStringList takeHeldOrders(bool answer = true);
    /** Orders sent from now on are answered with @p reply (an HTML page, a 500) after the order
     *  was kept, at once or, without @p takenAtOnce, only at takeHeldOrders(false). */
    void answerCreatesWith(FakeReply reply, bool takenAtOnce)
    {
        m_createAnswer = std::move(reply);
        m_takenAtOnce = takenAtOnce;
    }
    /** Orders sent from now on are kept and answered at once again. */
    void answerCreatesAtOnce()
    {
        m_holdingCreates = false;
        m_createAnswer.reset();
    }
    /** Orders sent from now on are kept @p after their request came, which is never answered:
     *  a PC program that works on an order for longer than the app waits for its answer. */
    void createLater(std::chrono::milliseconds after) { m_createLater = after; }
    /** The orders kept so far are no longer today's (a new day, or billed at the cashier): the
     *  list leaves them out; the next order goes on with the numbers. */
    void startNewDay() { m_orders = Json::array(); }

private:
    /** Keeps the order of a "pendingOrderCreate" body; its number. */
    std::string take(const Json &body);

    FakeShopPc &m_pc;
    /** Today's orders, as the list shows them. */
    Json m_orders = Json::array();
    int m_taken = 0;
    bool m_holdingCreates = false;
    bool m_takenAtOnce = false;
    std::optional<std::chrono::milliseconds> m_createLater;
    std::optional<FakeReply> m_createAnswer;
    std::vector<Json> m_heldCreates;
    QStringList m_heldNumbers;
};

class OrderCartNotifier;
class TestApp;

/**
 * @brief One test's run with the sample shop: a fresh app and PC program, the scanner settings
 * back to their defaults; signIn() binds the PC address, warehouse 01 and user U01.
 */
struct SampleShopRun {
    SampleShopRun();
    ~SampleShopRun();

    void signIn();
    OrderCartNotifier &cart(const QString &kind) const;
    /** Makes @p operation fail: "500", "html", "slow" (no answer) or "refused" (a result code
     *  with @p message). */
    void failWith(const QString &operation, const QString &kind, const QString &message = {});

    std::unique_ptr<TestApp> app;
    std::unique_ptr<FakeShopPc> pc;
    std::unique_ptr<SampleOrderShop> shop;
};

} // namespace quelmar
