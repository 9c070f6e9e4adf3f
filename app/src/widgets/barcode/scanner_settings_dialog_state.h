#pragma once

#include "app/row_list_model.h"
#include "app/screen_state.h"
#include "core/barcode/barcode_event.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace quelmar {

class BarcodeInput;

/** @brief One received code as the scanner test lists it. */
struct ScannerEventRow {
    /** Counts the codes of the dialog: a row keeps it while newer ones push it down. */
    int serial = 0;
    bool readable = false;
    /** Read without the keys' positions, and maybe not what the scanner meant. */
    bool uncertain = false;
    QString code;
    QString detail;
    /** What the keyboard layout did to the burst; "" when nothing. */
    QString layoutNote;
};

/**
 * @brief The scanner settings and test dialog: the two scanner switches and the last five
 * codes the screen's detector received, newest first.
 *
 * While the dialog is open it is the detector's debug listener, so no code reaches the screen.
 */
class ScannerSettingsDialogState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(quelmar::BarcodeInput *detector READ detector WRITE setDetector NOTIFY detectorChanged)
    Q_PROPERTY(bool wedgeEnabled READ wedgeEnabled NOTIFY settingsChanged)
    Q_PROPERTY(bool hideSoftKeyboard READ hideSoftKeyboard NOTIFY settingsChanged)
    /** Newest first: roles "code", "readable", "uncertain", "detail" and "layoutNote". */
    Q_PROPERTY(QAbstractListModel *events READ eventModel CONSTANT)

public:
    static constexpr int keptEvents = 5;
    static inline const QString thaiLayoutNote =
        QStringLiteral("แป้นพิมพ์เป็นภาษาไทยอยู่ จึงอ่านรหัสจากปุ่มที่เครื่องยิงกดแทนตัวอักษรที่ได้");
    static inline const QString uncertainNote =
        QStringLiteral("อ่านรหัสได้ไม่แน่ชัด ให้เปลี่ยนแป้นพิมพ์เป็นภาษาอังกฤษแล้วยิงใหม่");

    explicit ScannerSettingsDialogState(QObject *parent = nullptr);
    ~ScannerSettingsDialogState() override;

    BarcodeInput *detector() const { return m_detector; }
    void setDetector(BarcodeInput *detector);
    bool wedgeEnabled() const;
    bool hideSoftKeyboard() const;
    QAbstractListModel *eventModel() { return &m_rows; }
    const std::vector<ScannerEventRow> &events() const { return m_rows.rows(); }

    Q_INVOKABLE void setWedgeEnabled(bool value);
    Q_INVOKABLE void setHideSoftKeyboard(bool value);
    /** The dialog closes: the detector's codes go to the screen again. */
    Q_INVOKABLE void close();


    /** The label of a code's source as the dialog shows it. */
    static QString sourceLabel(const QString &source);

Q_SIGNALS:
    void detectorChanged();
    void settingsChanged();
    /** The dialog closed. */
    void finished();

protected:
    void opened() override;

private:
    void listen();
    void release();
    void receive(const BarcodeEvent &event);
    QCoro::Task<> changeSetting(bool wedge, bool value);

    QPointer<BarcodeInput> m_detector;
    RowListModel<ScannerEventRow> m_rows{{RowListModel<ScannerEventRow>::field("code", &ScannerEventRow::code),
                                          RowListModel<ScannerEventRow>::field("readable", &ScannerEventRow::readable),
                                          RowListModel<ScannerEventRow>::field("uncertain", &ScannerEventRow::uncertain),
                                          RowListModel<ScannerEventRow>::field("detail", &ScannerEventRow::detail),
                                          RowListModel<ScannerEventRow>::field("layoutNote", &ScannerEventRow::layoutNote)},
                                         [](const ScannerEventRow &row) { return QString::number(row.serial); }};
    int m_received = 0;
    bool m_open = false;
};

} // namespace quelmar
