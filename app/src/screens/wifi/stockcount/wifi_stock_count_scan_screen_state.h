#pragma once

#include "models/wifi/wifi_stock_count_item_model.h"
#include "models/wifi/wifi_stock_count_location_model.h"
#include "models/wifi/wifi_stock_count_order_model.h"
#include "screens/wifi/stockcount/count_submission.h"
#include "screens/scanning/scanning_screen_state.h"

#include <QColor>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace quelmar {

class VoiceQtyInput;

/**
 * @brief Counts one storage location of a count document: a scanned item's line is looked up
 * on the PC program, its counted quantity is typed, stepped, set to 1 or spoken, and saved as a
 * count or, for an item outside the document, as an excess.
 *
 * The PC program adds each saved quantity to the line, so a save never runs twice at once, and
 * one whose outcome is not known is looked for on the PC program before that line is saved again,
 * from this page or a later one (CountSubmission).
 * Every spoken quantity belongs to the item its listening round was started for.
 */
class WifiStockCountScanScreenState : public ScanningScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QVariantMap order READ order WRITE setOrder NOTIFY argsChanged)
    Q_PROPERTY(QVariantMap location READ location WRITE setLocation NOTIFY argsChanged)
    Q_PROPERTY(QString warehouseText READ warehouseText NOTIFY argsChanged)
    Q_PROPERTY(QString locationText READ locationText NOTIFY argsChanged)

    Q_PROPERTY(bool hasItem READ hasItem NOTIFY itemChanged)
    Q_PROPERTY(QString itemCode READ itemCode NOTIFY itemChanged)
    Q_PROPERTY(QString itemName READ itemName NOTIFY itemChanged)
    Q_PROPERTY(QString groupName READ groupName NOTIFY itemChanged)
    Q_PROPERTY(bool excess READ excess NOTIFY itemChanged)
    Q_PROPERTY(QString pictureAddress READ pictureAddress NOTIFY itemChanged)
    Q_PROPERTY(QString onhandText READ onhandText NOTIFY itemChanged)
    Q_PROPERTY(QString countedText READ countedText NOTIFY itemChanged)
    Q_PROPERTY(QColor countedColor READ countedColor NOTIFY itemChanged)
    Q_PROPERTY(QString priceText READ priceText NOTIFY itemChanged)
    Q_PROPERTY(QString unitName READ unitName NOTIFY itemChanged)

    /** The quantity field's text, as typed or written by the buttons and by voice. */
    Q_PROPERTY(QString qtyText READ qtyText WRITE setQtyText NOTIFY qtyTextChanged)

    Q_PROPERTY(bool hasLastSaved READ hasLastSaved NOTIFY lastSavedChanged)
    Q_PROPERTY(QString lastSavedName READ lastSavedName NOTIFY lastSavedChanged)
    Q_PROPERTY(QString lastSavedCode READ lastSavedCode NOTIFY lastSavedChanged)
    Q_PROPERTY(QString lastSavedQty READ lastSavedQty NOTIFY lastSavedChanged)
    Q_PROPERTY(QString lastSavedUnit READ lastSavedUnit NOTIFY lastSavedChanged)

    Q_PROPERTY(bool autoAddOne READ autoAddOne NOTIFY settingsChanged)
    Q_PROPERTY(bool voiceEnabled READ voiceEnabled WRITE setVoiceEnabled NOTIFY settingsChanged)
    Q_PROPERTY(bool voiceRepeat READ voiceRepeat WRITE setVoiceRepeat NOTIFY settingsChanged)
    Q_PROPERTY(bool voiceAutoSave READ voiceAutoSave WRITE setVoiceAutoSave NOTIFY settingsChanged)
    /** The line beside the microphone: what was heard, an error, or "" for the hint. */
    Q_PROPERTY(QString voiceMessage READ voiceMessage NOTIFY voiceChanged)
    Q_PROPERTY(bool listening READ listening NOTIFY voiceChanged)

public:
    explicit WifiStockCountScanScreenState(QObject *parent = nullptr);
    ~WifiStockCountScanScreenState() override;

    static inline const QString qtyPattern = QStringLiteral("#,##0.###");
    static inline const QString qtyPlainPattern = QStringLiteral("0.###");
    static inline const QString pricePattern = QStringLiteral("#,##0.00");
    static inline const QString checkTitle = QStringLiteral("ตรวจสอบ");
    static inline const QString notFoundMessage = QStringLiteral("ไม่พบสินค้ารหัสนี้ในระบบ");
    static inline const QString scanFirstMessage = QStringLiteral("กรุณาสแกนบาร์โค้ด");
    static inline const QString invalidQtyMessage = QStringLiteral("ป้อนจำนวนไม่ถูกต้อง");
    static inline const QString voiceUnavailableMessage = QStringLiteral("อุปกรณ์นี้ยังใช้สั่งด้วยเสียงไม่ได้");
    static inline const QString listeningMessage = QStringLiteral("กำลังฟัง... พูดจำนวนที่นับได้");
    static inline const QString heardPrefix = QStringLiteral("ได้ยิน: ");

    /** "ป้อนจำนวนไม่ถูกต้อง\nจำนวนต้องไม่เกิน " + the largest quantity + "!". */
    static QString overMaximumMessage(int maximum);
    /** An earlier save turned out to have arrived while the field held another figure, @p typed. */
    static QString newFigureNotSentMessage(double arrived, double typed);

    QVariantMap order() const { return m_orderArg; }
    void setOrder(const QVariantMap &order);
    QVariantMap location() const { return m_locationArg; }
    void setLocation(const QVariantMap &location);
    QString warehouseText() const;
    QString locationText() const;

    bool hasItem() const { return m_item.has_value(); }
    const std::optional<WifiStockCountItemModel> &item() const { return m_item; }
    QString itemCode() const;
    QString itemName() const;
    QString groupName() const;
    bool excess() const { return m_item && m_item->isExcess(); }
    QString pictureAddress() const;
    QString onhandText() const;
    QString countedText() const;
    QColor countedColor() const;
    QString priceText() const;
    QString unitName() const;

    QString qtyText() const { return m_qtyText; }
    void setQtyText(const QString &text);

    bool hasLastSaved() const { return m_lastSaved.has_value(); }
    QString lastSavedName() const;
    QString lastSavedCode() const;
    QString lastSavedQty() const;
    QString lastSavedUnit() const;

    bool autoAddOne() const;
    bool voiceEnabled() const;
    bool voiceRepeat() const;
    bool voiceAutoSave() const;
    void setVoiceEnabled(bool on);
    void setVoiceRepeat(bool on);
    void setVoiceAutoSave(bool on);
    QString voiceMessage() const { return m_voiceMessage; }
    bool listening() const;

    Q_INVOKABLE void save() { _save(); }
    Q_INVOKABLE void stepQty(int step);
    void scanFieldCleared() override { _resetViewData(); }
    Q_INVOKABLE void toggleAutoAddOne() { _toggleAutoAddOne(); }
    Q_INVOKABLE void openItemList();
    Q_INVOKABLE void startListening() { _startListening(); }
    Q_INVOKABLE void stopListening() { _stopListening(); }

    QCoro::Task<> _onScan(QString code);
    QCoro::Task<> _save();
    void _resetViewData();
    QCoro::Task<> _toggleAutoAddOne();
    QCoro::Task<> _startListening();
    QCoro::Task<> _stopListening();

Q_SIGNALS:
    void argsChanged();
    void itemChanged();
    void qtyTextChanged();
    void lastSavedChanged();
    void settingsChanged();
    void voiceChanged();
    /** Focus the quantity field with its whole text selected. */
    void focusQtyRequested();

protected:
    void opened() override;
    /** Listening and speaking stop with the page. */
    void closing() override;
    void scanned(const QString &code) override { _onScan(code); }

private:
    void setItem(std::optional<WifiStockCountItemModel> item);
    void _showVoiceMessage(const QString &text);
    /** The voice callbacks, made outside the coroutines that hand them on. */
    std::function<void(const QString &)> voiceErrorHandler();
    std::function<void(const QString &)> heardWordsHandler(quint64 itemRound);
    std::function<void(int)> spokenQtyHandler(quint64 itemRound);
    QCoro::Task<> _takeSpokenQty(quint64 itemRound, int quantity);

    QVariantMap m_orderArg;
    QVariantMap m_locationArg;
    WifiStockCountOrderModel m_order;
    WifiStockCountLocationModel m_location;
    std::optional<WifiStockCountItemModel> m_item;
    /** Changes whenever the current item does, so a result meant for another item is known. */
    quint64 m_itemRound = 0;
    QString m_qtyText;
    std::optional<WifiStockCountItemModel> m_lastSaved;
    double m_lastSavedQty = 0;
    QString m_voiceMessage;
    std::unique_ptr<VoiceQtyInput> m_voice;
};

} // namespace quelmar
